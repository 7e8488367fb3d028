/*
 * Checks CImageLoader against YGA files built by Pack::PackYga. A raw or compressed file is
 * decoded either into a CFastPlane or into caller memory described by CSurfaceDescription.
 * GetYgaInfo tests the name's suffix before the magic bytes. A header whose fields disagree with
 * its data is declined without touching the destination. The tests that bend headers patch the
 * fixture bytes in place: width, height and decoded size at offsets 4, 8 and 16, and the
 * compression flag at offset 12.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/file/image_loader.h"
#include "tools/pack/pack.h"

namespace QLN {
namespace {

// Two pixels, B G R A each: opaque red, then half-transparent blue.
const std::vector<uint8_t> kTwoPixels{0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80};

// Writes `value` little-endian into the four bytes from `offset`. For example, 16385 (0x4001)
// becomes 01 40 00 00. The caller must make sure offset + 4 is within the vector.
void SetField(std::vector<uint8_t>& image, size_t offset, uint32_t value)
{
    // Shifting by 8 × index moves byte `index`, counted from the low end, into the cast.
    for (int index = 0; index < 4; ++index) image[offset + index] = static_cast<uint8_t>(value >> (8 * index));
}

// GetPixel reads a pixel's four bytes as one little-endian value. So B G R A bytes 00 00 FF FF
// come back as 0xFFFF0000, with alpha and red in the high bytes.
TEST(Yga, RawTwoByOneImage)
{
    std::vector<uint8_t> file = Pack::PackYga(2, 1, kTwoPixels, false);
    // 32 bytes are a 24-byte header plus 2 pixels × 4 bytes. That is why the second pixel starts
    // at 24 + 4 = 28.
    ASSERT_EQ(file.size(), 32u);
    EXPECT_EQ(std::memcmp(file.data() + 28, kTwoPixels.data() + 4, 4), 0) << "the second pixel starts at 28";

    CFastPlane plane;
    ASSERT_EQ(CImageLoader::LoadYga("face.yga", file, plane), YgaLoadResult::Loaded);
    ASSERT_EQ(plane.GetWidth(), 2);
    ASSERT_EQ(plane.GetHeight(), 1);
    EXPECT_EQ(plane.GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(plane.GetPixel(1, 0), 0x800000FFu);
}

TEST(Yga, CompressedImageDecodesRowByRow)
{
    const uint32_t width = 40, height = 30;
    std::vector<uint8_t> pixels(width * height * 4);
    // Each byte of a pixel is its column, (index / 4) % 40. So all 30 rows are the same 0..39 run,
    // which gives the compressor something to repeat.
    for (size_t index = 0; index < pixels.size(); ++index) pixels[index] = static_cast<uint8_t>((index / 4) % width);
    std::vector<uint8_t> file = Pack::PackYga(width, height, pixels, true);
    ASSERT_LT(file.size(), pixels.size()) << "the fixture should be compressed";

    CFastPlane plane;
    ASSERT_EQ(CImageLoader::LoadYga("a.yga", file, plane), YgaLoadResult::Loaded);
    // The plane's pixels are compared as one 40 × 30 × 4 = 4800-byte block, in packing order.
    EXPECT_EQ(std::memcmp(plane.GetPixels(), pixels.data(), pixels.size()), 0);
}

// The suffix is matched regardless of case or path separator. A wrong or missing suffix gives
// OtherSuffix even when the magic is good. Both LoadYga overloads turn every outcome other than
// Read into NotYga.
TEST(Yga, InfoChecksSuffixThenMagic)
{
    struct Case {
        const char* name;
        bool goodMagic;
        YgaInfoResult expected;
    };
    const Case cases[] = {
        {"chara/face.yga", true, YgaInfoResult::Read},
        {"CHARA\\FACE.YGA", true, YgaInfoResult::Read},
        {"face.png", true, YgaInfoResult::OtherSuffix},
        {"face", true, YgaInfoResult::OtherSuffix},
        {"face.yga", false, YgaInfoResult::NoMagic},
    };
    std::vector<uint8_t> file = Pack::PackYga(2, 1, kTwoPixels, false);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<uint8_t> content = file;
        // Only the first byte is changed, to 'Y', so the bad magic is the single difference from
        // the readable case.
        if (!test.goodMagic) content[0] = 'Y';
        int width = 0, height = 0;
        ASSERT_EQ(CImageLoader::GetYgaInfo(test.name, content, width, height), test.expected);
        const bool read = test.expected == YgaInfoResult::Read;
        if (read) {
            EXPECT_EQ(std::make_pair(width, height), std::make_pair(2, 1));
        }
        CFastPlane plane;
        const YgaLoadResult expected = read ? YgaLoadResult::Loaded : YgaLoadResult::NotYga;
        EXPECT_EQ(CImageLoader::LoadYga(test.name, content, plane), expected);
        std::vector<uint8_t> bytes(8);
        // Eight bytes at a pitch of 8 hold exactly one row of the 2 × 1 picture.
        EXPECT_EQ(CImageLoader::LoadYga(test.name, content, CSurfaceDescription{bytes, 2, 1, 8}), expected);
    }
}

// Each case first builds a 3 × 3 plane. After an Undecodable result its width must still be 3, so
// a refused load never resizes the plane.
TEST(Yga, HeaderThatLiesIsDeclinedAndThePlaneKept)
{
    const std::vector<uint8_t> raw = Pack::PackYga(2, 1, kTwoPixels, false);
    const std::vector<uint8_t> compressed = Pack::PackYga(64, 64, std::vector<uint8_t>(64 * 64 * 4, 0), true);
    struct Case {
        const char* what;
        // A reference to one of the two fixtures above. Both outlive the loop.
        const std::vector<uint8_t>& file;
        uint32_t width, height, decodedSize;
    };
    // Worked sizes for the cases. 65536 × 65536 × 4 is 2^34, which wraps to 0 in 32 bits and so
    // matches the stated 0. A 2 × 1 picture needs 8 bytes, not 4. A 3 × 1 raw picture needs 12
    // bytes, but the file carries only 8. 16384² × 4 is 1 << 30 bytes from a stream of a few
    // bytes. A 64 × 65 claim on a stream packed as 64 × 64 runs out one row early.
    const Case cases[] = {
        {"zero width", raw, 0, 1, 0},
        {"width over 16384", raw, 16385, 1, 16385 * 4},
        {"a size that wraps to 0 in 32 bits", raw, 65536, 65536, 0},
        {"decoded size not width x height x 4", raw, 2, 1, 4},
        {"raw data shorter than the picture", raw, 3, 1, 12},
        {"a short stream claiming a huge picture", compressed, 16384, 16384, 1u << 30},
        {"a stream that runs out", compressed, 64, 65, 64 * 65 * 4},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case patches a fresh copy, so the changes never pile up.
        std::vector<uint8_t> file = test.file;
        SetField(file, 4, test.width);
        SetField(file, 8, test.height);
        SetField(file, 16, test.decodedSize);
        CFastPlane plane(3, 3);
        EXPECT_EQ(CImageLoader::LoadYga("x.yga", file, plane), YgaLoadResult::Undecodable);
        EXPECT_EQ(plane.GetWidth(), 3);
    }
}

// An 8 x 4 picture whose rows repeat, so it compresses.
std::vector<uint8_t> RepeatingRows()
{
    std::vector<uint8_t> pixels(8 * 4 * 4);
    // `index % 32` restarts at every 32-byte row, so all four rows of the 8 × 4 picture are equal.
    for (size_t index = 0; index < pixels.size(); ++index) pixels[index] = static_cast<uint8_t>(index % 32 * 7);
    return pixels;
}

// Fill byte for memory the loader must not write.
constexpr uint8_t kUntouched = 0xEE;

// Rows land `pitch` bytes apart whether the stream goes straight in (pitch of
// exactly a row) or through a whole decoded picture; nothing between the
// rows or after the last one is written.
TEST(Yga, SurfaceTakesTheRowsAtItsPitch)
{
    const std::vector<uint8_t> pixels = RepeatingRows();
    const size_t rowSize = 8 * 4;
    for (bool compress : {false, true}) {
        const std::vector<uint8_t> file = Pack::PackYga(8, 4, pixels, compress);
        ASSERT_EQ(file[12], compress ? 1 : 0) << "the fixture should be stored as asked";
        // Pitches of 32 and 44 cover both a tightly packed surface and one with 12 bytes of gap
        // after each row.
        for (size_t pitch : {rowSize, rowSize + 12}) {
            SCOPED_TRACE(testing::Message() << (compress ? "compressed" : "raw") << ", pitch " << pitch);
            // The buffer is three pitches to reach the last row, one row, then 4 spare bytes. For
            // pitch 44 that is 132 + 32 + 4 = 168.
            std::vector<uint8_t> bytes(3 * pitch + rowSize + 4, kUntouched);
            ASSERT_EQ(CImageLoader::LoadYga("a.yga", file, CSurfaceDescription{bytes, 8, 4, pitch}), YgaLoadResult::Loaded);
            for (size_t row = 0; row < 4; ++row) {
                const auto start = bytes.begin() + row * pitch;
                EXPECT_TRUE(std::equal(start, start + rowSize, pixels.begin() + row * rowSize)) << "row " << row;
                // For the last row, the checked gap runs to the buffer's end, so the 4 spare bytes
                // are covered too.
                const auto gapEnd = row < 3 ? bytes.begin() + (row + 1) * pitch : bytes.end();
                EXPECT_TRUE(std::all_of(start + rowSize, gapEnd, [](uint8_t byte) { return byte == kUntouched; }))
                    << "after row " << row;
            }
        }
    }
}

TEST(Yga, SurfaceThatCannotHoldThePictureIsRefusedUntouched)
{
    // The surface limits worked out: 7 × 4 and 8 × 5 don't match the 8 × 4 picture. A pitch of 28
    // is less than a 32-byte row. 3 × 40 + 32 − 1 = 151 bytes falls one byte short of the last
    // row's end.
    const std::vector<uint8_t> file = Pack::PackYga(8, 4, RepeatingRows(), true);
    const size_t rowSize = 8 * 4;
    struct Case {
        const char* what;
        int width, height;
        size_t pitch, size;
    };
    const Case cases[] = {
        {"narrower", 7, 4, rowSize, 4 * rowSize},
        {"taller", 8, 5, rowSize, 5 * rowSize},
        {"negative height", 8, -4, rowSize, 4 * rowSize},
        {"rows overlapping", 8, 4, rowSize - 4, 4 * rowSize},
        {"one byte short of the last row", 8, 4, rowSize + 8, 3 * (rowSize + 8) + rowSize - 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<uint8_t> bytes(test.size, kUntouched);
        EXPECT_EQ(CImageLoader::LoadYga("a.yga", file, CSurfaceDescription{bytes, test.width, test.height, test.pitch}),
                  YgaLoadResult::Undecodable);
        // The whole buffer must still be kUntouched. A refused load writes no row at all, not even
        // the ones that would fit.
        EXPECT_EQ(bytes, std::vector<uint8_t>(test.size, kUntouched));
    }
}

TEST(Yga, TruncatedHeaderIsNotAYgaFile)
{
    std::vector<uint8_t> file = Pack::PackYga(2, 1, kTwoPixels, false);
    // Cutting the file to 20 bytes leaves it short of the 24 bytes before pixel data. That counts
    // as NotYga, not Undecodable.
    file.resize(20);
    CFastPlane plane;
    EXPECT_EQ(CImageLoader::LoadYga("x.yga", file, plane), YgaLoadResult::NotYga);
}

} // namespace
} // namespace QLN
