// config.ini: the exact bytes, clamped volumes, the first run, and damaged
// files that must give the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
    void SetUp() override { QLN::CFileAccessor::SetUserFolder(folder.Path().string()); }

    void WriteFile(const std::string& bytes) const
    {
        std::ofstream(folder / QLN::ConfigFileName, std::ios::binary) << bytes;
    }
    std::string ReadFile() const
    {
        std::ifstream in(folder / QLN::ConfigFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    QLN::Testing::CTestFolder folder;
};

TEST_F(SettingsFile, DefaultsWithoutIdsAreTwentyThreeBytes)
{
    CSettings settings;
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadFile(), DefaultBytes);
}

TEST_F(SettingsFile, IdsLoadAsASetAndSaveAscending)
{
    std::string bytes = DefaultBytes;
    bytes.replace(19, 4, std::string("\x02\0\0\0" "\x05\0\0\0" "\x02\0\0\0", 12)); // N = 2: 5, 2
    WriteFile(bytes);
    CSettings settings;
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.recordedIds, (std::set<int>{2, 5}));

    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadFile().substr(19), std::string("\x02\0\0\0" "\x02\0\0\0" "\x05\0\0\0", 12));
}

TEST_F(SettingsFile, DamagedFilesGiveTheDefaults)
{
    struct Case {
        const char* damage;
        std::string bytes;
    };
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
    bytes.replace(9, 8, std::string("\x96\0\0\0" "\xFB\xFF\xFF\xFF", 8)); // 150 and -5
    WriteFile(bytes);
    CSettings settings;
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.musicVolume, 100);
    EXPECT_EQ(settings.soundEffectVolume, 0);
}

TEST_F(SettingsFile, FirstRunWritesDefaultsAndStartsFullScreen)
{
    CSettings settings;
    settings.LoadAtStart();
    EXPECT_EQ(ReadFile(), DefaultBytes) << "the defaults are written before they are read";
    EXPECT_TRUE(settings.fullScreen);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadFile()[4], '\x01') << "the file saved at exit records full screen";
}

TEST_F(SettingsFile, LaterStartsKeepTheStoredDisplayMode)
{
    WriteFile(DefaultBytes); // windowed, as F4 never changes the stored flag
    CSettings settings;
    settings.LoadAtStart();
    EXPECT_FALSE(settings.fullScreen);
}

TEST(Settings, PercentBecomesHundredthsOfDecibel)
{
    const std::pair<int, int> cases[] = {{0, -10000}, {50, -5000}, {75, -2500}, {100, 0}, {150, 0}, {-5, -10000}, {1, -9900}};
    for (const auto& [percent, hundredths] : cases)
        EXPECT_EQ(CSettings::PercentToHundredthsOfDecibel(percent), hundredths) << percent;
}

TEST(Settings, ApplySendsClampedVolumesAndTheGridSwitch)
{
    struct Target : QLN::ISettingsTarget {
        void SetMusicVolume(int value) override { music = value; }
        void SetSoundEffectVolume(int value) override { soundEffect = value; }
        void SetGridShown(bool shown) override { grid = shown; }
        int music = 1, soundEffect = 1;
        bool grid = false;
    } target;
    CSettings settings;
    settings.musicVolume = 75;
    settings.soundEffectVolume = 250;
    settings.showGrid = true;
    settings.Apply(target);
    EXPECT_EQ(target.music, -2500);
    EXPECT_EQ(target.soundEffect, 0);
    EXPECT_TRUE(target.grid);
}

} // namespace
