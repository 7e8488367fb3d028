// Kills a process in the middle of saving, many times at random moments, and
// checks that the save on the disk is always one whole version or another.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "framework/file/serializer.h"
#include "root_folder.h"

namespace QLN {
namespace {

constexpr const char* kSaveName = "savedata\\slot.sav";

uint8_t PatternByte(int version, int index) { return static_cast<uint8_t>(version * 31 + index); }

// A version number, a length that varies with it, then bytes derived from both.
void SaveVersion(int version)
{
    CSerializer serializer;
    int length = 20000 + (version % 5) * 5000;
    serializer.SerializeInt(version);
    serializer.SerializeInt(length);
    std::vector<uint8_t> payload(length);
    for (int index = 0; index < length; ++index) payload[index] = PatternByte(version, index);
    serializer.GetBuffer().insert(serializer.GetBuffer().end(), payload.begin(), payload.end());
    serializer.Save(kSaveName);
}

// The version the file holds whole, or -1 when it is damaged.
int WholeVersion(const std::vector<uint8_t>& file)
{
    CSerializer serializer;
    serializer.GetBuffer() = file;
    serializer.SetStoring(false);
    int version = -1, length = -1;
    serializer.SerializeInt(version);
    serializer.SerializeInt(length);
    if (serializer.Failed() || length < 0 || file.size() != 8 + static_cast<size_t>(length)) return -1;
    for (int index = 0; index < length; ++index) {
        if (file[8 + index] != PatternByte(version, index)) return -1;
    }
    return version;
}

// Waits until the writer has replaced `version`; false when it never does.
bool WaitForNewVersion(const TestFiles::CRootFolder& folder, int version)
{
    for (int poll = 0; poll < 20000; ++poll) {
        int current = WholeVersion(folder.Get("savedata/slot.sav"));
        if (current != version) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(SaveCrash, KilledWriterLeavesTheOldOrTheNewSave)
{
    TestFiles::CRootFolder folder;
    SaveVersion(0);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, 5000);
    int lastVersion = 0;
    for (int round = 1; round <= 40; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int version = round * 100000; version < round * 100000 + 10000; ++version) SaveVersion(version);
            _exit(0);
        }
        // Each round first sees one save land, then kills at a random moment
        // of the saves that follow it.
        const bool replaced = WaitForNewVersion(folder, lastVersion);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ASSERT_TRUE(replaced) << "round " << round << ": the writer never saved";

        lastVersion = WholeVersion(folder.Get("savedata/slot.sav"));
        ASSERT_NE(lastVersion, -1) << "round " << round << " left a damaged save";
    }
}

} // namespace
} // namespace QLN
