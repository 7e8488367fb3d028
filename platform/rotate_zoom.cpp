// RotateZoomBlt: every destination pixel near the target point is mapped back
// into the source rectangle through the cosine table and sampled nearest.
// Positions are fixed point with 32 fraction bits; each row's run of pixels
// that land inside the rectangle is solved exactly, so no sample falls outside.
#include <algorithm>
#include <cmath>

#include "platform/blit_rows.h"
#include "platform/cos_table.h"
#include "platform/plane.h"

namespace QLN {
namespace {

constexpr int FractionBits = 32;

template <typename Integer>
Integer FloorDiv(Integer numerator, Integer denominator)
{
    Integer quotient = numerator / denominator;
    if (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) --quotient;
    return quotient;
}

int64_t CeilDiv(int64_t numerator, int64_t denominator) { return -FloorDiv(-numerator, denominator); }

// Narrows [first, last) to the steps t at which start + t * step lies in [0, limit).
void KeepInside(int64_t start, int64_t step, int64_t limit, int64_t& first, int64_t& last)
{
    if (step == 0) {
        if (start < 0 || start >= limit) last = first;
    } else if (step > 0) {
        first = std::max(first, CeilDiv(-start, step));
        last = std::min(last, CeilDiv(limit - start, step));
    } else {
        first = std::max(first, FloorDiv(start - limit, -step) + 1);
        last = std::min(last, FloorDiv(start, -step) + 1);
    }
}

// One source axis as a linear function of the destination column: the source
// position of a pixel centre, (a * dx + b * dy) / zoom + size / 2, where the
// offsets dx, dy from the target point are counted in half pixels.
struct SourceAxis {
    int64_t a, b, zoom, size;

    int64_t At(int64_t dxHalves, int64_t dyHalves) const
    {
        __int128 scaled = static_cast<__int128>(a * dxHalves + b * dyHalves) << (FractionBits - 1);
        return static_cast<int64_t>(FloorDiv<__int128>(scaled, zoom)) + (size << (FractionBits - 1));
    }
    int64_t StepPerColumn() const { return (a << FractionBits) / zoom; }
    int64_t Limit() const { return size << FractionBits; }
};

} // namespace

int CFastPlane::RotateZoomBlt(const CFastPlane* source, int x, int y, int angle, int zoom, int centre,
                              const RECT* sourceRect)
{
    if (!source || source->IsEmpty() || zoom <= 0) return 1;
    RECT area = ClipToPlane(sourceRect, *source);
    int sourceWidth = area.right - area.left;
    int sourceHeight = area.bottom - area.top;
    if (sourceWidth <= 0 || sourceHeight <= 0) return 1;

    // Half the zoomed diagonal bounds every pixel the picture can reach.
    double diagonal = std::hypot(static_cast<double>(sourceWidth), static_cast<double>(sourceHeight));
    int64_t reach = static_cast<int64_t>(std::ceil(diagonal * zoom / 131072.0)) + 1;
    int left = static_cast<int>(std::clamp<int64_t>(int64_t{x} - reach, 0, width_));
    int right = static_cast<int>(std::clamp<int64_t>(int64_t{x} + reach + 1, 0, width_));
    int top = static_cast<int>(std::clamp<int64_t>(int64_t{y} - reach, 0, height_));
    int bottom = static_cast<int>(std::clamp<int64_t>(int64_t{y} + reach + 1, 0, height_));

    // The inverse of turning clockwise on screen (y grows downwards).
    int64_t cosine = Cos512(angle);
    int64_t sine = Sin512(angle);
    SourceAxis column{cosine, sine, zoom, sourceWidth};
    SourceAxis line{-sine, cosine, zoom, sourceHeight};
    int64_t columnStep = column.StepPerColumn();
    int64_t lineStep = line.StepPerColumn();

    CRowBlender blend(*source, 255);
    const uint32_t* sourcePixels = source->GetRow(area.top) + area.left;
    const int64_t sourcePitch = source->GetWidth();
    uint32_t gathered[GatherChunk];
    bool drew = false;
    for (int row = top; row < bottom; ++row) {
        int64_t dxHalves = 2 * int64_t{left} + 1 - 2 * int64_t{x};
        int64_t dyHalves = 2 * int64_t{row} + 1 - 2 * int64_t{y};
        int64_t u = column.At(dxHalves, dyHalves);
        int64_t v = line.At(dxHalves, dyHalves);
        int64_t first = 0;
        int64_t last = right - left;
        KeepInside(u, columnStep, column.Limit(), first, last);
        KeepInside(v, lineStep, line.Limit(), first, last);
        int64_t sampleU = u + first * columnStep;
        int64_t sampleV = v + first * lineStep;
        for (int64_t chunk = first; chunk < last; chunk += GatherChunk) {
            int count = static_cast<int>(std::min<int64_t>(GatherChunk, last - chunk));
            for (int i = 0; i < count; ++i) {
                gathered[i] = sourcePixels[(sampleV >> FractionBits) * sourcePitch + (sampleU >> FractionBits)];
                sampleU += columnStep;
                sampleV += lineStep;
            }
            blend(GetRow(row) + left + chunk, gathered, count);
            drew = true;
        }
    }
    return drew ? 0 : 1;
}

} // namespace QLN
