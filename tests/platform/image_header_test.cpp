// Picture headers read without decoding: the sides they claim, the fewest
// bytes a file of that size can have, and headers cut short or malformed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "image_bytes.h"
#include "platform/image_header.h"

namespace QLN {
namespace {

using namespace TestImages;

// A BMP header with the given info-header size, sides, bit count and
// compression, and no pixels.
std::vector<uint8_t> BmpHeader(uint32_t infoSize, int32_t width, int32_t height, uint16_t bits, uint32_t compression)
{
    // Lays out BMP's 14-byte file header (magic, a zero file size, zero reserved fields, pixel
    // offset 14 + infoSize) and then the info header's size field; each PutLittleEndian call is
    // taken here to append the value in that many little-endian bytes.
    std::vector<uint8_t> bytes{'B', 'M'};
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 14 + infoSize, 4);
    PutLittleEndian(bytes, infoSize, 4);
    // A 12-byte info header has 16-bit sides and no compression field, so the bytes end here at
    // 26, exactly 14 + 12.
    if (infoSize == 12) {
        PutLittleEndian(bytes, static_cast<uint32_t>(width), 2);
        PutLittleEndian(bytes, static_cast<uint32_t>(height), 2);
        PutLittleEndian(bytes, 1, 2);
        PutLittleEndian(bytes, bits, 2);
        return bytes;
    }
    PutLittleEndian(bytes, static_cast<uint32_t>(width), 4);
    PutLittleEndian(bytes, static_cast<uint32_t>(height), 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, bits, 2);
    PutLittleEndian(bytes, compression, 4);
    // Pads with zeros up to the declared header size; for infoSize 8 this instead cuts the 34
    // bytes written so far down to 22.
    bytes.resize(14 + infoSize, 0);
    return bytes;
}

// Puts every field in one string, the format as its number, so a failing case prints all four at
// once.
std::string Describe(const ImageHeader& header)
{
    return std::to_string(static_cast<int>(header.format)) + " " + std::to_string(header.width) + "x" +
           std::to_string(header.height) + " least " + std::to_string(header.leastFileSize);
}

TEST(ImageHeader, ClaimsSidesAndTheFewestBytesThatHoldThem)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        ImageHeader expected;
    };
    // Least sizes count each row in whole bytes with no padding: 17 one-bit pixels round up to 3
    // bytes, times 2 rows is 6, and 300 8-bit pixels times 2 rows is 600. For the PNG, 1000 rows
    // of 4001 bytes (a filter byte plus 4000) over 1032, rounded up, is 3877; for the JPEG, 3 ×
    // 1024 × 1024 / 2048 is 1536.
    const Case cases[] = {
        {"24-bit BMP: every pixel stored", BmpHeader(40, 640, 480, 24, 0), {ImageFormat::Bmp, 640, 480, 921600}},
        {"1-bit BMP: eight pixels a byte", BmpHeader(40, 17, 2, 1, 0), {ImageFormat::Bmp, 17, 2, 6}},
        {"top-down BMP", BmpHeader(124, 4, -3, 32, 3), {ImageFormat::Bmp, 4, 3, 48}},
        {"BMP with 16-bit sides", BmpHeader(12, 300, 2, 8, 0), {ImageFormat::Bmp, 300, 2, 600}},
        {"RLE8 BMP: 1024 pixels a byte", BmpHeader(40, 1024, 3, 8, 1), {ImageFormat::Bmp, 1024, 3, 3}},
        {"PNG: filtered rows over 1032", WithPngSides(DrawFixture("rgba_3x2.png"), 1000, 1000),
         {ImageFormat::Png, 1000, 1000, 3877}},
        {"JPEG: samples over 2048", WithJpegSides(DrawFixture("photo_8x4.jpg"), 1024, 1024),
         {ImageFormat::Jpeg, 1024, 1024, 1536}},
        {"sides out of range need no size", BmpHeader(40, 16385, 1, 24, 0), {ImageFormat::Bmp, 16385, 1, 0}},
        {"GIF is not taken", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, {}},
        {"BMP with an embedded PNG", BmpHeader(40, 2, 2, 0, 5), {}},
        {"BMP with an unknown header size", BmpHeader(8, 2, 2, 24, 0), {}},
        {"JPEG whose scan comes before any frame", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 0, 0, 0, 0, 0, 0}, {}},
        {"JPEG with fill bytes and stray bytes before the frame",
         {0xFF, 0xD8, 0xFF, 0xFF, 0xE0, 0x00, 0x02, 0x17, 0xFF, 0xC0, 0x00, 0x0B, 8, 0x00, 0x10, 0x00, 0x20, 1},
         {ImageFormat::Jpeg, 32, 16, 1}},
    };
    // The last JPEG reaches its frame past a fill 0xFF, an APP0 of length 2 and one stray byte;
    // the frame gives height 16 before width 32 and one component, and 32 × 16 / 2048 rounds up to
    // 1.
    for (const Case& c : cases) {
        const ImageHeader header = ReadImageHeader(c.bytes);
        EXPECT_EQ(Describe(header), Describe(c.expected)) << c.what;
    }
}

TEST(ImageHeader, PrefixesShorterThanWhatIsReadAreUnknown)
{
    const std::vector<uint8_t> bmp = Bmp24(3, 2, std::vector<uint32_t>(6, 0));
    const std::vector<uint8_t> png = DrawFixture("rgb_3x2.png");
    const std::vector<uint8_t> jpeg = DrawFixture("photo_8x4.jpg");
    // Each file and the fewest leading bytes that hold every field read; a
    // PNG must hold all its chunks.
    const std::pair<const std::vector<uint8_t>*, size_t> files[] = {{&bmp, 34}, {&png, png.size()}, {&jpeg, 0xA8}};
    // Each prefix shorter than sizedFrom must read as the empty header, and every longer one, up
    // to the whole file, as the whole file reads; 34 is where the compression field ends in the
    // layout BmpHeader writes.
    for (const auto& [file, sizedFrom] : files) {
        const ImageHeader whole = ReadImageHeader(*file);
        // Without this the loop could pass by comparing an unknown header with an unknown one.
        ASSERT_NE(whole.format, ImageFormat::Unknown);
        for (size_t length = 0; length <= file->size(); ++length) {
            // Each prefix in a buffer of its own, so a read past it is caught.
            const std::vector<uint8_t> prefix(file->begin(), file->begin() + length);
            const ImageHeader header = ReadImageHeader(prefix);
            EXPECT_EQ(Describe(header), Describe(length < sizedFrom ? ImageHeader{} : whole)) << length << " bytes";
        }
    }
}

// 640 × 480 at 24 bits needs exactly 921600 bytes, so one byte fewer is refused; the 1 << 30 file
// size below is large enough that only the sides can be at fault.
TEST(ImageHeader, RefusesSidesOutOfRangeAndFilesTooShortForTheirSize)
{
    const ImageHeader header{ImageFormat::Bmp, 640, 480, 921600};
    EXPECT_EQ(RefusalReason(header, 921600), "");
    EXPECT_EQ(RefusalReason(header, 921599), "its header claims 640 x 480 pixels, more than its 921599 bytes can hold");
    EXPECT_EQ(RefusalReason({ImageFormat::Png, 16384, 16384, 1}, 1), "");
    for (const ImageHeader& outside : {ImageHeader{ImageFormat::Png, 16385, 1, 0}, ImageHeader{ImageFormat::Jpeg, 1, 0, 0},
                                       ImageHeader{ImageFormat::Bmp, -1, 5, 0}}) {
        EXPECT_TRUE(RefusalReason(outside, 1u << 30).ends_with("but sides run from 1 to 16384")) << Describe(outside);
    }
}

} // namespace
} // namespace QLN
