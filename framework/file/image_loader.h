// CImageLoader: the YGA image format, 32-bit pixels with alpha behind a
// 24-byte header, raw or LZSS-compressed. Plane loading tries it first and
// hands anything it declines to the other decoders.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/plane.h"

namespace QLN {

// GetYgaInfo's answers: the size was read, the name's suffix is not "yga"
// (any case), or the content does not start with the magic.
enum class YgaInfoResult { Read = 0, OtherSuffix = 1, NoMagic = 2 };
// LoadYga's answers: the picture is in the plane; GetYgaInfo declined the
// file, so another decoder may take it; or the header cannot be right or the
// data does not decode.
enum class YgaLoadResult { Loaded = 0, NotYga = -1, Undecodable = 3 };

class CImageLoader {
public:
    static YgaInfoResult GetYgaInfo(std::string_view name, std::span<const uint8_t> content, int& width,
                                    int& height);
    // Fills `plane` with the picture; on any other answer the plane is
    // untouched.
    static YgaLoadResult LoadYga(std::string_view name, std::span<const uint8_t> content, CFastPlane& plane);
};

} // namespace QLN
