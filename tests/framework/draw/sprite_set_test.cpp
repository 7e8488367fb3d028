// Sprite-definition files over the draw_data fixtures: definitions, names,
// the plane-name keyword table, the image list and what a faulty file keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "draw_data.h"
#include "framework/draw/sprite_set.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

using namespace DrawTest;
using Draw::CSprite;
using Draw::CSpriteDef;
using Draw::CSpriteSet;

std::string Describe(const CSpriteDef& d)
{
    return "plane " + std::to_string(d.plane) + " rect " + std::to_string(d.left) + "," + std::to_string(d.top) + "," +
           std::to_string(d.right) + "," + std::to_string(d.bottom) + " offset " + std::to_string(d.offsetX) + "," +
           std::to_string(d.offsetY);
}

class SpriteSet : public ::testing::Test {
protected:
    void SetUp() override { UseDrawData(); }
    CSpriteSet set;
};

TEST_F(SpriteSet, ReadsEveryDefinitionInFileOrder)
{
    set.Load("data1/sprites.xml");
    const std::string expected[] = {
        "plane 0 rect 0,0,4,2 offset 1,-2",
        "plane 1 rect 0,0,2,2 offset 0,0",    // no offset element
        "plane 2 rect 0,0,2,2 offset -3,9",   // offsets beyond the rectangle kept
        "plane 3 rect 0,0,1,1 offset 0,0",    // "alphabet", not its prefix "alpha"
        "plane 0 rect 2,-1,9,1 offset 0,0",   // partly outside its plane, kept as written
        "plane 0 rect 3,2,1,0 offset 0,0",    // inverted, kept as written
    };
    ASSERT_EQ(set.GetSpriteDefs().size(), std::size(expected));
    for (int index = 0; index < static_cast<int>(std::size(expected)); ++index)
        EXPECT_EQ(Describe(set.GetSpriteDefs().at(index)), expected[index]) << "sprite " << index;
}

TEST_F(SpriteSet, NamesResolveToTheirFirstSprite)
{
    set.Load("data1/sprites.xml");
    EXPECT_EQ(set.FindSprite(Sjis("赤")), 0) << "the second sprite of that name is stored under 2 only";
    EXPECT_EQ(set.FindSprite(Sjis("カーソル")), 1);
    EXPECT_EQ(set.FindSprite(Sjis("逆さ")), 5);
    EXPECT_EQ(set.FindSprite(Sjis("無い")), -1);
    EXPECT_EQ(Describe(set.GetSpriteDefs().at(2)), "plane 2 rect 0,0,2,2 offset -3,9");
}

TEST_F(SpriteSet, SpritesCarryTheirLoadedPlaneSharedBetweenThem)
{
    set.Load("data1/sprites.xml");
    CSprite whole, clipped, rgba, yga, missing;
    set.GetSprite(whole, 0);
    set.GetSprite(clipped, 4);
    set.GetSprite(rgba, 1);
    set.GetSpriteByName(yga, Sjis("長い"));   // plane 3: a listed file that is not there
    set.GetSprite(missing, 3);

    ASSERT_TRUE(whole.plane);
    EXPECT_EQ(whole.plane, clipped.plane) << "one picture, loaded once";
    EXPECT_FALSE(whole.plane->HasAlpha());
    EXPECT_EQ(whole.plane->GetPixel(3, 1), KeyedPixels[1][3]);
    EXPECT_EQ(whole.offsetX, 1);
    EXPECT_EQ(whole.offsetY, -2);
    EXPECT_EQ(whole.GetWidth(), 4);
    EXPECT_EQ(whole.GetHeight(), 2);
    ASSERT_TRUE(rgba.plane);
    EXPECT_TRUE(rgba.plane->HasAlpha());
    EXPECT_EQ(rgba.plane->GetPixel(1, 0), RgbaPixels[0][1]);
    EXPECT_FALSE(missing.plane) << "an image that cannot be loaded gives an empty plane";
    EXPECT_EQ(missing.rect.right, 1);

    CSprite again;
    set.GetSprite(again, 0);
    EXPECT_EQ(again.plane, whole.plane) << "asked again, the kept plane";
}

TEST_F(SpriteSet, PictureNoSpriteHoldsIsFreedAndLoadedAgainWhenAsked)
{
    set.Load("data1/sprites.xml");
    std::weak_ptr<CFastPlane> first;
    {
        CSprite sprite;
        set.GetSprite(sprite, 0);
        first = sprite.plane.Shared();
    }
    EXPECT_TRUE(first.expired()) << "the set does not keep a picture no sprite holds";

    CSprite again;
    set.GetSprite(again, 0);
    ASSERT_TRUE(again.plane);
    EXPECT_EQ(again.plane->GetPixel(3, 1), KeyedPixels[1][3]);
}

TEST_F(SpriteSet, UnknownNameGivesTheDefaultSpriteStoredUnderMinusOne)
{
    set.Load("data1/sprites.xml");
    CSprite sprite;
    set.GetSprite(sprite, 0);
    set.GetSpriteByName(sprite, Sjis("無い"));
    EXPECT_FALSE(sprite.plane);
    EXPECT_EQ(sprite.GetWidth(), 0);
    EXPECT_EQ(sprite.GetHeight(), 0);
    EXPECT_EQ(sprite.offsetX, 0);
    EXPECT_EQ(sprite.offsetY, 0);
    ASSERT_EQ(set.GetSpriteDefs().count(-1), 1u) << "the lookup stored the default definition";
    EXPECT_EQ(Describe(set.GetSpriteDefs().at(-1)), "plane -1 rect 0,0,0,0 offset 0,0");
}

TEST_F(SpriteSet, PlaneValueRunningOnPastTheLongestNameStopsTheParse)
{
    set.Load("data1/sprites_stop.xml");
    EXPECT_EQ(set.GetSpriteDefs().size(), 1u);
    EXPECT_EQ(set.FindSprite(Sjis("前")), 0);
    EXPECT_EQ(set.FindSprite(Sjis("続き")), -1) << "a sprite that fails stores nothing, not even its name";
    EXPECT_EQ(set.FindSprite(Sjis("後")), -1);
}

TEST_F(SpriteSet, FileWithoutSpritesStillReadsTheImageList)
{
    set.Load("data1/sprites_empty.xml");
    EXPECT_TRUE(set.GetSpriteDefs().empty());
    set.SetSpriteDef({.plane = 2, .right = 1, .bottom = 1}, 7);
    CSprite sprite;
    set.GetSprite(sprite, 7);
    ASSERT_TRUE(sprite.plane);
    EXPECT_EQ(sprite.plane->GetPixel(0, 0), YgaPixels[0][0]) << "image 2 is the third accepted line";
}

TEST_F(SpriteSet, PlaneNamesCountBlankLinesWhileImagesDoNot)
{
    testing::internal::CaptureStderr();
    set.Load("data1/sprites_blank.xml");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "qln: data1/sprites_blank.xml has 3 plane names but 4 images\n")
        << "the counts disagree, which is said without QLN_LOG";
    ASSERT_EQ(set.GetSpriteDefs().count(0), 1u);
    EXPECT_EQ(set.GetSpriteDefs().at(0).plane, 1) << "\"keyed\" is on the second line of its file";
    CSprite sprite;
    set.GetSprite(sprite, 0);
    ASSERT_TRUE(sprite.plane);
    EXPECT_TRUE(sprite.plane->HasAlpha()) << "image 1 is rgba.png";
}

TEST_F(SpriteSet, SecondLoadRenumbersFromZeroAndKeepsOldNames)
{
    set.Load("data1/sprites.xml");
    set.Load("data1/sprites_blank.xml");
    EXPECT_EQ(Describe(set.GetSpriteDefs().at(0)), "plane 1 rect 0,0,2,2 offset 0,0");
    EXPECT_EQ(set.GetSpriteDefs().size(), 6u);
    EXPECT_EQ(set.FindSprite(Sjis("最初")), 0);
    EXPECT_EQ(set.FindSprite(Sjis("カーソル")), 1);
}

TEST_F(SpriteSet, ClearForgetsAllButTheSpritesAlreadyHandedOut)
{
    set.Load("data1/sprites.xml");
    CSprite kept;
    set.GetSprite(kept, 1);
    set.Clear();
    EXPECT_TRUE(set.GetSpriteDefs().empty());
    EXPECT_EQ(set.FindSprite(Sjis("カーソル")), -1);
    ASSERT_TRUE(kept.plane);
    EXPECT_EQ(kept.plane->GetPixel(0, 0), RgbaPixels[0][0]);
}

TEST_F(SpriteSet, MissingFilesLoadNothing)
{
    for (const char* file : {"data1/none.xml", "data1/planes.txt", ""}) {
        CSpriteSet empty;
        empty.Load(file);
        EXPECT_TRUE(empty.GetSpriteDefs().empty()) << file;
    }
}

} // namespace
} // namespace QLN
