#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/framework/sound/sound_test_world.h"

namespace QLN {
namespace {

TEST(SoundLists, EntriesCountAcceptedLinesAndNamesCountEveryLine)
{
    SoundTestWorld world;
    world.LoadLists("se_gap_id.txt");
    EXPECT_EQ(SeNames.Find("OK"), 0);
    EXPECT_EQ(SeNames.Find("CURE"), 2) << "the empty second line keeps its number";
    EXPECT_EQ(world.seList.GetEntry(1)->fileName, "se\\cure.wav") << "comment and empty lines are not entries";
    EXPECT_EQ(world.seList.GetEntry(SeNames.Find("CURE"))->fileName, "se\\missing.wav");
}

TEST(SoundLists, MusicNamesFillTheListTableAndBgmNames)
{
    SoundTestWorld world;
    world.LoadLists();
    EXPECT_EQ(world.bgmList->GetNames().Find("BATTLE"), 1);
    EXPECT_EQ(BgmNames.Find("BATTLE"), 1);
    EXPECT_EQ(BgmNames.Find("OK"), -1);
}

TEST(SoundLists, MissingFilesLeaveEmptyListsAndTables)
{
    SoundTestWorld world;
    LoadSeLists(world.seList, "no_such_list.txt", "no_such_names.txt");
    EXPECT_TRUE(world.seList.GetEntries().empty());
    EXPECT_EQ(SeNames.Find("OK"), -1);
    EXPECT_TRUE(world.seList.GetSound(0) == NullSound());
}

TEST(SoundLists, SaysWhenEntriesAndNamesDisagree)
{
    struct Case {
        const char* name;
        bool logging;
        const char* nameFile;
        std::string expected;
    };
    const Case cases[] = {
        {"counts differ", true, "se_gap_id.txt", "qln: se.txt has 3 entries but se_gap_id.txt has 4 names\n"},
        {"counts agree", true, "se_id.txt", ""},
        {"counts differ without QLN_LOG", false, "se_gap_id.txt",
         "qln: se.txt has 3 entries but se_gap_id.txt has 4 names\n"},
        {"unreadable name file, verbose", true, "no_such_id.txt", "qln: se.txt has 3 entries but no_such_id.txt has 0 names\n"},
        {"unreadable name file: only the verbose log names it", false, "no_such_id.txt", ""},
    };
    for (const Case& c : cases) {
        SoundTestWorld world;
        if (c.logging)
            setenv("QLN_LOG", "1", 1);
        else
            unsetenv("QLN_LOG");
        testing::internal::CaptureStderr();
        LoadSeLists(world.seList, "se.txt", c.nameFile);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << c.name;
        unsetenv("QLN_LOG");
    }
}

} // namespace
} // namespace QLN
