/*
 * Keeps the bar's scale, the value's face and, for a right-anchored bar, the bar's position in
 * step with the value. SetValue only marks the gauge, and the next update recomputes once.
 */
#include "framework/widgets/gauge.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/draw/sprite_blit.h"
#include "framework/widgets/adopt_parts.h"

namespace QLN {
namespace {

// value * 256 / maximum, 0 for a maximum of 0. In 64 bits: a value above
// eight million would overflow 32.
int BarRatio(int value, int maximum)
{
    if (maximum == 0) return 0;
    const int64_t ratio = int64_t{value} * 256 / maximum;
    return static_cast<int>(
        std::clamp<int64_t>(ratio, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

CGauge::CGauge()
{
    AdoptParts(*this, {&value_, &maximum_, &separator_, &bar_});
    // Until the owner sets a maximum, a value still gives a ratio instead of the zero-maximum
    // case.
    maximum_.SetValue(1);
}

void CGauge::SetValue(int value)
{
    value_.SetValue(value);
    SetState(StateRecompute);
}

void CGauge::Update(CSceneContext& context)
{
    if (GetState() == StateRecompute) Recompute();
}

void CGauge::Recompute()
{
    // Value 30 of 300 gives 30 * 256 / 300 = 25, the warning ratio; 31 gives 26 and the normal
    // face.
    const int ratio = BarRatio(GetValue(), maximum_.GetValue());
    bar_.SetScale(ratio, bar_.GetScaleY());
    value_.SetState(ratio <= WarningRatio ? FaceWarning : FaceNormal);
    if (!leftAnchored_) {
        int width = 0;
        int height = 0;
        bar_.GetSize(width, height);
        // A bar 100 wide at ratio 128 is placed at x 50, so its right end stays at 100.
        bar_.SetPosition(SaturateToInt(width - RoundFixed(int64_t{ratio} * width, 256)), bar_.GetY());
    }
    SetState(StateIdle);
}

void CGauge::Draw(CSceneContext& context)
{
    for (CNode* part : std::initializer_list<CNode*>{&bar_, &separator_, &maximum_, &value_}) part->Dispatch(context);
}

} // namespace QLN
