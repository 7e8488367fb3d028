#include "framework/file/image_loader.h"

#include <bit>
#include <cstring>
#include <utility>

#include "framework/file/file_path.h"
#include "framework/file/lzss.h"

namespace QLN {
namespace {

constexpr std::string_view kMagic{"yga\0", 4};
constexpr size_t kHeaderSize = 24;
constexpr uint32_t kLargestSide = 16384;

// A file's pixels are B, G, R, A bytes: on this byte order that is the
// plane's 0xAARRGGBB word, so pixel data goes into a plane unconverted.
static_assert(std::endian::native == std::endian::little);

uint32_t HeaderField(std::span<const uint8_t> content, size_t offset)
{
    const uint8_t* bytes = content.data() + offset;
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

struct YgaHeader {
    uint32_t width;
    uint32_t height;
    bool compressed;
    uint64_t decodedSize;
};

// The header's sizes are untrusted: a picture is decoded only when they agree
// with each other and with the bytes that are really there.
bool IsBelievable(const YgaHeader& header, size_t dataSize)
{
    if (header.width == 0 || header.height == 0 || header.width > kLargestSide || header.height > kLargestSide)
        return false;
    if (header.decodedSize != uint64_t{header.width} * header.height * 4) return false;
    if (!header.compressed) return dataSize >= header.decodedSize;
    return header.decodedSize <= uint64_t{CLzss::kMaxExpansion} * dataSize;
}

} // namespace

YgaInfoResult CImageLoader::GetYgaInfo(std::string_view name, std::span<const uint8_t> content, int& width,
                                       int& height)
{
    if (LowerCaseName(SuffixOf(name)) != "yga") return YgaInfoResult::OtherSuffix;
    if (content.size() < kHeaderSize || std::memcmp(content.data(), kMagic.data(), kMagic.size()) != 0)
        return YgaInfoResult::NoMagic;
    width = static_cast<int>(HeaderField(content, 4));
    height = static_cast<int>(HeaderField(content, 8));
    return YgaInfoResult::Read;
}

YgaLoadResult CImageLoader::LoadYga(std::string_view name, std::span<const uint8_t> content, CFastPlane& plane)
{
    int width = 0, height = 0;
    if (GetYgaInfo(name, content, width, height) != YgaInfoResult::Read) return YgaLoadResult::NotYga;
    const YgaHeader header{HeaderField(content, 4), HeaderField(content, 8), HeaderField(content, 12) != 0,
                           HeaderField(content, 16)};
    const std::span<const uint8_t> data = content.subspan(kHeaderSize);
    if (!IsBelievable(header, data.size())) return YgaLoadResult::Undecodable;

    CFastPlane picture(static_cast<int>(header.width), static_cast<int>(header.height));
    std::span<uint8_t> pixels(reinterpret_cast<uint8_t*>(picture.GetPixels()), header.decodedSize);
    if (header.compressed) {
        if (CLzss::Decode(data, pixels) != CLzss::kDecoded) return YgaLoadResult::Undecodable;
    } else {
        std::memcpy(pixels.data(), data.data(), pixels.size());
    }
    plane = std::move(picture);
    return YgaLoadResult::Loaded;
}

} // namespace QLN
