// Screen layout files over the draw_data fixtures: ids in file order across
// kinds, the records' sprite indices, faulty files, and the attach
// operations, including ids the layout does not define.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "draw_data.h"
#include "framework/draw/gui_library.h"
#include "framework/draw/number_node.h"
#include "framework/draw/sprite_node.h"

namespace QLN {
namespace {

using namespace DrawTest;
using GUI::CGuiAnime;
using GUI::CGuiGraphic;
using GUI::CGuiLibrary;

// Sprite indices in sprites.xml.
constexpr int Red = 0, Cursor = 1, Long = 3, Unknown = -1;

// Before each test, SetUp calls UseDrawData(), so the relative "data1/..." names the tests load
// resolve against the draw_data fixtures. Each test gets a fresh, empty library.
class GuiLibrary : public ::testing::Test {
protected:
    void SetUp() override { UseDrawData(); }

    // Returns the sprite indices of the graphic with that id. When FindGraphic gives null it
    // returns the one-entry vector {INT_MIN} instead, so an id the layout lacks fails EXPECT_EQ
    // with a printable value rather than dereferencing null. Real entries hold sprite indices or
    // Unknown (-1), never INT_MIN.
    std::vector<int> SpritesOf(int id) const
    {
        const CGuiGraphic* graphic = library.FindGraphic(id);
        return graphic ? graphic->sprites : std::vector<int>{INT_MIN};
    }

    // The fixture layout, its load's line on the standard output swallowed.
    void LoadQuietly()
    {
        ::testing::internal::CaptureStdout();
        // The capture is read back right after the load, ending it before any later capture in the
        // test. The CGuiParser line every load prints is discarded this way.
        GUI::LoadGuiFile(library, "data1/gui.xml");
        ::testing::internal::GetCapturedStdout();
    }

    // Placed where the attach put it, with a picture or none, of the width.
    static void ExpectAttached(const CSpriteNode& element, bool drawn, int width, const char* what)
    {
        // Width tells the two kinds of blank apart. A sprite whose picture failed to load has no
        // plane but keeps its rectangle's width of 1. An id with no sprite at all gives width 0.
        EXPECT_EQ(element.GetX(), AttachX) << what;
        EXPECT_EQ(element.GetY(), AttachY) << what;
        EXPECT_EQ(static_cast<bool>(element.GetSprite().plane), drawn) << what;
        EXPECT_EQ(element.GetSprite().GetWidth(), width) << what;
    }

    // These differ from the (1, 1) of the preliminary attach in the loops, so a matching position
    // proves the second attach moved the element.
    static constexpr int AttachX = 30;
    static constexpr int AttachY = 40;
    CGuiLibrary library;
};

// Ids run 0 to 5 in file order whatever the entry's kind, and id 6 is the first one past the end.
TEST_F(GuiLibrary, NumbersEntriesOfEveryKindInFileOrder)
{
    GUI::LoadGuiFile(library, "data1/gui.xml");
    EXPECT_EQ(SpritesOf(0), (std::vector<int>{Red})) << "graphic with a name";
    EXPECT_EQ(SpritesOf(1), (std::vector<int>{Cursor})) << "graphic without one";
    EXPECT_EQ(SpritesOf(2), (std::vector<int>{Red, Cursor, Long})) << "button";
    std::vector<int> digits;
    // The num's expected list is its four names repeated three times, twelve entries in all. The
    // fourth name is one its set lacks, so it reads as Unknown.
    for (int i = 0; i < 3; ++i) digits.insert(digits.end(), {Red, Cursor, Long, Unknown});
    EXPECT_EQ(SpritesOf(3), digits) << "num";

    // ASSERT_NE stops the test on a failed cast before anim->sprites is read. The changes list
    // runs alongside the frames' sprites.
    const auto* anime = dynamic_cast<const CGuiAnime*>(library.FindGraphic(4));
    ASSERT_NE(anime, nullptr);
    EXPECT_EQ(anime->sprites, (std::vector<int>{Long, Red, Cursor}));
    EXPECT_EQ(anime->changes, (std::vector<int>{5, -1, 0}));
    const auto* empty = dynamic_cast<const CGuiAnime*>(library.FindGraphic(5));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->sprites.empty());
    EXPECT_EQ(library.FindGraphic(6), nullptr);
    EXPECT_EQ(library.FindGraphic(-1), nullptr);
}

// The num's fourth digit names a sprite its set lacks: drawn blank, and
// said once for each element with the line it stands on. (The sprite set's
// own file has a rectangle turned inside out, told of under its name.)
TEST_F(GuiLibrary, ASpriteNameTheSetLacksIsSaidWithItsLine)
{
    ::testing::internal::CaptureStderr();
    GUI::LoadGuiFile(library, "data1/gui.xml");
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The same line is expected three times, once for each element that uses the missing name. The
    // substr starts at the first line about gui.xml, so the sprite set's own earlier complaint is
    // skipped.
    const std::string line = "qln: data1/gui.xml: line 7 names no sprite of its set: 無い\n";
    EXPECT_EQ(said.substr(said.find("qln: data1/gui.xml")), line + line + line);
}

TEST_F(GuiLibrary, EveryLoadSaysSoOnTheStandardOutput)
{
    ::testing::internal::CaptureStdout();
    // The second file does not exist, yet it still prints its CGuiParser line.
    GUI::LoadGuiFile(library, "data1/gui.xml");
    GUI::LoadGuiFile(library, "data1/none.xml");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "CGuiParser\nCGuiParser\n");
}

TEST_F(GuiLibrary, FaultyFilesKeepWhatCameBefore)
{
    ::testing::internal::CaptureStdout();
    // Each faulty file is loaded into its own library, so what one leaves behind cannot mask
    // another. Stdout stays captured across all three loads and is dropped after the last.
    CGuiLibrary noSpritedef;
    GUI::LoadGuiFile(noSpritedef, "data1/gui_no_spritedef.xml");
    EXPECT_EQ(noSpritedef.FindGraphic(0), nullptr) << "without spritedef nothing is read";

    CGuiLibrary unknownSource;
    GUI::LoadGuiFile(unknownSource, "data1/gui_unknown_src.xml");
    ASSERT_NE(unknownSource.FindGraphic(1), nullptr);
    EXPECT_EQ(unknownSource.FindGraphic(0)->sprites, (std::vector<int>{Unknown}));
    EXPECT_EQ(unknownSource.FindGraphic(1)->sprites, (std::vector<int>{Unknown, Unknown, Unknown}))
        << "an unknown sprite-definition id leaves every name unknown";

    GUI::LoadGuiFile(library, "data1/gui_short_button.xml");
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(SpritesOf(0), (std::vector<int>{Long}));
    // The button's missing third sprite reads as index 0.
    EXPECT_EQ(SpritesOf(1), (std::vector<int>{Cursor, Long, 0})) << "a two-sprite button keeps its id";
    EXPECT_EQ(library.FindGraphic(2), nullptr) << "the parse stopped at the short button";
}

TEST_F(GuiLibrary, AttachCopiesTheFirstSpriteAndPlacesTheElement)
{
    ::testing::internal::CaptureStdout();
    GUI::LoadGuiFile(library, "data1/gui.xml");
    ::testing::internal::GetCapturedStdout();
    const struct {
        const char* name;
        int id;
        bool drawn;
        int width;
    } cases[] = {
        {"graphic", 0, true, 4},
        {"button: the normal sprite", 2, true, 4},
        {"anime: the first frame's sprite, a picture that failed to load", 4, false, 1},
        {"anime without frames", 5, false, 0},
        {"undefined id", 99, false, 0},
    };
    // Each case first attaches the Cursor sprite. A case expecting no picture and width 0
    // therefore proves the attach cleared the earlier sprite instead of keeping it.
    for (const auto& c : cases) {
        CSpriteNode element;
        library.AttachSprite(element, Cursor, 1, 1);   // something to replace
        library.AttachSprite(element, c.id, AttachX, AttachY);
        ExpectAttached(element, c.drawn, c.width, c.name);
    }
}

// For id 2 (Red, Cursor, Long), index 1 gives Cursor (width 2) and index 2 gives Long, whose
// picture failed (no plane, width 1). Index 3 is past the end, so it falls back to the first
// sprite, Red (width 4).
TEST_F(GuiLibrary, AttachPictureTakesTheNamedSpriteOrTheFirst)
{
    LoadQuietly();
    const struct {
        const char* name;
        int id;
        size_t picture;
        bool drawn;
        int width;
    } cases[] = {
        {"button, second sprite: the cursor", 2, 1, true, 2},
        {"button, third sprite: one whose picture failed to load", 2, 2, false, 1},
        {"button, a sprite it lacks: its first, the red", 2, 3, true, 4},
        {"one-picture graphic, any picture: its only one", 0, 2, true, 4},
        {"undefined id", 99, 1, false, 0},
    };
    for (const auto& c : cases) {
        CSpriteNode element;
        library.AttachSprite(element, Cursor, 1, 1);   // something to replace
        library.AttachPicture(element, c.id, c.picture, AttachX, AttachY);
        ExpectAttached(element, c.drawn, c.width, c.name);
    }
}

TEST_F(GuiLibrary, AttachNumberSpritesFillsTheTwelveSlots)
{
    ::testing::internal::CaptureStdout();
    GUI::LoadGuiFile(library, "data1/gui.xml");
    ::testing::internal::GetCapturedStdout();
    CNumberNode number;
    // Id 3's twelve entries go into the twelve slots in order: slot 0 gets Red with offset 1, slot
    // 1 gets Cursor with width 2. The last entry is Unknown, and the test expects the plus slot to
    // carry no picture.
    library.AttachNumberSprites(number, 3, 5, 6);
    EXPECT_EQ(number.GetX(), 5);
    EXPECT_EQ(number.GetY(), 6);
    EXPECT_EQ(number.GetSprites()[0].offsetX, 1) << "digit 0 is the red sprite, offset 1";
    EXPECT_EQ(number.GetSprites()[1].GetWidth(), 2) << "digit 1 is the cursor";
    EXPECT_FALSE(number.GetSprites()[CNumberNode::PlusSlot].plane) << "an unknown sprite name";

    // A graphic with one sprite fills one slot; the others are emptied.
    library.AttachNumberSprites(number, 1, 0, 0);
    // Reattaching with one-sprite id 1 must clear all eleven slots id 3 filled before. Only slot 0
    // keeps a sprite, the Cursor (width 2).
    EXPECT_EQ(number.GetSprites()[0].GetWidth(), 2);
    for (int slot = 1; slot < CNumberNode::SlotCount; ++slot) {
        EXPECT_FALSE(number.GetSprites()[slot].plane) << slot;
        EXPECT_EQ(number.GetSprites()[slot].GetWidth(), 0) << slot;
    }
}

} // namespace
} // namespace QLN
