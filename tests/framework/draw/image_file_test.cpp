// Image files into planes: YGA first, then the platform's decoders, with
// alpha where the picture has it and the green colour key where it has not.
#include <gtest/gtest.h>

#include "draw_data.h"
#include "framework/draw/image_file.h"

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

} // namespace
} // namespace QLN
