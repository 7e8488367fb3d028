#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// The one lock file the game made in `folder`; empty when there is none.
fs::path LockFileIn(const fs::path& folder)
{
    fs::path found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".lock") found = entry.path();
    return found;
}

// A process that runs the game twice (a benchmark) asks again while it holds
// the lock; only another process is a second copy.
TEST(SingleInstance, TheHolderMayAskAgainWhileAnotherProcessIsStillRefused)
{
    const QLN::Testing::CTestFolder folder;
    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);

    EXPECT_TRUE(QLN::CheckSingleInstance());
    EXPECT_TRUE(QLN::CheckSingleInstance());

    const fs::path lock = LockFileIn(folder.Path());
    ASSERT_FALSE(lock.empty()) << "no lock file in " << folder.Path();
    // flock(1) asks for the same lock from a process of its own.
    const int otherCopy = std::system(("flock --nonblock --conflict-exit-code 7 '" + lock.string() + "' true").c_str());
    ASSERT_TRUE(WIFEXITED(otherCopy));
    EXPECT_EQ(WEXITSTATUS(otherCopy), 7) << "another process took the lock the game holds";
    unsetenv("XDG_RUNTIME_DIR");
}

// The copy that holds the lock listens beside it; a second copy's request
// reaches it once, and a process without the lock has nothing to take.
TEST(SingleInstance, TheHolderTakesASecondCopysRequestToComeForward)
{
    const QLN::Testing::CTestFolder folder;
    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
    EXPECT_FALSE(QLN::AskRunningCopyToComeForward()) << "no copy runs yet";
    EXPECT_FALSE(QLN::TakeComeForwardRequest());

    ASSERT_TRUE(QLN::CheckSingleInstance());
    EXPECT_FALSE(QLN::TakeComeForwardRequest());
    ASSERT_TRUE(QLN::AskRunningCopyToComeForward());
    EXPECT_TRUE(QLN::TakeComeForwardRequest());
    EXPECT_FALSE(QLN::TakeComeForwardRequest());
    unsetenv("XDG_RUNTIME_DIR");
}

} // namespace
