// Image lists: pictures load on demand, are shared while sprites hold them,
// and a picture that failed to load is not tried again until forgotten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/draw/plane_list.h"
#include "framework/file/file_accessor.h"
#include "tests/platform/image_bytes.h"
#include "tests/support/test_folder.h"

namespace QLN {
namespace {

TEST(PlaneList, PictureThatFailedIsTriedAgainOnlyOnceForgotten)
{
    Testing::CTestFolder folder;
    CFileAccessor::SetBaseFolder(folder.Path().string());
    folder.Put("images.txt", "data1\\late.bmp\r\n");
    Draw::CPlaneList list;
    ASSERT_EQ(list.SetListFile("images.txt"), 0);
    EXPECT_FALSE(list.GetPlane(0)) << "the file is not there yet";

    const std::vector<uint8_t> picture = TestImages::Bmp24(2, 1, {0x123456, 0x654321});
    folder.Put("data1/late.bmp", std::string(picture.begin(), picture.end()));
    EXPECT_FALSE(list.GetPlane(0)) << "a failed picture is tried once";

    list.ReleaseAll();
    const CPlane plane = list.GetPlane(0);
    ASSERT_TRUE(plane) << "forgotten, it is tried again";
    EXPECT_EQ(plane->GetPixel(1, 0) & 0xFFFFFF, 0x654321u);
    EXPECT_EQ(list.GetPlane(0), plane) << "held by a sprite, the same picture is handed out";
}

} // namespace
} // namespace QLN
