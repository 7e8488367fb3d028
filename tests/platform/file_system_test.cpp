// The atomic write's housekeeping: temporary files that killed writes of the
// same file left behind are removed by the next write, and nothing else is.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/file_system.h"
#include "tests/support/test_folder.h"

namespace QLN {
namespace {

namespace fs = std::filesystem;

TEST(WriteFileAtomically, RemovesItsOwnTemporariesOlderThanTheProcess)
{
    struct Case {
        const char* name;
        bool old;    // made to look left behind by an earlier run
        bool kept;
    };
    const Case cases[] = {
        {".config.ini.a1B2c3", true, false},
        {".config.ini.Zz9Yy8", false, true},    // a writer that is still running
        {".config.ini.a1B2c", true, true},      // not six characters
        {".config.ini.a1B2c-", true, true},     // not mkstemp's characters
        {".other.ini.a1B2c3", true, true},      // another file's
        {"config.ini.a1B2c3", true, true},      // not hidden
    };
    Testing::CTestFolder folder;
    folder.Put("config.ini", "old");
    for (const Case& c : cases) {
        folder.Put(c.name, "partial");
        if (c.old) fs::last_write_time(folder / c.name, fs::last_write_time(folder / c.name) - std::chrono::hours(1));
    }
    ASSERT_EQ(FileSystem::WriteFileAtomically((folder / "config.ini").string(), "new", 3), FileSystem::WriteResult::Written);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(folder / c.name), c.kept) << c.name;
    EXPECT_EQ(fs::file_size(folder / "config.ini"), 3u);
}

} // namespace
} // namespace QLN
