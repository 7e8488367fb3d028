// BltAuto: clips the source rectangle to its plane and the destination to
// this plane, then runs the row operation over each row, picking source
// columns nearest-neighbour when the picture is stretched.
#include <algorithm>

#include "platform/blit_rows.h"
#include "platform/plane.h"

namespace QLN {
namespace {

// Where a blit lands: the destination rectangle as asked (64-bit, since a
// position plus a size from data may leave int) and its part on the plane.
struct BlitTarget {
    int64_t x, y, width, height;
    int left, top, right, bottom;
};

bool ClipTarget(BlitTarget& target, const CFastPlane& plane)
{
    target.left = static_cast<int>(std::clamp<int64_t>(target.x, 0, plane.GetWidth()));
    target.top = static_cast<int>(std::clamp<int64_t>(target.y, 0, plane.GetHeight()));
    target.right = static_cast<int>(std::clamp<int64_t>(target.x + target.width, 0, plane.GetWidth()));
    target.bottom = static_cast<int>(std::clamp<int64_t>(target.y + target.height, 0, plane.GetHeight()));
    return target.left < target.right && target.top < target.bottom;
}

void DrawUnscaled(CFastPlane& destination, const CFastPlane& source, const RECT& area, const BlitTarget& target,
                  const CRowBlender& blend)
{
    int sourceLeft = area.left + static_cast<int>(target.left - target.x);
    for (int row = target.top; row < target.bottom; ++row) {
        const uint32_t* sourceRow = source.GetRow(area.top + static_cast<int>(row - target.y));
        blend(destination.GetRow(row) + target.left, sourceRow + sourceLeft, target.right - target.left);
    }
}

// Source column of destination columns first, first + 1, ...: floor(i * sourceWidth / width),
// stepped exactly without a division per column.
void FindSourceColumns(int32_t* columns, int count, int64_t first, int64_t sourceWidth, int64_t width)
{
    int64_t column = first * sourceWidth / width;
    int64_t remainder = first * sourceWidth % width;
    for (int i = 0; i < count; ++i) {
        columns[i] = static_cast<int32_t>(column);
        column += sourceWidth / width;
        remainder += sourceWidth % width;
        if (remainder >= width) {
            remainder -= width;
            ++column;
        }
    }
}

void DrawStretched(CFastPlane& destination, const CFastPlane& source, const RECT& area, const BlitTarget& target,
                   const CRowBlender& blend)
{
    int64_t sourceWidth = area.right - area.left;
    int64_t sourceHeight = area.bottom - area.top;
    int32_t columns[GatherChunk];
    uint32_t gathered[GatherChunk];
    for (int chunkLeft = target.left; chunkLeft < target.right; chunkLeft += GatherChunk) {
        int count = std::min(GatherChunk, target.right - chunkLeft);
        FindSourceColumns(columns, count, chunkLeft - target.x, sourceWidth, target.width);
        int64_t gatheredRow = -1;
        for (int row = target.top; row < target.bottom; ++row) {
            int64_t sourceRow = area.top + (row - target.y) * sourceHeight / target.height;
            // Rows stretched taller repeat: gather each source row once.
            if (sourceRow != gatheredRow) {
                const uint32_t* sourcePixels = source.GetRow(static_cast<int>(sourceRow)) + area.left;
                for (int i = 0; i < count; ++i) gathered[i] = sourcePixels[columns[i]];
                gatheredRow = sourceRow;
            }
            blend(destination.GetRow(row) + chunkLeft, gathered, count);
        }
    }
}

} // namespace

int CFastPlane::BltAuto(const CFastPlane* source, int x, int y, uint8_t ratio, const SIZE* destinationSize,
                        const RECT* sourceRect)
{
    if (!source || source->IsEmpty() || ratio == 0) return 1;
    RECT area = ClipToPlane(sourceRect, *source);
    int sourceWidth = area.right - area.left;
    int sourceHeight = area.bottom - area.top;
    if (sourceWidth <= 0 || sourceHeight <= 0) return 1;

    BlitTarget target{x, y, sourceWidth, sourceHeight, 0, 0, 0, 0};
    if (destinationSize) {
        // Zero or negative sizes (a gauge scaled below zero) draw nothing.
        if (destinationSize->cx <= 0 || destinationSize->cy <= 0) return 1;
        target.width = destinationSize->cx;
        target.height = destinationSize->cy;
    }
    if (!ClipTarget(target, *this)) return 1;

    CRowBlender blend(*source, ratio);
    if (target.width == sourceWidth && target.height == sourceHeight)
        DrawUnscaled(*this, *source, area, target, blend);
    else
        DrawStretched(*this, *source, area, target, blend);
    return 0;
}

} // namespace QLN
