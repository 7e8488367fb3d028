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
    ASSERT_EQ(list.SetListFile("images.txt"), ListResult::Read);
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

// A picture the list names but that cannot be read (missing, or not a
// picture) is said once, with the list and the picture, however often it is
// asked for and even after the list forgot its failures.
TEST(PlaneList, APictureThatCannotBeReadIsSaidOnce)
{
    Testing::CTestFolder folder;
    CFileAccessor::SetBaseFolder(folder.Path().string());
    folder.Put("images.txt", "data1\\gone.bmp\r\ndata1\\text.bmp\r\n");
    folder.Put("data1/text.bmp", "not a picture");
    Draw::CPlaneList list;
    ASSERT_EQ(list.SetListFile("images.txt"), ListResult::Read);
    ::testing::internal::CaptureStderr();
    for (int round = 0; round < 2; ++round) {
        for (int number = 0; number < 2; ++number) {
            EXPECT_FALSE(list.GetPlane(number));
            EXPECT_FALSE(list.GetPlane(number));
        }
        list.ReleaseAll();
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    for (const char* picture : {"gone.bmp (entry 0)", "text.bmp (entry 1)"}) {
        const std::string said = std::string(picture) + " cannot be read\n";
        const std::size_t first = errors.find(said);
        ASSERT_NE(first, std::string::npos) << errors;
        const std::size_t lineStart = errors.rfind('\n', first) == std::string::npos ? 0 : errors.rfind('\n', first) + 1;
        EXPECT_EQ(errors.compare(lineStart, 30, "qln: images.txt: picture data1"), 0) << errors;
        EXPECT_EQ(errors.find(said, first + 1), std::string::npos) << "said twice: " << errors;
    }
}

} // namespace
} // namespace QLN
