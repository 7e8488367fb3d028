#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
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

// Without a runtime folder the lock and the socket go to a folder of the
// user's own in the temp folder, made for no one else to enter. A folder of
// that name that others may enter, or a link in its place, is another
// user's trap: nothing is made there.
TEST(SingleInstance, WithoutARuntimeFolderTheLockSitsInAFolderOfTheUsersOwn)
{
    const QLN::Testing::CTestFolder folder;
    const std::string ownName = "quelmarin-" + std::to_string(getuid());
    struct Case {
        const char* what;
        std::function<void(const fs::path& own, const fs::path& elsewhere)> prepare;
        bool used;
    };
    const Case cases[] = {
        {"no folder yet", [](const fs::path&, const fs::path&) {}, true},
        {"a folder others may enter",
         [](const fs::path& own, const fs::path&) {
             fs::create_directory(own);
             fs::permissions(own, fs::perms::all);
         },
         false},
        {"a link to another folder",
         [](const fs::path& own, const fs::path& elsewhere) { fs::create_directory_symlink(elsewhere, own); }, false},
    };
    unsetenv("XDG_RUNTIME_DIR");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const fs::path temporary = folder.Path() / test.what;
        const fs::path elsewhere = folder.Path() / (std::string(test.what) + " elsewhere");
        fs::create_directories(temporary);
        fs::create_directories(elsewhere);
        const fs::path own = temporary / ownName;
        test.prepare(own, elsewhere);
        setenv("TMPDIR", temporary.c_str(), 1);

        EXPECT_TRUE(QLN::CheckSingleInstance()) << "the game runs either way";
        EXPECT_EQ(QLN::AskRunningCopyToComeForward(), test.used);
        EXPECT_EQ(QLN::TakeComeForwardRequest(), test.used);
        if (test.used) {
            EXPECT_EQ(fs::status(own).permissions(), fs::perms::owner_all);
            EXPECT_FALSE(LockFileIn(own).empty()) << "no lock file in " << own;
        } else {
            EXPECT_TRUE(fs::is_empty(elsewhere)) << "something was made through the link";
            if (!fs::is_symlink(own)) EXPECT_TRUE(fs::is_empty(own)) << "something was made in the open folder";
        }
    }
    unsetenv("TMPDIR");
}

} // namespace
