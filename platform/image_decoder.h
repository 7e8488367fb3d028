// Turns the bytes of a BMP, PNG, JPEG (or any other picture SDL_image knows
// by its content) into a plane. A picture with an alpha channel draws with
// it; any other gets the colour key, matched exactly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/plane.h"

namespace QLN {

// Decodes `size` bytes at `data` into `out`; false (and `out` untouched) when
// the bytes are not a picture SDL_image can read.
bool DecodeImage(const void* data, size_t size, CFastPlane& out, uint32_t colorKey = CFastPlane::DefaultColorKey);

} // namespace QLN
