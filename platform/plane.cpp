// Plane storage: sizing and fills. The blits live in blit.cpp and
// rotate_zoom.cpp.
#include "platform/plane.h"

#include <algorithm>

namespace QLN {

void CFastPlane::Create(int width, int height, bool hasAlpha)
{
    bool empty = width <= 0 || height <= 0;
    width_ = empty ? 0 : width;
    height_ = empty ? 0 : height;
    hasAlpha_ = hasAlpha;
    colorKey_.reset();
    pixels_.assign(static_cast<size_t>(width_) * height_, OpaqueAlpha);
}

void CFastPlane::Fill(uint32_t argb) { std::fill(pixels_.begin(), pixels_.end(), argb); }

} // namespace QLN
