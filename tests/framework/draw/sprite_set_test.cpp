// Sprite-definition files over the draw_data fixtures: definitions, names,
// the plane-name keyword table, the image list and what a faulty file keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "draw_data.h"
#include "framework/draw/sprite_set.h"
#include "framework/file/file_accessor.h"
#include "platform/text_codec.h"
#include "tests/support/test_folder.h"

namespace QLN {
namespace {

using namespace DrawTest;
using Draw::CSprite;
using Draw::CSpriteDef;
using Draw::CSpriteSet;

// Flattens a definition into one line of text, so a whole definition compares in a single
// EXPECT_EQ and a mismatch shows every field at once. Plane, the four edges and the two offsets
// come in a fixed order, and the expected strings below must follow it.
std::string Describe(const CSpriteDef& d)
{
    return "plane " + std::to_string(d.plane) + " rect " + std::to_string(d.left) + "," + std::to_string(d.top) + "," +
           std::to_string(d.right) + "," + std::to_string(d.bottom) + " offset " + std::to_string(d.offsetX) + "," +
           std::to_string(d.offsetY);
}

// Each test gets a new, empty set, and SetUp runs before the test body, so the draw_data tree is
// in place before the first Load.
class SpriteSet : public ::testing::Test {
protected:
    void SetUp() override { UseDrawData(); }
    CSpriteSet set;
};

// Keys run from 0 in the order the sprites appear in the file. Values are stored as written:
// offsets, edges outside the plane and inverted edges are neither clipped nor reordered.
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
    // An ASSERT here means a short map stops the test before at(index) would throw for a missing
    // key.
    ASSERT_EQ(set.GetSpriteDefs().size(), std::size(expected));
    // The map is keyed by int (key -1 appears later), so the index is cast rather than compared as
    // size_t.
    for (int index = 0; index < static_cast<int>(std::size(expected)); ++index)
        EXPECT_EQ(Describe(set.GetSpriteDefs().at(index)), expected[index]) << "sprite " << index;
}

// FindSprite gives the lowest index that carries the name, or -1 when no sprite carries it.
TEST_F(SpriteSet, NamesResolveToTheirFirstSprite)
{
    set.Load("data1/sprites.xml");
    // Sprites 0 and 2 share a name in the fixture. The name resolves to 0, while sprite 2 still
    // holds its own definition, as the last line checks.
    EXPECT_EQ(set.FindSprite(Sjis("赤")), 0) << "the second sprite of that name is stored under 2 only";
    EXPECT_EQ(set.FindSprite(Sjis("カーソル")), 1);
    EXPECT_EQ(set.FindSprite(Sjis("逆さ")), 5);
    EXPECT_EQ(set.FindSprite(Sjis("無い")), -1);
    EXPECT_EQ(Describe(set.GetSpriteDefs().at(2)), "plane 2 rect 0,0,2,2 offset -3,9");
}

TEST_F(SpriteSet, SpritesCarryTheirLoadedPlaneSharedBetweenThem)
{
    set.Load("data1/sprites.xml");
    // Each sprite here exercises a different case: whole and clipped are both on plane 0, rgba is
    // on plane 1, and yga and missing are on plane 3, whose image cannot be loaded.
    CSprite whole, clipped, rgba, yga, missing;
    set.GetSprite(whole, 0);
    set.GetSprite(clipped, 4);
    set.GetSprite(rgba, 1);
    set.GetSpriteByName(yga, Sjis("長い"));   // plane 3: a listed file that is not there
    set.GetSprite(missing, 3);

    ASSERT_TRUE(whole.plane);
    // Sprites 0 and 4 are both on plane 0, as the expected lines of the first test show. Equal
    // plane pointers mean one picture serves both.
    EXPECT_EQ(whole.plane, clipped.plane) << "one picture, loaded once";
    EXPECT_FALSE(whole.plane->HasAlpha());
    // GetPixel takes x then y, while the fixture table is indexed row first, so (3, 1) is
    // KeyedPixels[1][3].
    EXPECT_EQ(whole.plane->GetPixel(3, 1), KeyedPixels[1][3]);
    EXPECT_EQ(whole.offsetX, 1);
    EXPECT_EQ(whole.offsetY, -2);
    // Width 4 and height 2 match sprite 0's rect 0,0,4,2.
    EXPECT_EQ(whole.GetWidth(), 4);
    EXPECT_EQ(whole.GetHeight(), 2);
    ASSERT_TRUE(rgba.plane);
    EXPECT_TRUE(rgba.plane->HasAlpha());
    EXPECT_EQ(rgba.plane->GetPixel(1, 0), RgbaPixels[0][1]);
    // A sprite whose image fails still keeps its rectangle: sprite 3's rect 0,0,1,1 gives right 1.
    EXPECT_FALSE(missing.plane) << "an image that cannot be loaded gives an empty plane";
    EXPECT_EQ(missing.rect.right, 1);

    // whole still holds plane 0, so a second request returns the same picture object rather than
    // loading the file again.
    CSprite again;
    set.GetSprite(again, 0);
    EXPECT_EQ(again.plane, whole.plane) << "asked again, the kept plane";
}

// The set shares a picture only while some sprite holds it. Once the last holder goes, the next
// request reads the image file anew.
TEST_F(SpriteSet, PictureNoSpriteHoldsIsFreedAndLoadedAgainWhenAsked)
{
    set.Load("data1/sprites.xml");
    // A weak_ptr watches the picture without keeping it alive, so expired() tells whether anything
    // else still owns it.
    std::weak_ptr<CFastPlane> first;
    {
        CSprite sprite;
        set.GetSprite(sprite, 0);
        first = sprite.plane.Shared();
    }
    EXPECT_TRUE(first.expired()) << "the set does not keep a picture no sprite holds";

    // The picture is loaded again and its pixels match the fixture, so a freed picture costs only
    // a reload.
    CSprite again;
    set.GetSprite(again, 0);
    ASSERT_TRUE(again.plane);
    EXPECT_EQ(again.plane->GetPixel(3, 1), KeyedPixels[1][3]);
}

// The name the game asked for is said once, with the set's file.
TEST_F(SpriteSet, UnknownNameGivesTheDefaultSpriteStoredUnderMinusOne)
{
    // An unknown name both fills the sprite with an empty default and adds a definition under key
    // -1.
    set.Load("data1/sprites.xml");
    CSprite sprite;
    // The sprite is first filled from sprite 0, so the checks below prove the unknown-name call
    // overwrote the plane, size and offsets rather than leaving them.
    set.GetSprite(sprite, 0);
    // Both calls are captured together. The single expected line shows that the second request for
    // the same name prints nothing.
    testing::internal::CaptureStderr();
    set.GetSpriteByName(sprite, Sjis("無い"));
    set.GetSpriteByName(sprite, Sjis("無い"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "qln: data1/sprites.xml: has no sprite 無い, which the game asks for\n");
    EXPECT_FALSE(sprite.plane);
    EXPECT_EQ(sprite.GetWidth(), 0);
    EXPECT_EQ(sprite.GetHeight(), 0);
    EXPECT_EQ(sprite.offsetX, 0);
    EXPECT_EQ(sprite.offsetY, 0);
    // Key -1 is new beside the file's keys 0 to 5, so after an unknown name the map is one entry
    // larger.
    ASSERT_EQ(set.GetSpriteDefs().count(-1), 1u) << "the lookup stored the default definition";
    EXPECT_EQ(Describe(set.GetSpriteDefs().at(-1)), "plane -1 rect 0,0,0,0 offset 0,0");
}

// The sprite before the bad plane value is kept. The failing sprite and every sprite after it are
// dropped.
TEST_F(SpriteSet, PlaneValueRunningOnPastTheLongestNameStopsTheParse)
{
    set.Load("data1/sprites_stop.xml");
    EXPECT_EQ(set.GetSpriteDefs().size(), 1u);
    EXPECT_EQ(set.FindSprite(Sjis("前")), 0);
    EXPECT_EQ(set.FindSprite(Sjis("続き")), -1) << "a sprite that fails stores nothing, not even its name";
    EXPECT_EQ(set.FindSprite(Sjis("後")), -1);
}

// A file with no sprite elements still loads its image list, so a definition added later can name
// plane 2.
TEST_F(SpriteSet, FileWithoutSpritesStillReadsTheImageList)
{
    set.Load("data1/sprites_empty.xml");
    EXPECT_TRUE(set.GetSpriteDefs().empty());
    // Fields left out of the designated initializer take their defaults, giving rect 0,0,1,1 on
    // plane 2, stored under key 7, which the file never used.
    set.SetSpriteDef({.plane = 2, .right = 1, .bottom = 1}, 7);
    CSprite sprite;
    set.GetSprite(sprite, 7);
    ASSERT_TRUE(sprite.plane);
    EXPECT_EQ(sprite.plane->GetPixel(0, 0), YgaPixels[0][0]) << "image 2 is the third accepted line";
}

// In the plane-name file, blank lines take a position; in the image list they are skipped. The
// disagreement is printed once and the load goes on.
TEST_F(SpriteSet, PlaneNamesCountBlankLinesWhileImagesDoNot)
{
    testing::internal::CaptureStderr();
    set.Load("data1/sprites_blank.xml");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "qln: data1/sprites_blank.xml has 3 plane names but 4 images\n")
        << "the counts disagree, which is said without QLN_LOG";
    // The ASSERT keeps at(0) from throwing when the key is missing.
    ASSERT_EQ(set.GetSpriteDefs().count(0), 1u);
    EXPECT_EQ(set.GetSpriteDefs().at(0).plane, 1) << "\"keyed\" is on the second line of its file";
    CSprite sprite;
    set.GetSprite(sprite, 0);
    ASSERT_TRUE(sprite.plane);
    EXPECT_TRUE(sprite.plane->HasAlpha()) << "image 1 is rgba.png";
}

// A plane-name file whose lines no sprite can name, and sprites whose
// rectangle or offset no picture can hold, each said once with its line.
TEST(SpriteSetDamage, UnusableLinesAndValuesAreSaidWithTheirLine)
{
    // The config file maps the ids PLANES and IMAGES to two text files, and every sprite file
    // below refers to those ids.
    const Testing::CTestFolder folder;
    folder.Put("data1/config.xml", "<?xml version=\"1.0\"?>\r\n<config>\r\n"
                                   "<confinfo id=\"PLANES\" src=\"data1/planes.txt\"/>\r\n"
                                   "<confinfo id=\"IMAGES\" src=\"data1/images.txt\"/>\r\n</config>\r\n");
    folder.Put("data1/images.txt", "data1\\a.bmp\r\ndata1\\b.bmp\r\ndata1\\c.bmp\r\n");
    // The base folder has to point at the new folder before LoadConfigFile reads it. ConfigTable
    // is rebuilt so entries from earlier tests do not remain.
    CFileAccessor::SetBaseFolder(folder.Path().string());
    ConfigTable = CConfigTable();
    LoadConfigFile(ConfigTable, ConfigXmlFileName);
    const std::string head = "<?xml version=\"1.0\"?>\r\n<spritedef><planemap src=\"PLANES\"/><planeloader src=\"IMAGES\"/>\r\n";
    const auto sprite = [](const std::string& name, const std::string& plane, const std::string& rect,
                           const std::string& offset = "") {
        return "<sprite name=\"" + name + "\"><plane name=\"" + plane + "\"/><rect " + rect + "/>" + offset + "</sprite>\r\n";
    };
    // Left -1 and right 16384 are the accepted ends of the range. The cases with 16385 and -2 fall
    // just outside them and stop the parse.
    const std::string whole = "left=\"-1\" top=\"0\" right=\"16384\" bottom=\"2\"";
    struct Case {
        const char* what;
        std::string planes;
        std::string sprites; // after a valid first sprite "ok" on plane "a"
        // defs counts the definitions kept, "ok" included. said is the exact stderr text, empty
        // when nothing is printed.
        size_t defs;
        std::string said;
    };
    // A repeated or NUL-holding plane name is reported but leaves "ok" loaded (1 definition). A
    // rectangle out of range or an offset of INT_MIN stops the parse (1 definition). Inside-out
    // and upside-down rectangles are kept but reported (2 definitions). Right and bottom of -1
    // pass silently even with left 5 and top 7. Offsets of ±16384 are accepted. The NUL case gives
    // the string length 11 explicitly so the NUL byte stays inside it.
    const Case cases[] = {
        {"valid at the range's ends", "a\r\nb\r\nc\r\n", sprite("far", "b", whole, "<offset x=\"-16384\" y=\"16384\"/>"), 2,
         ""},
        {"a plane name given twice", "a\r\nb\r\na\r\n", "", 1,
         "qln: data1/planes.txt: line 3 repeats an earlier plane name: no sprite can name it\n"},
        {"a NUL byte in a name", std::string("a\r\nb\0x\r\nc\r\n", 11), "", 1,
         "qln: data1/planes.txt: line 2 holds a NUL byte: no sprite can name it\n"},
        {"a rectangle past a picture's side", "a\r\nb\r\nc\r\n",
         sprite("wide", "b", "left=\"0\" top=\"0\" right=\"16385\" bottom=\"2\""), 1,
         "qln: data1/sprites.xml: parse stopped at byte 250 (line 4)\n"},
        {"an edge below -1", "a\r\nb\r\nc\r\n", sprite("low", "b", "left=\"-2\" top=\"0\" right=\"1\" bottom=\"2\""), 1,
         "qln: data1/sprites.xml: parse stopped at byte 231 (line 4)\n"},
        {"a rectangle turned inside out", "a\r\nb\r\nc\r\n",
         sprite("back", "b", "left=\"3\" top=\"0\" right=\"1\" bottom=\"2\""), 2,
         "qln: data1/sprites.xml: line 4 has a rectangle turned inside out\n"},
        {"a rectangle upside down", "a\r\nb\r\nc\r\n",
         sprite("flat", "b", "left=\"0\" top=\"2\" right=\"1\" bottom=\"1\""), 2,
         "qln: data1/sprites.xml: line 4 has a rectangle turned inside out\n"},
        {"a far edge at the picture's own", "a\r\nb\r\nc\r\n",
         sprite("rest", "b", "left=\"5\" top=\"7\" right=\"-1\" bottom=\"-1\""), 2, ""},
        {"an offset of INT_MIN", "a\r\nb\r\nc\r\n",
         sprite("off", "b", whole, "<offset x=\"-2147483648\" y=\"0\"/>"), 1,
         "qln: data1/sprites.xml: parse stopped at byte 280 (line 4)\n"},
    };
    // Each case rewrites both files and uses a new set, so nothing carries over between cases.
    // Only the config table, read once, is shared.
    for (const Case& c : cases) {
        folder.Put("data1/planes.txt", c.planes);
        folder.Put("data1/sprites.xml", head + sprite("ok", "a", whole) + c.sprites + "</spritedef>\r\n");
        CSpriteSet set;
        testing::internal::CaptureStderr();
        set.Load("data1/sprites.xml");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.what;
        EXPECT_EQ(set.GetSpriteDefs().size(), c.defs) << c.what;
    }
}

// The second file's definitions overwrite keys from 0 upward. The map still holds the first file's
// six keys, and names bound by the first load still resolve.
TEST_F(SpriteSet, SecondLoadRenumbersFromZeroAndKeepsOldNames)
{
    set.Load("data1/sprites.xml");
    set.Load("data1/sprites_blank.xml");
    // Key 0 now holds the second file's first sprite, plane 1, the same definition the blank-lines
    // test reads.
    EXPECT_EQ(Describe(set.GetSpriteDefs().at(0)), "plane 1 rect 0,0,2,2 offset 0,0");
    EXPECT_EQ(set.GetSpriteDefs().size(), 6u);
    EXPECT_EQ(set.FindSprite(Sjis("最初")), 0);
    EXPECT_EQ(set.FindSprite(Sjis("カーソル")), 1);
}

// Clear drops every definition and name, but a picture already held by a sprite lives on.
TEST_F(SpriteSet, ClearForgetsAllButTheSpritesAlreadyHandedOut)
{
    set.Load("data1/sprites.xml");
    CSprite kept;
    set.GetSprite(kept, 1);
    set.Clear();
    EXPECT_TRUE(set.GetSpriteDefs().empty());
    EXPECT_EQ(set.FindSprite(Sjis("カーソル")), -1);
    ASSERT_TRUE(kept.plane);
    // The kept sprite can still read pixels after Clear, so the picture's life follows its
    // holders, not the set's tables.
    EXPECT_EQ(kept.plane->GetPixel(0, 0), RgbaPixels[0][0]);
}

TEST_F(SpriteSet, MissingFilesLoadNothing)
{
    // Each name, including the empty one, gets a new set, and none of them yields a definition.
    for (const char* file : {"data1/none.xml", "data1/planes.txt", ""}) {
        CSpriteSet empty;
        empty.Load(file);
        EXPECT_TRUE(empty.GetSpriteDefs().empty()) << file;
    }
}

} // namespace
} // namespace QLN
