// Kills a process in the middle of saving a real campaign, many times at
// random moments: every slot afterwards holds the old or the new save,
// never a damaged one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "framework/file/file_accessor.h"
#include "story/saves/save_file.h"
#include "tests/story/saves/save_data.h"
#include "tests/support/test_folder.h"

namespace QLN {
namespace {

using namespace SaveTest;

constexpr int Slot = 1;

// The campaign of a version: its money tells the versions apart, and the
// records grow and shrink with it so the file's length changes too.
CCampaign Version(int version)
{
    CCampaign campaign = SecondChapterCampaign();
    campaign.summary.money = version;
    campaign.progress[Limera].trainedAbilities.resize(version % 7, CIdValue(1, 1));
    return campaign;
}

// The money of the save on the disk; -1 when it does not load.
int SavedVersion(const CGameDatabase& database)
{
    CSaveSummary summary;
    return ReadSaveSummary(Slot, database, summary) == SaveReadResult::Loaded ? summary.money : -1;
}

TEST(SaveFileCrash, KilledWriterLeavesTheOldOrTheNewSave)
{
    Testing::CTestFolder folder;
    CFileAccessor::SetUserFolder(folder.Path().string());
    CGameDatabase database;
    FillDatabase(database);
    CCampaign first = Version(0);
    ASSERT_EQ(WriteSaveFile(first, Slot), WriteResult::Written);
    std::mt19937 random(2718);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int lastVersion = 0;
    for (int round = 1; round <= 30; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int version = round * 100000; version < round * 100000 + 10000; ++version) {
                CCampaign campaign = Version(version);
                WriteSaveFile(campaign, Slot);
            }
            _exit(0);
        }
        // Each round first sees one save land, then kills at a random moment
        // of the saves that follow it.
        bool replaced = false;
        for (int poll = 0; poll < 20000 && !replaced; ++poll) {
            replaced = SavedVersion(database) != lastVersion;
            if (!replaced) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ASSERT_TRUE(replaced) << "round " << round << ": the writer never saved";
        lastVersion = SavedVersion(database);
        ASSERT_NE(lastVersion, -1) << "round " << round << " left a damaged save";
    }
}

} // namespace
} // namespace QLN
