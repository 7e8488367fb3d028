// Image files into planes: YGA first, then the platform's decoders, with
// alpha where the picture has it and the green colour key where it has not.
#include <gtest/gtest.h>

#include "draw_data.h"
#include "framework/draw/image_file.h"
#include "tests/platform/image_bytes.h"
#include "tests/support/test_folder.h"

namespace QLN {
namespace {

using namespace DrawTest;

struct Case {
    const char* file;
    int width;
    int height;
    bool hasAlpha;
    bool keyed;
    uint32_t firstPixel;
    uint32_t lastPixel;
};

TEST(ImageFile, LoadsEachKindWithAlphaOrTheColourKey)
{
    UseDrawData();
    const Case cases[] = {
        {"data1/keyed.bmp", 4, 2, false, true, KeyedPixels[0][0], KeyedPixels[1][3]},
        {"data1/rgba.png", 2, 2, true, false, RgbaPixels[0][0], RgbaPixels[1][1]},
        {"data1/alpha.yga", 2, 2, true, false, YgaPixels[0][0], YgaPixels[1][1]},
        {"DATA1/ALPHA.YGA", 2, 2, true, false, YgaPixels[0][0], YgaPixels[1][1]},
        // No YGA magic: the platform recognises the PNG by its content.
        {"data1/png_named.yga", 2, 2, true, false, RgbaPixels[0][0], RgbaPixels[1][1]},
    };
    for (const Case& c : cases) {
        CFastPlane plane;
        ASSERT_TRUE(LoadImageFile(c.file, plane)) << c.file;
        EXPECT_EQ(plane.GetWidth(), c.width) << c.file;
        EXPECT_EQ(plane.GetHeight(), c.height) << c.file;
        EXPECT_EQ(plane.HasAlpha(), c.hasAlpha) << c.file;
        EXPECT_EQ(plane.GetColorKey().has_value(), c.keyed) << c.file;
        if (c.keyed) {
            EXPECT_EQ(*plane.GetColorKey(), 0x00FF00u) << c.file;
        }
        EXPECT_EQ(plane.GetPixel(0, 0), c.firstPixel) << c.file;
        EXPECT_EQ(plane.GetPixel(c.width - 1, c.height - 1), c.lastPixel) << c.file;
    }
}

TEST(ImageFile, FailureLeavesThePlaneAsItWas)
{
    UseDrawData();
    // broken.yga has the magic but fewer pixel bytes than its header claims:
    // no other decoder is tried for it.
    for (const char* file : {"data1/missing.png", "data1/images.txt", "data1/broken.yga", ""}) {
        CFastPlane plane(3, 1, true);
        EXPECT_FALSE(LoadImageFile(file, plane)) << file;
        EXPECT_EQ(plane.GetWidth(), 3) << file;
        EXPECT_TRUE(plane.HasAlpha()) << file;
    }
}

TEST(ImageFile, HeaderClaimingTooMuchIsMissingWithOneLineNamingTheFile)
{
    Testing::CTestFolder folder;
    CFileAccessor::SetBaseFolder(folder.Path().string());
    const std::vector<uint8_t> keyed = TestImages::ReadFile(QLN_FIXTURES "/draw_data/data1/keyed.bmp");
    const std::vector<uint8_t> patched = TestImages::WithBmpSides(keyed, 30000, 30000);
    folder.Put("data1/back.bmp", std::string(patched.begin(), patched.end()));
    folder.Put("data1/text.bmp", "no picture");

    CFastPlane plane(3, 1, true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadImageFile("data1\\back.bmp", plane));
    EXPECT_FALSE(LoadImageFile("data1\\text.bmp", plane));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quelmarin: image data1\\back.bmp not loaded: its header claims 30000 x 30000 pixels, "
              "but sides run from 1 to 16384\n")
        << "one line for the refused header, none for bytes that are no picture";
    EXPECT_EQ(plane.GetWidth(), 3);
}

} // namespace
} // namespace QLN
