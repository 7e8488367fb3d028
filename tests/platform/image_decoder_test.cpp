// Decoding pictures from memory: which planes get an alpha channel and which
// the exact colour key, the pixels themselves, bytes that are no picture, and
// headers whose size is refused before anything is decoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "image_bytes.h"
#include "platform/image_decoder.h"

namespace QLN {
namespace {

using TestImages::Bmp24;
using TestImages::DrawFixture;

struct DecodeCase {
    const char* name;
    std::vector<uint8_t> bytes;
    // hasAlpha also decides the key check: alpha planes must have no colour key, the others must
    // have 0x00FF00.
    bool hasAlpha;
    // Expected ARGB pixels, row by row; alpha checked only for alpha planes.
    std::vector<uint32_t> pixels;
};

TEST(DecodeImage, KeysPlanesWithoutAlphaAndKeepsAlphaOtherwise)
{
    // 0x00FF01 sits beside the key colour 0x00FF00 in the BMP and RGB PNG to show that decoding
    // alters neither.
    const DecodeCase cases[] = {
        {"bmp", Bmp24(2, 2, {0x00FF00, 0x00FF01, 0x123456, 0xFFFFFF}), false,
         {0x00FF00, 0x00FF01, 0x123456, 0xFFFFFF}},
        {"rgb png", DrawFixture("rgb_3x2.png"), false, {0x00FF00, 0x00FF01, 0x808080, 0xFF0000, 0x0000FF, 0xFFFFFF}},
        {"rgba png", DrawFixture("rgba_3x2.png"), true,
         {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x01FFFFFF, 0xFE000000, 0x80123456}},
        {"palette with a transparent entry", DrawFixture("palette_transparent_2x1.png"), true, {0x00000000, 0xFFC86432}},
    };
    for (const DecodeCase& c : cases) {
        CFastPlane plane;
        ASSERT_TRUE(DecodeImage(c.bytes.data(), c.bytes.size(), plane)) << c.name;
        EXPECT_EQ(plane.HasAlpha(), c.hasAlpha) << c.name;
        if (c.hasAlpha)
            EXPECT_FALSE(plane.GetColorKey()) << c.name;
        else
            EXPECT_EQ(plane.GetColorKey(), std::optional<uint32_t>(0x00FF00)) << c.name;
        ASSERT_EQ(size_t(plane.GetWidth()) * plane.GetHeight(), c.pixels.size()) << c.name;
        // Planes without alpha are compared on colour only, since their alpha byte is not part of
        // the expectation.
        uint32_t compared = c.hasAlpha ? 0xFFFFFFFF : 0x00FFFFFF;
        for (size_t i = 0; i < c.pixels.size(); ++i) {
            uint32_t actual = plane.GetPixels()[i];
            // A fully clear pixel's colour does not matter.
            if (c.hasAlpha && (c.pixels[i] >> 24) == 0) {
                EXPECT_EQ(actual >> 24, 0u) << c.name << " pixel " << i;
                continue;
            }
            EXPECT_EQ(actual & compared, c.pixels[i] & compared) << c.name << " pixel " << i;
        }
    }
}

TEST(DecodeImage, ReadsRunLengthBmp)
{
    // Palette entry 0 is the first colour and entry 1 the second; the runs build the rows bottom
    // first.
    std::vector<uint8_t> bmp = TestImages::Bmp8Rle(0x102030, 0x405060);
    CFastPlane plane;
    ASSERT_TRUE(DecodeImage(bmp.data(), bmp.size(), plane));
    ASSERT_EQ(plane.GetWidth(), 4);
    ASSERT_EQ(plane.GetHeight(), 2);
    const uint32_t expected[2][4] = {{0x405060, 0x405060, 0x102030, 0x102030}, {0x102030, 0x102030, 0x102030, 0x102030}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(plane.GetPixel(x, y) & 0xFFFFFF, expected[y][x]) << x << "," << y;
}

TEST(DecodeImage, DecodedKeyDrawsExactly)
{
    // After BltAuto only the pixel exactly 0x00FF00 should let the screen through; 0x00FF01,
    // 0x00FE00 and 0x10FF00 are one or more steps off and must be drawn as they are.
    std::vector<uint8_t> bmp = Bmp24(2, 2, {0x00FF00, 0x00FF01, 0x00FE00, 0x10FF00});
    CFastPlane sprite;
    ASSERT_TRUE(DecodeImage(bmp.data(), bmp.size(), sprite));
    CFastPlane screen(2, 2);
    screen.Clear(0x0000FF);
    screen.BltAuto(&sprite, 0, 0);
    EXPECT_EQ(screen.GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(screen.GetPixel(1, 0), 0xFF00FF01u);
    EXPECT_EQ(screen.GetPixel(0, 1), 0xFF00FE00u);
    EXPECT_EQ(screen.GetPixel(1, 1), 0xFF10FF00u);
}

TEST(DecodeImage, DecodedPictureNoLongerNeedsItsBytes)
{
    // Plain pixels convert straight into the plane; a palette with a
    // transparent entry goes through the surface conversion.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t lastPixel;
    };
    Case cases[] = {
        {"bmp", Bmp24(2, 1, {0x123456, 0x654321}), 0x654321},
        {"palette with a transparent entry", DrawFixture("palette_transparent_2x1.png"), 0xFFC86432},
    };
    for (Case& c : cases) {
        CDecodedImage decoded = DecodeImageBytes(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(decoded) << c.name;
        // The source bytes are overwritten and then freed, so a decoded image still reading them
        // would show 0xAB or freed memory.
        std::fill(c.bytes.begin(), c.bytes.end(), 0xAB);
        std::vector<uint8_t>().swap(c.bytes);

        CFastPlane plane;
        ASSERT_TRUE(decoded.MoveTo(plane, CFastPlane::DefaultColorKey)) << c.name;
        const uint32_t compared = plane.HasAlpha() ? 0xFFFFFFFF : 0x00FFFFFF;
        EXPECT_EQ(plane.GetPixel(1, 0) & compared, c.lastPixel) << c.name;
        // A second MoveTo fails and leaves the plane as the first one made it.
        EXPECT_FALSE(decoded.MoveTo(plane, CFastPlane::DefaultColorKey)) << c.name << ": made into a plane once";
        EXPECT_EQ(plane.GetWidth(), 2) << c.name;
    }
}

TEST(DecodeImage, ReadsJpegBySize)
{
    std::vector<uint8_t> jpeg = DrawFixture("photo_8x4.jpg");
    CFastPlane plane;
    ASSERT_TRUE(DecodeImage(jpeg.data(), jpeg.size(), plane));
    EXPECT_EQ(plane.GetWidth(), 8);
    EXPECT_EQ(plane.GetHeight(), 4);
    EXPECT_FALSE(plane.HasAlpha());
}

TEST(DecodeImage, RefusesBytesThatAreNoPictureAndLeavesThePlane)
{
    std::vector<uint8_t> png = DrawFixture("rgba_3x2.png");
    // The PNG is cut after 40 bytes, the BMP at 30, inside its 54-byte header.
    std::vector<uint8_t> truncated(png.begin(), png.begin() + 40);
    std::vector<uint8_t> bmp = Bmp24(2, 2, {1, 2, 3, 4});
    std::vector<uint8_t> shortBmp(bmp.begin(), bmp.begin() + 30);
    const std::vector<uint8_t> cases[] = {{}, {'y', 'g', 'a', 0, 1, 2, 3}, truncated, shortBmp};
    for (const auto& bytes : cases) {
        CFastPlane plane(1, 1);
        plane.SetPixel(0, 0, 0xFF123456);
        EXPECT_FALSE(DecodeImage(bytes.data(), bytes.size(), plane)) << bytes.size() << " bytes";
        // A failed decode leaves the plane's size and pixel as they were.
        ASSERT_EQ(plane.GetWidth(), 1);
        EXPECT_EQ(plane.GetPixel(0, 0), 0xFF123456u);
    }
}

// SDL_image's PNG reader takes a short read for data: a file cut inside a
// chunk once made it loop for ever.
TEST(DecodeImage, PngCutAnywhereFailsAtOnce)
{
    const std::vector<uint8_t> png = DrawFixture("palette_transparent_2x1.png");
    // Every prefix shorter than the whole file, from one byte up, must fail.
    for (size_t length = 1; length < png.size(); ++length) {
        CFastPlane plane;
        EXPECT_FALSE(DecodeImage(png.data(), length, plane)) << length << " bytes";
    }
}

TEST(DecodeImage, RefusesSizesTheHeaderCannotBackBeforeDecoding)
{
    using namespace TestImages;
    // 640 × 3 = 1920 bytes per row, already a multiple of four, so the file is 54 + 4 × 1920 =
    // 7734 bytes, the size the first reason quotes.
    const std::vector<uint8_t> bmp = Bmp24(640, 4, std::vector<uint32_t>(640 * 4, 0x336699));
    const std::vector<uint8_t> png = DrawFixture("rgb_3x2.png");
    const std::vector<uint8_t> jpeg = DrawFixture("photo_8x4.jpg");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string reason;   // the start of the refusal
    };
    // Sides outside 1..16384 are reported before any byte count: 30000 × 30000, a negative width
    // and a zero height all get the "but" reason, while 16384 × 16384 passes the range and fails
    // on bytes. A top-down BMP's negative height is quoted as positive. 640 × 5 needs 5 × 1920
    // bytes of rows, more than the 7734 − 54 present.
    const Case cases[] = {
        {"BMP of 10000 x 10000", WithBmpSides(bmp, 10000, 10000),
         "its header claims 10000 x 10000 pixels, more than its 7734 bytes can hold"},
        {"BMP of 640 x 5, one row more than the file holds", WithBmpSides(bmp, 640, 5),
         "its header claims 640 x 5 pixels, more than its"},
        {"BMP of 30000 x 30000", WithBmpSides(bmp, 30000, 30000),
         "its header claims 30000 x 30000 pixels, but sides run from 1 to 16384"},
        {"top-down BMP of 2 x 30000", WithBmpSides(bmp, 2, -30000), "its header claims 2 x 30000 pixels, but"},
        {"BMP of negative width", WithBmpSides(bmp, -2, 2), "its header claims -2 x 2 pixels, but"},
        {"BMP of no rows", WithBmpSides(bmp, 2, 0), "its header claims 2 x 0 pixels, but"},
        {"PNG of 30000 x 30000", WithPngSides(png, 30000, 30000), "its header claims 30000 x 30000 pixels, but"},
        {"PNG of 16384 x 16384", WithPngSides(png, 16384, 16384), "its header claims 16384 x 16384 pixels, more than"},
        {"JPEG of 16000 x 16000", WithJpegSides(jpeg, 16000, 16000), "its header claims 16000 x 16000 pixels, more than"},
        {"JPEG of 60000 x 8", WithJpegSides(jpeg, 60000, 8), "its header claims 60000 x 8 pixels, but"},
    };
    for (const Case& c : cases) {
        CFastPlane plane(1, 1);
        plane.SetPixel(0, 0, 0xFF123456);
        std::string refusal;
        // The last argument receives the refusal text; a refused file must still leave the plane
        // unchanged.
        EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), plane, CFastPlane::DefaultColorKey, &refusal)) << c.what;
        EXPECT_TRUE(refusal.starts_with(c.reason)) << c.what << ": " << refusal;
        EXPECT_EQ(plane.GetWidth(), 1) << c.what;
        EXPECT_EQ(plane.GetPixel(0, 0), 0xFF123456u) << c.what;
    }
    // The same files with their own sizes decode, and bytes that are no
    // picture are no refusal.
    for (const std::vector<uint8_t>& bytes : {bmp, png, jpeg, std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'}}) {
        CFastPlane plane;
        std::string refusal;
        // The GIF signature is six bytes, so bytes.size() > 6 expects it to fail, yet with an
        // empty refusal: bytes no decoder recognises are not refused by size.
        EXPECT_EQ(DecodeImage(bytes.data(), bytes.size(), plane, CFastPlane::DefaultColorKey, &refusal), bytes.size() > 6);
        EXPECT_EQ(refusal, "");
    }
}

} // namespace
} // namespace QLN
