/*
 * Checks UserFolderFor, which picks the data folder from XDG_DATA_HOME and HOME: an absolute
 * XDG_DATA_HOME wins, else an absolute HOME gets .local/share appended, and with neither the
 * result is empty.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>

namespace QLN {
namespace {

struct UserFolderCase {
    const char* xdgDataHome;   // null: unset
    const char* home;
    const char* folder;        // empty: none, the game must refuse to start
};

TEST(UserFolder, FollowsTheXdgRuleAndNeverFallsBackToTheRootOrACurrentFolder)
{
    // Trailing slashes are not doubled, an empty or relative XDG_DATA_HOME counts as unset, and a
    // relative HOME counts as none.
    const UserFolderCase cases[] = {
        {"/data", "/home/a", "/data/quelmarin/"},
        {"/data/", "/home/a", "/data/quelmarin/"},
        {nullptr, "/home/a", "/home/a/.local/share/quelmarin/"},
        {"", "/home/a", "/home/a/.local/share/quelmarin/"},
        {"relative", "/home/a/", "/home/a/.local/share/quelmarin/"},
        {"/data", nullptr, "/data/quelmarin/"},
        {nullptr, nullptr, ""},
        {"", "", ""},
        {"relative", "also/relative", ""},
    };
    for (const UserFolderCase& test : cases) {
        EXPECT_EQ(UserFolderFor(test.xdgDataHome, test.home), test.folder)
            << "XDG_DATA_HOME=" << (test.xdgDataHome ? test.xdgDataHome : "(unset)")
            << " HOME=" << (test.home ? test.home : "(unset)");
    }
}

} // namespace
} // namespace QLN
