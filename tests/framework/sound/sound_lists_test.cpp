/*
 * These tests load the fixture sound-list and name files, through SoundTestWorld or directly with
 * LoadSeLists. They check how names and entries are numbered, and that music names fill both the
 * list's table and BgmNames. They also check how a load counter limits the sounds a list keeps,
 * what missing files leave behind, and the stderr message when entry and name counts differ.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/framework/sound/sound_test_world.h"

namespace QLN {
namespace {

// Names are numbered by line, counting an empty line. Entries count only accepted lines. So CURE
// is name 2, cure.wav is entry 1, and entry 2 is the missing file.
TEST(SoundLists, EntriesCountAcceptedLinesAndNamesCountEveryLine)
{
    SoundTestWorld world;
    world.LoadLists("se_gap_id.txt");
    EXPECT_EQ(SeNames.Find("OK"), 0);
    EXPECT_EQ(SeNames.Find("CURE"), 2) << "the empty second line keeps its number";
    EXPECT_EQ(world.seList.GetEntry(1)->fileName, "se\\cure.wav") << "comment and empty lines are not entries";
    EXPECT_EQ(world.seList.GetEntry(SeNames.Find("CURE"))->fileName, "se\\missing.wav");
}

// Loading music lists fills the list's own name table and the global BgmNames. Sound-effect names
// never appear there.
TEST(SoundLists, MusicNamesFillTheListTableAndBgmNames)
{
    SoundTestWorld world;
    world.LoadLists();
    EXPECT_EQ(world.bgmList->GetNames().Find("BATTLE"), 1);
    EXPECT_EQ(BgmNames.Find("BATTLE"), 1);
    EXPECT_EQ(BgmNames.Find("OK"), -1);
}

// Sounds 0 and 1 are made, then sound 2 (a missing file, kept as the null
// sound): the list still holds the sounds it kept and makes the others anew.
// The kept ones are asked for first: asking for a released one loads it.
TEST(SoundLists, ALoadCounterKeepsThatManySoundsButNeverOneThatPlays)
{
    struct Case {
        const char* name;
        int limit;
        bool firstPlays;
        std::vector<int> kept;
        std::vector<int> released;
    };
    // With a limit of 2, making sound 2 puts three sounds over the limit, so the oldest goes. If
    // the oldest is playing, sound 1 goes instead. With a limit of 1, making each sound releases
    // the one made before it.
    const Case cases[] = {
        {"the game's counter has no limit", INT_MAX, false, {0, 1}, {}},
        {"the oldest goes first", 2, false, {1}, {0}},
        {"a playing sound stays, the next oldest goes", 2, true, {0}, {1}},
        {"one slot: each sound made lets the one before go", 1, false, {}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundTestWorld world;
        world.LoadLists();
        // The counter is set before any sound is made, so it counts every GetSound below.
        world.seList.SetLoadCounter(CLoadCounter(c.limit));
        // The first two sounds are held here, so later pointer comparisons show whether GetSound
        // returns the same object or a new one.
        const CSmartPointer<CSoundInterface> made[] = {world.seList.GetSound(0), world.seList.GetSound(1)};
        if (c.firstPlays) made[0]->Play();
        // Making the third sound is what can push the list past its limit.
        world.seList.GetSound(2);
        for (int number : c.kept) EXPECT_EQ(world.seList.GetSound(number).get(), made[number].get()) << number;
        for (int number : c.released) EXPECT_NE(world.seList.GetSound(number).get(), made[number].get()) << number;
        EXPECT_EQ(made[0]->IsPlay(), c.firstPlays) << "a kept sound was stopped";
    }
}

// Missing files leave no entries and no names, and any number gives the null sound.
TEST(SoundLists, MissingFilesLeaveEmptyListsAndTables)
{
    SoundTestWorld world;
    LoadSeLists(world.seList, "no_such_list.txt", "no_such_names.txt");
    EXPECT_TRUE(world.seList.GetEntries().empty());
    EXPECT_EQ(SeNames.Find("OK"), -1);
    EXPECT_TRUE(world.seList.GetSound(0) == NullSound());
}

// The mismatch message goes to stderr whether or not QLN_LOG is set. A name file that cannot be
// read, and so gives 0 names, is reported only when QLN_LOG is set.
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
        // setenv and unsetenv are POSIX calls; the variable is read during LoadSeLists below.
        if (c.logging)
            setenv("QLN_LOG", "1", 1);
        else
            unsetenv("QLN_LOG");
        testing::internal::CaptureStderr();
        LoadSeLists(world.seList, "se.txt", c.nameFile);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << c.name;
        // The variable is cleared after each case, so later cases and tests do not inherit it.
        unsetenv("QLN_LOG");
    }
}

} // namespace
} // namespace QLN
