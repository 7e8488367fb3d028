// Name tables: first numbers win, unknown names give -1, and id files number
// every line, empty ones included.
#include <gtest/gtest.h>

#include "framework/file/file_accessor.h"
#include "framework/name_table.h"
#include "platform/text_codec.h"

namespace {

using QLN::CNameTable;

TEST(NameTable, KeepsTheFirstNumberOfAName)
{
    CNameTable table;
    table.Add("OK", 3);
    table.Add("OK", 7);
    EXPECT_EQ(table.Find("OK"), 3);
    EXPECT_EQ(table.Find("ok"), -1);
    EXPECT_EQ(table.Find("O"), -1);
}

// A repeated name is said with its line, since that line's number can
// never be found by name; empty lines only hold their numbers' places.
TEST(NameTable, IdFileNumbersEveryLine)
{
    QLN::CFileAccessor::SetBaseFolder(QLN_FIXTURES "/config");
    CNameTable table;
    testing::internal::CaptureStderr();
    table.LoadIdFile("names.txt"); // OK, (empty), CANCEL, OK, 決定
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "qln: names.txt: line 4 repeats a name the list already holds: OK\n");
    EXPECT_EQ(table.Find("OK"), 0);
    EXPECT_EQ(table.Find(""), 1);
    EXPECT_EQ(table.Find("CANCEL"), 2) << "the empty second line still counts";
    EXPECT_EQ(table.Find(QLN::Sjis("決定")), 4);
}

// A name the game asks for in its own words (the tune STATUS) and the table
// lacks is said the first time only, with the file the table came from, or
// as coming from no file; a name it holds says nothing.
TEST(NameTable, AnAskedNameTheTableLacksIsSaidOnceWithItsFile)
{
    QLN::CFileAccessor::SetBaseFolder(QLN_FIXTURES "/config");
    CNameTable loaded;
    testing::internal::CaptureStderr();
    loaded.LoadIdFile("names.txt");
    testing::internal::GetCapturedStderr();
    CNameTable unloaded;
    testing::internal::CaptureStderr();
    EXPECT_EQ(loaded.FindAsked("CANCEL", "sound"), 2);
    EXPECT_EQ(loaded.FindAsked("ASKED_TUNE", "tune"), -1);
    EXPECT_EQ(loaded.FindAsked("ASKED_TUNE", "tune"), -1);
    EXPECT_EQ(unloaded.FindAsked("ASKED_TUNE", "tune"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "qln: names.txt: has no tune ASKED_TUNE, which the game asks for\n"
              "qln: no file gave the tune ASKED_TUNE the game asks for\n");
}

TEST(NameTable, UnreadableIdFileLeavesTheTableAsItWas)
{
    QLN::CFileAccessor::SetBaseFolder(QLN_FIXTURES "/config");
    CNameTable table;
    table.Add("KEEP", 9);
    table.LoadIdFile("no_such_file.txt");
    EXPECT_EQ(table.Find("KEEP"), 9);
    EXPECT_EQ(table.Find(""), -1);
}

} // namespace
