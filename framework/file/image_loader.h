// CImageLoader: the YGA image format, 32-bit pixels with alpha behind a
// 24-byte header, raw or LZSS-compressed. Plane loading tries it first and
// hands anything it declines to the other decoders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/plane.h"

namespace QLN {

// Where a picture goes when it is not a plane of its own, such as a locked
// surface: `height` rows of `width` B, G, R, A pixels, each row starting
// `pitch` bytes after the one before, all inside `bytes`.
struct CSurfaceDescription {
    std::span<uint8_t> bytes;
    int width = 0;
    int height = 0;
    size_t pitch = 0;
};

class CImageLoader {
public:
    // 0 with the size, 1 when the name's suffix is not "yga" (any case), 2
    // when the content does not start with the magic.
    static int GetYgaInfo(std::string_view name, std::span<const uint8_t> content, int& width, int& height);
    // Fills `plane` with the picture. 0 done, -1 when GetYgaInfo declines, 3
    // when the header cannot be right or the data does not decode; the plane
    // is then untouched.
    static int LoadYga(std::string_view name, std::span<const uint8_t> content, CFastPlane& plane);
    // Fills `surface`, which must be the picture's size with rows of at
    // least width x 4 bytes, else 3 and nothing written. The codes of the
    // plane form; no byte between the rows is written, and a stream that
    // fails to decode may have left part of the picture.
    static int LoadYga(std::string_view name, std::span<const uint8_t> content, const CSurfaceDescription& surface);
};

} // namespace QLN
