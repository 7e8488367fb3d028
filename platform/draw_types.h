// The small value types that drawing calls take: rectangles, sizes and
// COLORREF colours (0x00BBGGRR, red in the low byte), and the conversion of a
// COLORREF into the ARGB8888 pixels of our planes.
#pragma once

#include <cstdint>

namespace QLN {

// Right and bottom are exclusive.
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct SIZE {
    int cx = 0;
    int cy = 0;
};

using COLORREF = uint32_t;

constexpr uint32_t OpaqueAlpha = 0xFF000000u;

constexpr uint32_t ColorRefToArgb(COLORREF colour)
{
    uint32_t red = colour & 0xFF;
    uint32_t green = (colour >> 8) & 0xFF;
    uint32_t blue = (colour >> 16) & 0xFF;
    return OpaqueAlpha | red << 16 | green << 8 | blue;
}

} // namespace QLN
