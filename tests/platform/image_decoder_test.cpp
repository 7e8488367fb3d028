// Decoding pictures from memory: which planes get an alpha channel and which
// the exact colour key, the pixels themselves, and bytes that are no picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image_decoder.h"

namespace QLN {
namespace {

std::vector<uint8_t> ReadFixture(const std::string& name)
{
    std::ifstream file(std::string(QLN_FIXTURES) + "/draw/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
}

// A 24-bit bottom-up BMP of 2x2 pixels given as 0xRRGGBB, top row first.
std::vector<uint8_t> MakeBmp(const uint32_t (&pixels)[2][2])
{
    std::vector<uint8_t> bytes{'B', 'M'};
    const uint32_t rowBytes = 8; // 2 pixels of 3 bytes, padded to 4
    PutLittleEndian(bytes, 54 + 2 * rowBytes, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 54, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, 2, 4);
    PutLittleEndian(bytes, 2, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    for (int i = 0; i < 6; ++i) PutLittleEndian(bytes, 0, 4);
    for (int row = 1; row >= 0; --row) {
        for (uint32_t rgb : pixels[row]) PutLittleEndian(bytes, rgb, 3);
        PutLittleEndian(bytes, 0, 2);
    }
    return bytes;
}

struct DecodeCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool hasAlpha;
    // Expected ARGB pixels, row by row; alpha checked only for alpha planes.
    std::vector<uint32_t> pixels;
};

TEST(DecodeImage, KeysPlanesWithoutAlphaAndKeepsAlphaOtherwise)
{
    const DecodeCase cases[] = {
        {"bmp", MakeBmp({{0x00FF00, 0x00FF01}, {0x123456, 0xFFFFFF}}), false,
         {0x00FF00, 0x00FF01, 0x123456, 0xFFFFFF}},
        {"rgb png", ReadFixture("rgb_3x2.png"), false, {0x00FF00, 0x00FF01, 0x808080, 0xFF0000, 0x0000FF, 0xFFFFFF}},
        {"rgba png", ReadFixture("rgba_3x2.png"), true,
         {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x01FFFFFF, 0xFE000000, 0x80123456}},
        {"palette with a transparent entry", ReadFixture("palette_transparent_2x1.png"), true, {0x00000000, 0xFFC86432}},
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

TEST(DecodeImage, DecodedKeyDrawsExactly)
{
    std::vector<uint8_t> bmp = MakeBmp({{0x00FF00, 0x00FF01}, {0x00FE00, 0x10FF00}});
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

TEST(DecodeImage, ReadsJpegBySize)
{
    std::vector<uint8_t> jpeg = ReadFixture("photo_8x4.jpg");
    CFastPlane plane;
    ASSERT_TRUE(DecodeImage(jpeg.data(), jpeg.size(), plane));
    EXPECT_EQ(plane.GetWidth(), 8);
    EXPECT_EQ(plane.GetHeight(), 4);
    EXPECT_FALSE(plane.HasAlpha());
}

TEST(DecodeImage, RefusesBytesThatAreNoPictureAndLeavesThePlane)
{
    std::vector<uint8_t> png = ReadFixture("rgba_3x2.png");
    std::vector<uint8_t> truncated(png.begin(), png.begin() + 40);
    std::vector<uint8_t> bmp = MakeBmp({{1, 2}, {3, 4}});
    std::vector<uint8_t> shortBmp(bmp.begin(), bmp.begin() + 30);
    const std::vector<uint8_t> cases[] = {{}, {'y', 'g', 'a', 0, 1, 2, 3}, truncated, shortBmp};
    for (const auto& bytes : cases) {
        CFastPlane plane(1, 1);
        plane.SetPixel(0, 0, 0xFF123456);
        EXPECT_FALSE(DecodeImage(bytes.data(), bytes.size(), plane)) << bytes.size() << " bytes";
        ASSERT_EQ(plane.GetWidth(), 1);
        EXPECT_EQ(plane.GetPixel(0, 0), 0xFF123456u);
    }
}

} // namespace
} // namespace QLN
