/*
 * Reads YGA pictures from file bytes already in memory: a 24-byte header of little-endian fields
 * after the magic, then a pixel stream stored raw or compressed. Both LoadYga overloads first read
 * and check the header through ReadBelievableHeader, then FillSurface copies or decodes the stream
 * into a CSurfaceDescription. One overload fills a fresh CFastPlane; the other writes into a
 * surface the caller supplies, after Holds checks that it fits.
 */
#include "framework/file/image_loader.h"

#include <bit>
#include <cstring>
#include <utility>
#include <vector>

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
    // The top byte is widened to uint32_t before the shift by 24, so a byte of 0x80 or more never
    // shifts into the sign of an int. Offsets up to 16 stay inside the 24 bytes GetYgaInfo
    // requires.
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
    // Zero sides are refused and each side is at most 16384, so decodedSize is at most 16384 x
    // 16384 x 4 = 1,073,741,824 bytes; for 640 x 480 the header must state 1,228,800.
    if (header.width == 0 || header.height == 0 || header.width > kLargestSide || header.height > kLargestSide)
        return false;
    if (header.decodedSize != uint64_t{header.width} * header.height * 4) return false;
    if (!header.compressed) return dataSize >= header.decodedSize;
    // A compressed stream cannot grow past kMaxExpansion times its own size, so a header claiming
    // more than that from the data present is refused before any plane is made.
    return header.decodedSize <= uint64_t{CLzss::kMaxExpansion} * dataSize;
}

// The header, when the content is a YGA file whose header can be right.
YgaLoadResult ReadBelievableHeader(std::string_view name, std::span<const uint8_t> content, YgaHeader& header)
{
    int width = 0, height = 0;
    if (CImageLoader::GetYgaInfo(name, content, width, height) != YgaInfoResult::Read) return YgaLoadResult::NotYga;
    header = {HeaderField(content, 4), HeaderField(content, 8), HeaderField(content, 12) != 0, HeaderField(content, 16)};
    // GetYgaInfo has already required at least kHeaderSize bytes, so this subtraction cannot wrap.
    return IsBelievable(header, content.size() - kHeaderSize) ? YgaLoadResult::Loaded : YgaLoadResult::Undecodable;
}

bool Holds(const CSurfaceDescription& surface, const YgaHeader& header)
{
    if (surface.width < 0 || surface.height < 0) return false;
    if (static_cast<uint32_t>(surface.width) != header.width || static_cast<uint32_t>(surface.height) != header.height)
        return false;
    const size_t rowSize = size_t{header.width} * 4;
    if (surface.pitch < rowSize || surface.bytes.size() < rowSize) return false;
    // The last row starts at (height - 1) x pitch and needs rowSize bytes; dividing avoids a
    // product that could overflow. Width 2, height 3, pitch 10: rowSize 8, and 28 bytes pass as
    // (28 - 8) / 10 = 2, while 27 fail with 1.
    return (surface.bytes.size() - rowSize) / surface.pitch >= header.height - 1;
}

void CopyRows(std::span<const uint8_t> pixels, const CSurfaceDescription& surface)
{
    const size_t rowSize = static_cast<size_t>(surface.width) * 4;
    for (size_t row = 0; row < static_cast<size_t>(surface.height); ++row)
        std::memcpy(surface.bytes.data() + row * surface.pitch, pixels.data() + row * rowSize, rowSize);
}

// Rows as tightly packed as the file's take the stream straight; any other
// pitch takes the picture decoded whole, then row by row.
YgaLoadResult FillSurface(const YgaHeader& header, std::span<const uint8_t> data, const CSurfaceDescription& surface)
{
    if (!header.compressed) {
        // IsBelievable has ensured the stream holds at least decodedSize bytes, which is all
        // CopyRows reads.
        CopyRows(data, surface);
        return YgaLoadResult::Loaded;
    }
    CLzss codec;
    std::vector<uint8_t> pixels;
    // With packed rows, Holds guarantees at least (height - 1) x pitch + rowSize = decodedSize
    // bytes, so the decoder writes straight into the surface's first decodedSize bytes.
    const bool packed = surface.pitch == size_t{header.width} * 4;
    const int decoded = packed ? codec.Decode(data, surface.bytes.first(header.decodedSize))
                               : codec.Decode(data, pixels, header.decodedSize);
    if (decoded != CLzss::kDecoded) return YgaLoadResult::Undecodable;
    if (!packed) CopyRows(pixels, surface);
    return YgaLoadResult::Loaded;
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
    YgaHeader header{};
    if (const YgaLoadResult read = ReadBelievableHeader(name, content, header); read != YgaLoadResult::Loaded)
        return read;
    // The picture goes into a new plane that is moved into `plane` only on success, so a failed
    // load leaves the caller's plane as it was; its surface has the packed pitch, so FillSurface
    // decodes straight into it.
    CFastPlane picture(static_cast<int>(header.width), static_cast<int>(header.height));
    const CSurfaceDescription surface{std::span(reinterpret_cast<uint8_t*>(picture.GetPixels()), header.decodedSize),
                                      picture.GetWidth(), picture.GetHeight(), size_t{header.width} * 4};
    if (const YgaLoadResult filled = FillSurface(header, content.subspan(kHeaderSize), surface);
        filled != YgaLoadResult::Loaded)
        return filled;
    plane = std::move(picture);
    return YgaLoadResult::Loaded;
}

YgaLoadResult CImageLoader::LoadYga(std::string_view name, std::span<const uint8_t> content,
                                    const CSurfaceDescription& surface)
{
    YgaHeader header{};
    if (const YgaLoadResult read = ReadBelievableHeader(name, content, header); read != YgaLoadResult::Loaded)
        return read;
    if (!Holds(surface, header)) return YgaLoadResult::Undecodable;
    return FillSurface(header, content.subspan(kHeaderSize), surface);
}

} // namespace QLN
