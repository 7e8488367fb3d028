// CImageLoader: the YGA image format, 32-bit pixels with alpha behind a
// 24-byte header, raw or LZSS-compressed. Plane loading tries it first and
// hands anything it declines to the other decoders.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/plane.h"

namespace QLN {

class CImageLoader {
public:
    // 0 with the size, 1 when the name's suffix is not "yga" (any case), 2
    // when the content does not start with the magic.
    static int GetYgaInfo(std::string_view name, std::span<const uint8_t> content, int& width, int& height);
    // Fills `plane` with the picture. 0 done, -1 when GetYgaInfo declines, 3
    // when the header cannot be right or the data does not decode; the plane
    // is then untouched.
    static int LoadYga(std::string_view name, std::span<const uint8_t> content, CFastPlane& plane);
};

} // namespace QLN
