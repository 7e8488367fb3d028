// config.ini: the exact bytes, clamped volumes, the first run, and damaged
// files that must give the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>

#include "framework/file/file_accessor.h"
#include "framework/settings.h"
#include "tests/support/test_folder.h"

namespace {

using QLN::CSettings;
namespace fs = std::filesystem;

// The defaults as stored: reserved 0, windowed, 32 bits, 100 %, 100 %, frame
// skip on, grid off, no ids.
const std::string DefaultBytes("\0\0\0\0" "\0" "\x20\0\0\0" "\x64\0\0\0" "\x64\0\0\0" "\x01" "\0" "\0\0\0\0", 23);

class SettingsFile : public testing::Test {
protected:
    // Runs before the test body, so every CSettings made in the test loads and saves config.ini
    // inside this folder.
    void SetUp() override { QLN::CFileAccessor::SetUserFolder(folder.Path().string()); }

    void WriteFile(const std::string& bytes) const
    {
        // Binary mode writes the embedded zero bytes unchanged. The temporary stream is closed at
        // the end of the statement, so the file is complete before Load reads it.
        std::ofstream(folder / QLN::ConfigFileName, std::ios::binary) << bytes;
    }
    std::string ReadFile() const
    {
        std::ifstream in(folder / QLN::ConfigFileName, std::ios::binary);
        // Reads every byte. If there is no file, the stream fails and the result is an empty
        // string.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    QLN::Testing::CTestFolder folder;
};

// The 23 bytes are the 19 bytes of fields plus a four-byte id count of zero, with no ids after it.
TEST_F(SettingsFile, DefaultsWithoutIdsAreTwentyThreeBytes)
{
    CSettings settings;
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadFile(), DefaultBytes);
}

TEST_F(SettingsFile, IdsLoadAsASetAndSaveAscending)
{
    std::string bytes = DefaultBytes;
    // From the stored layout: 4 reserved bytes, a 1-byte display flag, 4 bytes of bits, two 4-byte
    // volumes at 9 to 16, and two flag bytes at 17 and 18. So the id count starts at offset 19 and
    // the ids follow it.
    bytes.replace(19, 4, std::string("\x02\0\0\0" "\x05\0\0\0" "\x02\0\0\0", 12)); // N = 2: 5, 2
    WriteFile(bytes);
    CSettings settings;
    ASSERT_TRUE(settings.Load());
    // The ids were stored in the order 5, 2, but the set compares by value, so order does not
    // matter here.
    EXPECT_EQ(settings.recordedIds, (std::set<int>{2, 5}));

    ASSERT_TRUE(settings.Save());
    // The save writes count 2 and then the ids ascending, 2 before 5, whatever order the file
    // held.
    EXPECT_EQ(ReadFile().substr(19), std::string("\x02\0\0\0" "\x02\0\0\0" "\x05\0\0\0", 12));
}

TEST_F(SettingsFile, DamagedFilesGiveTheDefaults)
{
    struct Case {
        const char* damage;
        std::string bytes;
    };
    // Damage covered: cut short inside the fixed fields, counts far too large or negative, a count
    // of 2 with only one id after it, and no bytes at all.
    const Case cases[] = {
        {"truncated to 10 bytes", DefaultBytes.substr(0, 10)},
        {"huge count", DefaultBytes.substr(0, 19) + std::string("\xFF\xFF\xFF\x7F", 4)},
        {"negative count", DefaultBytes.substr(0, 19) + std::string("\xFF\xFF\xFF\xFF", 4)},
        {"count beyond the ids", DefaultBytes.substr(0, 19) + std::string("\x02\0\0\0" "\x07\0\0\0", 8)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        WriteFile(c.bytes);
        CSettings settings;
        // Fields are set away from the defaults first, so the checks show that a failed Load reset
        // them rather than leaving them alone.
        settings.musicVolume = 40;
        settings.recordedIds = {1};
        EXPECT_FALSE(settings.Load()) << c.damage;
        EXPECT_EQ(settings.musicVolume, 100) << c.damage;
        EXPECT_TRUE(settings.recordedIds.empty()) << c.damage;
    }
}

TEST_F(SettingsFile, VolumesOutsidePercentAreClampedOnLoad)
{
    std::string bytes = DefaultBytes;
    // The music volume sits at offset 9 and the sound-effect volume at 13. Load clamps each into 0
    // to 100, so 150 becomes 100 and -5 becomes 0.
    bytes.replace(9, 8, std::string("\x96\0\0\0" "\xFB\xFF\xFF\xFF", 8)); // 150 and -5
    WriteFile(bytes);
    CSettings settings;
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.musicVolume, 100);
    EXPECT_EQ(settings.soundEffectVolume, 0);
}

// The folder starts empty, so LoadAtStart finds no file and this is the first run.
TEST_F(SettingsFile, FirstRunWritesDefaultsAndStartsFullScreen)
{
    CSettings settings;
    settings.LoadAtStart();
    EXPECT_EQ(ReadFile(), DefaultBytes) << "the defaults are written before they are read";
    EXPECT_TRUE(settings.fullScreen);
    ASSERT_TRUE(settings.Save());
    // Offset 4 is the display flag after the four reserved bytes. After a first run, the file
    // saved at exit has it set.
    EXPECT_EQ(ReadFile()[4], '\x01') << "the file saved at exit records full screen";
}

TEST_F(SettingsFile, LaterStartsKeepTheStoredDisplayMode)
{
    WriteFile(DefaultBytes); // windowed, as F4 never changes the stored flag
    CSettings settings;
    // The file exists, so the stored windowed flag wins over the first-run full-screen choice.
    settings.LoadAtStart();
    EXPECT_FALSE(settings.fullScreen);
}

// Every file and folder below `root`, with the files' bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root)
{
    // Keys are paths relative to root, so two snapshots of the same folder compare equal. Folders
    // get a marker instead of bytes, so a folder that appears or vanishes also changes the map.
    std::map<std::string, std::string> tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        std::ifstream in(entry.path(), std::ios::binary);
        tree[fs::relative(entry.path(), root).string()] =
            entry.is_directory() ? "<folder>" : std::string(std::istreambuf_iterator<char>(in), {});
    }
    return tree;
}

// True when the folder's permission bits keep this process from writing into
// it (not so for root).
bool PermissionsStopWrites(const fs::path& folder)
{
    // The probe file is removed again after a successful write. This runs before the snapshot is
    // taken, so it leaves no trace there.
    const fs::path probe = folder / "probe";
    if (std::ofstream(probe)) {
        fs::remove(probe);
        return false;
    }
    return true;
}

// The cases fail for root too, except the read-only folder, which is left out
// where permission bits do not stop writes.
TEST(SettingsUnwritable, FailedSaveSaysWhereAndWhyAndChangesNothing)
{
    // Only the file's own name is this long. The case expects Save to fail with File name too long
    // while the old file of this name stays unchanged.
    const std::string longName(250, 'c');   // its temporary name is too long
    struct Case {
        const char* what;
        std::function<void(const QLN::Testing::CTestFolder&)> prepare;
        std::string userFolder;   // below the test folder
        std::string name;
        std::string reason;
    };
    // In each case, prepare damages the folder, userFolder is where the file accessor points, name
    // is the file Save is asked for, and reason is the system error text expected at the end of
    // the message.
    const Case cases[] = {
        {"user folder runs through a file", [](const auto& folder) { folder.Put("file", "not a folder"); },
         "file/quelmarin", QLN::ConfigFileName, "Not a directory"},
        {"a folder in the file's place", [](const auto& folder) { folder.Put("user/config.ini/kept", "inside"); }, "user",
         QLN::ConfigFileName, "Is a directory"},
        {"no room for the temporary's name", [&](const auto& folder) { folder.Put("user/" + longName, "old"); }, "user",
         longName, "File name too long"},
        {"read-only folder",
         [](const auto& folder) {
             folder.Put("user/config.ini", "old");
             // Removing owner write on the user folder keeps new files from being created there,
             // and keeps the old config.ini from being replaced.
             fs::permissions(folder / "user", fs::perms::owner_write, fs::perm_options::remove);
         },
         "user", QLN::ConfigFileName, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLN::Testing::CTestFolder folder;
        c.prepare(folder);
        const fs::path user = folder / c.userFolder;
        // When permissions do not stop writes (as for root), Save would succeed, so this case is
        // skipped.
        if (c.reason == "Permission denied" && !PermissionsStopWrites(user)) continue;
        QLN::CFileAccessor::SetUserFolder(user.string());
        // The snapshot is taken after prepare. Any file or folder Save leaves behind, and any
        // change to the old file, then shows in the comparison below.
        const auto before = Snapshot(folder.Path());

        // Standard error is captured so the whole message can be compared: program name, file
        // name, folder with a trailing slash, then the reason.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(CSettings().Save(c.name));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "quelmarin: cannot save " + c.name + " in " + user.string() + "/: " + c.reason + "\n");
        EXPECT_EQ(Snapshot(folder.Path()), before) << "the old file stays and nothing is left behind";
        // Owner permissions are given back, because entries cannot be removed from a folder
        // without write permission on it.
        if (fs::is_directory(user)) fs::permissions(user, fs::perms::owner_all, fs::perm_options::add);
    }
}

TEST(Settings, PercentBecomesHundredthsOfDecibel)
{
    // Inside 0 to 100 the value is percent * 100 - 10000, so 50 gives -5000 and 1 gives -9900.
    // Values outside are clamped first: 150 is treated as 100 and gives 0, and -5 is treated as 0
    // and gives -10000.
    const std::pair<int, int> cases[] = {{0, -10000}, {50, -5000}, {75, -2500}, {100, 0}, {150, 0}, {-5, -10000}, {1, -9900}};
    for (const auto& [percent, hundredths] : cases)
        EXPECT_EQ(CSettings::PercentToHundredthsOfDecibel(percent), hundredths) << percent;
}

TEST(Settings, ApplySendsClampedVolumesAndTheGridSwitch)
{
    // Each call stores the last value it received. The start values differ from the expected ones,
    // so a call that never arrives shows up in the checks.
    struct Target : QLN::ISettingsTarget {
        void SetMusicVolume(int value) override { music = value; }
        void SetSoundEffectVolume(int value) override { soundEffect = value; }
        void SetGridShown(bool shown) override { grid = shown; }
        int music = 1, soundEffect = 1;
        bool grid = false;
    } target;
    CSettings settings;
    settings.musicVolume = 75;
    // 250 is clamped to 100 before conversion, which is why the sound-effect target expects 0.
    settings.soundEffectVolume = 250;
    settings.showGrid = true;
    settings.Apply(target);
    // 75 becomes 75 * 100 - 10000 = -2500.
    EXPECT_EQ(target.music, -2500);
    EXPECT_EQ(target.soundEffect, 0);
    EXPECT_TRUE(target.grid);
}

} // namespace
