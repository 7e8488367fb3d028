// Turns the bytes of a BMP, PNG or JPEG file into a plane. A picture with an
// alpha channel draws with it; any other gets the colour key, matched
// exactly. The header's size is checked before anything is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/plane.h"

namespace QLN {

// Decodes `size` bytes at `data` into `out`; false (and `out` untouched) when
// the bytes are not a picture SDL_image can read, or when their header claims
// a size they cannot plausibly hold: then `refusal`, when given, tells why.
bool DecodeImage(const void* data, size_t size, CFastPlane& out, uint32_t colorKey = CFastPlane::DefaultColorKey,
                 std::string* refusal = nullptr);

} // namespace QLN
