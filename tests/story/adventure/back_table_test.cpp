// The background list: entries numbered in file order, each list keeping
// its own ids, captions without blanks, unknown sprites and keywords, and
// the background window showing an entry or staying as it was.
#include <gtest/gtest.h>

#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "platform/text_codec.h"
#include "story/adventure/back_table.h"
#include "story/adventure/back_window.h"
#include "tests/story/story_world.h"
#include "tests/support/test_folder.h"

namespace QLN {
namespace {

// Two pictures, "ROOM" and "SEA", 4 and 6 pixels wide, on a plane whose
// image is missing: the tests look at the rectangles only.
constexpr const char* SpriteFile =
    "<?xml version=\"1.0\"?>\r\n<spritedef><planemap src=\"PLANES\"/><planeloader src=\"IMAGES\"/>\r\n"
    "<sprite name=\"ROOM\"><plane name=\"p\"/><rect left=\"0\" top=\"0\" right=\"4\" bottom=\"2\"/></sprite>\r\n"
    "<sprite name=\"SEA\"><plane name=\"p\"/><rect left=\"0\" top=\"0\" right=\"6\" bottom=\"2\"/></sprite>\r\n"
    "</spritedef>\r\n";

// A background list whose sprite file is named by a config keyword, followed by its entries.
std::string BackList(const std::string& spriteKeyword, const std::string& entries)
{
    return "<?xml version=\"1.0\"?>\r\n<back>\r\n<spritedef src=\"" + spriteKeyword + "\"/>\r\n" + entries
        + "</back>\r\n";
}

// One entry: its id, caption and sprite name.
std::string Entry(const std::string& id, const std::string& caption, const std::string& sprite)
{
    return "<backinfo id=\"" + id + "\" name=\"" + caption + "\">\r\n  <sprite name=\"" + sprite
        + "\"/>\r\n</backinfo>\r\n";
}

class BackTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_.Put("data1/config.xml", "<?xml version=\"1.0\"?>\r\n<config>\r\n"
                                        "<confinfo id=\"BACK_SPRITES\" src=\"data1/backs.xml\"/>\r\n"
                                        "<confinfo id=\"PLANES\" src=\"data1/planes.txt\"/>\r\n"
                                        "<confinfo id=\"IMAGES\" src=\"data1/images.txt\"/>\r\n</config>\r\n");
        folder_.Put("data1/planes.txt", "p\r\n");
        // The image list names a bitmap that is never written, so only sprite rectangles can be
        // checked.
        folder_.Put("data1/images.txt", "data1\\missing.bmp\r\n");
        folder_.Put("data1/backs.xml", SpriteFile);
        CFileAccessor::SetBaseFolder(folder_.Path().string());
        // The global config table is reset and reloaded, so the keywords resolve to this test's
        // files.
        ConfigTable = CConfigTable();
        LoadConfigFile(ConfigTable, ConfigXmlFileName);
    }

    // Writes the text to list.xml and loads it into a fresh table.
    CBackTable Load(const std::string& text)
    {
        folder_.Put("list.xml", text);
        CBackTable table;
        LoadBackFile(table, "list.xml");
        return table;
    }

    Testing::CTestFolder folder_;
};

TEST_F(BackTableTest, EntriesAreNumberedInFileOrder)
{
    // Loading adds ids to the global BackNames, so it is cleared first.
    BackNames = CNameTable();
    CBackTable table = Load(BackList("BACK_SPRITES", Entry("ROOM", "inn", "ROOM") + Entry("SEA", "sea", "SEA")
                                                         + Entry("GONE", "nothing", "NO_SUCH_SPRITE")));
    ASSERT_EQ(table.entries.size(), 3u);
    struct Case {
        const char* id;
        int number, sprite;
    };
    // GONE still gets number 2 in file order, but its sprite is -1 because the sprite file has no
    // NO_SUCH_SPRITE.
    for (const Case& c : {Case{"ROOM", 0, 0}, Case{"SEA", 1, 1}, Case{"GONE", 2, -1}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(table.FindEntry(c.id), c.number);
        EXPECT_EQ(BackNames.Find(c.id), c.number);
        EXPECT_EQ(table.entries[c.number].sprite, c.sprite);
    }
}

TEST_F(BackTableTest, EachListKeepsItsOwnNumbersForASharedId)
{
    BackNames = CNameTable();
    CBackTable first = Load(BackList("BACK_SPRITES", Entry("ROOM", "a", "ROOM") + Entry("SEA", "b", "SEA")));
    CBackTable second = Load(BackList("BACK_SPRITES", Entry("SEA", "c", "SEA")));
    EXPECT_EQ(first.FindEntry("SEA"), 1);
    EXPECT_EQ(second.FindEntry("SEA"), 0);
    // BackNames keeps SEA at 1 from the first list, while the second table numbers it 0.
    EXPECT_EQ(BackNames.Find("SEA"), 1);   // the first list's number stays
}

TEST_F(BackTableTest, CaptionDropsBlanksButKeepsTheFullWidthSpace)
{
    // The half-width blanks are dropped and the full-width space between the words stays.
    CBackTable table = Load(BackList("BACK_SPRITES", Entry("ROOM", Sjis("夜 の　海 "), "ROOM")));
    EXPECT_EQ(table.entries[0].caption, Sjis("夜の　海"));
}

TEST_F(BackTableTest, UnreadableListsLeaveNothingToShow)
{
    StoryTest::StoryWorld world;
    // The base folder is set again after the world is built, so list files resolve in this test's
    // folder.
    CFileAccessor::SetBaseFolder(folder_.Path().string());
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"missing file", ""},
        {"unknown sprite keyword", BackList("NO_KEYWORD", Entry("ROOM", "a", "ROOM"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBackTable table;
        // The missing-file case writes nothing and loads missing.xml.
        if (!c.text.empty()) folder_.Put("list.xml", c.text);
        LoadBackFile(table, c.text.empty() ? "missing.xml" : "list.xml");
        CAdvBackWindow window;
        window.OnInit(world.context);
        window.ShowBack(table, 0);
        // Asking for entry 0 of an empty table leaves the picture 0 pixels wide.
        EXPECT_EQ(window.GetPicture().GetSprite().GetWidth(), 0);
    }
}

TEST_F(BackTableTest, WindowShowsAnEntryAndIgnoresNumbersItCannotShow)
{
    StoryTest::StoryWorld world;
    CFileAccessor::SetBaseFolder(folder_.Path().string());
    CBackTable table = Load(BackList("BACK_SPRITES", Entry("SEA", Sjis("夜の海"), "SEA") + Entry("X", "x", "NONE")));
    CAdvBackWindow window;
    window.OnInit(world.context);
    EXPECT_TRUE(window.IsVisible());
    window.ShowBack(table, 0);
    // -1, 1 (entry X, whose sprite is unknown) and 7 (past the end) are all ignored, so SEA stays
    // shown.
    for (int unshowable : {-1, 1, 7}) window.ShowBack(table, unshowable);
    EXPECT_EQ(window.GetPicture().GetSprite().GetWidth(), 6);
    EXPECT_EQ(window.GetCaption().GetTextPlane().GetFont().GetText(), Sjis("夜の海"));
    // The caption stands at (500, 9) in white, 0xFFFFFF.
    EXPECT_EQ(window.GetCaption().GetX(), 500);
    EXPECT_EQ(window.GetCaption().GetY(), 9);
    EXPECT_EQ(window.GetCaption().GetTextPlane().GetFont().GetColor(), 0xFFFFFFu);
}

} // namespace
} // namespace QLN
