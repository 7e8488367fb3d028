// The easing: a fraction bent by a sine bump from the shared cosine table,
// then each component moved in 16.16 fixed point and rounded half away from
// zero. Products run in wider integers, since the values come from data
// files; any result that fits an int is the same as with 32 bits.
#include "framework/movie/tween.h"

#include <algorithm>
#include <climits>

#include "platform/cos_table.h"

namespace QLN {
namespace {

// -1 / (100 pi): the bump's height for an edging of 100 is 1/pi of the way.
constexpr double EdgingScale = -0.0031830988618379067;

int Lerp(int from, int to, int64_t fraction)
{
    using Wide = __int128;
    const Wide moved = (static_cast<Wide>(from) << 16) + static_cast<Wide>(static_cast<int64_t>(to) - from) * fraction;
    const Wide rounded = ((moved < 0 ? moved - 1 : moved) + 32768) >> 16;
    return static_cast<int>(std::clamp<Wide>(rounded, INT_MIN, INT_MAX));
}

} // namespace

int64_t EasedFraction(int counter, int frames, int edging)
{
    const int64_t linear = static_cast<int64_t>(counter) * 65536 / frames;
    // The table's step for the linear fraction, a quarter turn back, so the
    // bump is 0 at both ends and 65536 half way.
    const int step = static_cast<int>(((linear + 128) >> 8) - 128);
    const int64_t bump = Cos512(step);
    return linear - static_cast<int64_t>(static_cast<double>(bump * edging) * EdgingScale);
}

bool CTween::Step()
{
    if (counter < frames) {
        ++counter;
        Interpolate();
        return false;
    }
    current = end;
    return true;
}

void CTween::Restart()
{
    current = start;
    counter = 0;
}

void CTween::Interpolate()
{
    const int64_t fraction = EasedFraction(counter, frames, edging);
    current = {
        Lerp(start.x, end.x, fraction),
        Lerp(start.y, end.y, fraction),
        Lerp(start.alpha, end.alpha, fraction),
        Lerp(start.scaleX, end.scaleX, fraction),
        Lerp(start.scaleY, end.scaleY, fraction),
        Lerp(start.angle, end.angle, fraction),
    };
}

} // namespace QLN
