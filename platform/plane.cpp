#include "platform/plane.h"

#include <algorithm>

namespace QLN {

void CFastPlane::Resize(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * height_, 0xFF000000u);
}

void CFastPlane::Fill(uint32_t argb) { std::fill(pixels_.begin(), pixels_.end(), argb); }

} // namespace QLN
