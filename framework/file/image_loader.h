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

// GetYgaInfo's answers: the size was read, the name's suffix is not "yga"
// (any case), or the content does not start with the magic.
enum class YgaInfoResult { Read = 0, OtherSuffix = 1, NoMagic = 2 };
// LoadYga's answers: the picture is in place; GetYgaInfo declined the file,
// so another decoder may take it; or the header cannot be right, the data
// does not decode or the surface does not fit the picture.
enum class YgaLoadResult { Loaded = 0, NotYga = -1, Undecodable = 3 };

class CImageLoader {
public:
    static YgaInfoResult GetYgaInfo(std::string_view name, std::span<const uint8_t> content, int& width,
                                    int& height);
    // Fills `plane` with the picture; on any other answer the plane is
    // untouched.
    static YgaLoadResult LoadYga(std::string_view name, std::span<const uint8_t> content, CFastPlane& plane);
    // Fills `surface`, which must be the picture's size with rows of at
    // least width x 4 bytes, else Undecodable and nothing written. No byte
    // between the rows is written, and a stream that fails to decode may
    // have left part of the picture.
    static YgaLoadResult LoadYga(std::string_view name, std::span<const uint8_t> content,
                                 const CSurfaceDescription& surface);
};

} // namespace QLN
