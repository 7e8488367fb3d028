// Header readers for the picture formats the decoder takes. Every field is
// read only after the bytes that hold it are known to be there.
#include "platform/image_header.h"

#include <cstring>

namespace QLN {
namespace {

// A deflate match copies at most 258 bytes and costs at least two bits: no
// PNG, however plain, holds more than 1032 bytes of filtered rows per byte.
constexpr uint64_t kPngLargestRatio = 1032;
// A Huffman-coded JPEG scan spends at least one bit on every 8 x 8 block of
// every component (the first scan of a progressive file too): 512 samples a
// byte. Arithmetic coding gets further on flat pictures, so the bound allows
// four times that.
constexpr uint64_t kJpegLargestRatio = 2048;
// A run code of an RLE bitmap gives at most 255 pixels for 2 bytes; encoders
// that skip blank rows with delta codes get further, so the bound allows eight
// times that.
constexpr uint64_t kBmpRleLargestRatio = 1024;

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool SidesInRange(int64_t width, int64_t height)
{
    return width >= 1 && height >= 1 && width <= kLargestImageSide && height <= kLargestImageSide;
}

bool Has(std::span<const uint8_t> bytes, size_t offset, size_t count)
{
    return offset <= bytes.size() && count <= bytes.size() - offset;
}

// The caller has checked that the bytes are there.
uint32_t LittleEndian(std::span<const uint8_t> bytes, size_t offset, size_t count)
{
    uint32_t value = 0;
    for (size_t index = count; index-- > 0;) value = value << 8 | bytes[offset + index];
    return value;
}

uint32_t BigEndian(std::span<const uint8_t> bytes, size_t offset, size_t count)
{
    uint32_t value = 0;
    for (size_t index = 0; index < count; ++index) value = value << 8 | bytes[offset + index];
    return value;
}

// The decoded pixel data (rows of `rowOverhead` bytes plus the pixels) over
// the most that one byte of the file can decode to.
ImageHeader Claim(ImageFormat format, int64_t width, int64_t height, uint64_t bitsPerPixel, uint64_t rowOverhead,
                  uint64_t largestRatio)
{
    ImageHeader header{format, width, height, 0};
    if (!SidesInRange(width, height)) return header;
    const uint64_t rowBytes = rowOverhead + (static_cast<uint64_t>(width) * bitsPerPixel + 7) / 8;
    header.leastFileSize = (rowBytes * static_cast<uint64_t>(height) + largestRatio - 1) / largestRatio;
    return header;
}

ImageHeader ReadBmp(std::span<const uint8_t> bytes)
{
    enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };
    if (!Has(bytes, 14, 4)) return {};
    const uint32_t infoSize = LittleEndian(bytes, 14, 4);
    int64_t width = 0, height = 0;
    uint32_t bitsPerPixel = 0, compression = kRgb;
    if (infoSize == 12) {   // the oldest header, with 16-bit sides
        if (!Has(bytes, 18, 8)) return {};
        width = LittleEndian(bytes, 18, 2);
        height = LittleEndian(bytes, 20, 2);
        bitsPerPixel = LittleEndian(bytes, 24, 2);
    } else if (infoSize >= 16) {
        if (!Has(bytes, 18, 12)) return {};
        width = static_cast<int32_t>(LittleEndian(bytes, 18, 4));
        height = static_cast<int32_t>(LittleEndian(bytes, 22, 4));
        bitsPerPixel = LittleEndian(bytes, 28, 2);
        if (infoSize >= 20) {
            if (!Has(bytes, 30, 4)) return {};
            compression = LittleEndian(bytes, 30, 4);
        }
    } else {
        return {};
    }
    if (height < 0) height = -height;   // rows stored top-down
    switch (compression) {
    case kRgb:
    case kBitFields:
    case kAlphaBitFields:
        // A count of 0 cannot be decoded; it is taken as 1 so it claims no less.
        return Claim(ImageFormat::Bmp, width, height, bitsPerPixel == 0 ? 1 : bitsPerPixel, 0, 1);
    case kRle8:
    case kRle4: return Claim(ImageFormat::Bmp, width, height, 8, 0, kBmpRleLargestRatio);
    default: return {};   // JPEG or PNG inside, which the decoder does not take
    }
}

// SDL_image's PNG reader ignores a short read and goes on with the bytes it
// read before, which can make it loop for ever on a cut file: only a file
// whose chunks all lie inside it, up to IEND, is handed over.
bool ChunksEndInside(std::span<const uint8_t> bytes)
{
    for (size_t at = sizeof kPngSignature; Has(bytes, at, 8);) {
        const uint64_t next = at + 12 + uint64_t{BigEndian(bytes, at, 4)};   // length, type, data, CRC
        if (next > bytes.size()) return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        at = static_cast<size_t>(next);
    }
    return false;
}

ImageHeader ReadPng(std::span<const uint8_t> bytes)
{
    // The signature, then the IHDR chunk: length 13, type, width, height,
    // bit depth, colour type.
    if (!Has(bytes, 0, 26) || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0 || BigEndian(bytes, 8, 4) != 13 ||
        !ChunksEndInside(bytes))
        return {};
    const int64_t width = BigEndian(bytes, 16, 4), height = BigEndian(bytes, 20, 4);
    const uint32_t bitDepth = bytes[24];
    uint32_t channels = 0;
    switch (bytes[25]) {
    case 0:
    case 3: channels = 1; break;   // grey, palette
    case 2: channels = 3; break;   // RGB
    case 4: channels = 2; break;   // grey and alpha
    case 6: channels = 4; break;   // RGBA
    default: return {};
    }
    if (bitDepth == 0) return {};
    // Each row starts with a filter byte.
    return Claim(ImageFormat::Png, width, height, channels * bitDepth, 1, kPngLargestRatio);
}

bool IsStartOfFrame(uint8_t marker)
{
    // 0xC4, 0xC8 and 0xCC in that range are tables, not frames.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments from the start-of-image marker to the first frame header.
ImageHeader ReadJpeg(std::span<const uint8_t> bytes)
{
    size_t at = 2;
    for (;;) {
        // Bytes before a marker are skipped, as the decoder does.
        while (at < bytes.size() && bytes[at] != 0xFF) ++at;
        while (at < bytes.size() && bytes[at] == 0xFF) ++at;
        if (at >= bytes.size()) return {};
        const uint8_t marker = bytes[at++];
        const bool standsAlone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
        if (standsAlone) continue;
        // A second start, the end or the scan before any frame: nothing to decode.
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || !Has(bytes, at, 2)) return {};
        const uint32_t length = BigEndian(bytes, at, 2);
        if (length < 2) return {};
        if (IsStartOfFrame(marker)) {
            // Length, precision, height, width, component count.
            if (!Has(bytes, at, 8)) return {};
            const int64_t height = BigEndian(bytes, at + 3, 2), width = BigEndian(bytes, at + 5, 2);
            const uint32_t components = bytes[at + 7];
            return Claim(ImageFormat::Jpeg, width, height, 8 * (components == 0 ? 1 : components), 0,
                         kJpegLargestRatio);
        }
        at += length;
    }
}

} // namespace

ImageHeader ReadImageHeader(std::span<const uint8_t> bytes)
{
    if (Has(bytes, 0, 2) && bytes[0] == 'B' && bytes[1] == 'M') return ReadBmp(bytes);
    if (Has(bytes, 0, sizeof kPngSignature) && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0)
        return ReadPng(bytes);
    if (Has(bytes, 0, 3) && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ReadJpeg(bytes);
    return {};
}

std::string RefusalReason(const ImageHeader& header, size_t fileSize)
{
    const std::string claim =
        "its header claims " + std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels";
    if (!SidesInRange(header.width, header.height))
        return claim + ", but sides run from 1 to " + std::to_string(kLargestImageSide);
    if (fileSize < header.leastFileSize)
        return claim + ", more than its " + std::to_string(fileSize) + " bytes can hold";
    return {};
}

} // namespace QLN
