// The size that the header of a BMP, PNG or JPEG file claims, read without
// decoding, and whether the file can plausibly hold a picture of that size:
// a damaged header must never make the decoder allocate without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace QLN {

// The largest side a picture may have (YGA files have the same bound).
inline constexpr int64_t kLargestImageSide = 16384;

enum class ImageFormat { Unknown, Bmp, Png, Jpeg };

struct ImageHeader {
    // Unknown for anything else, for a header that is cut short or malformed
    // (the decoder would refuse it before allocating anything), and for a PNG
    // whose chunks run past the end of the file.
    ImageFormat format = ImageFormat::Unknown;
    int64_t width = 0;
    int64_t height = 0;
    // The fewest bytes a file of this format and size can have; 0 when the
    // sides are out of range.
    uint64_t leastFileSize = 0;
};

ImageHeader ReadImageHeader(std::span<const uint8_t> bytes);

// Empty when a picture of the header's size may be decoded from a file of
// `fileSize` bytes; otherwise why not, in words for a log line.
std::string RefusalReason(const ImageHeader& header, size_t fileSize);

} // namespace QLN
