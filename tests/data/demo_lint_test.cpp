// The data lint: loads the shipped demo trees, loose and packed, with the
// game's own loaders and checks that every file parses to its end and every
// name a file or the code uses resolves. The game ignores parse results by
// design, so this is what catches broken data.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/file/image_loader.h"
#include "framework/file/list_loader.h"
#include "framework/name_table.h"
#include "framework/sound/bgm_list.h"
#include "framework/sound/sound_list_loader.h"
#include "framework/sound/sound_lists.h"
#include "platform/image_decoder.h"
#include "platform/sound.h"
#include "platform/text_codec.h"
#include "tests/data/demo_folders.h"
#include "tests/data/parse_stops.h"

namespace QLN {
namespace {

namespace fs = std::filesystem;

// Files the code itself asks for by keyword.
const char* const KeywordsTheCodeUses[] = {"GUI", "BGM", "BGM_ID", "SE", "SE_ID", "TITLE_GUI", "SCENARIO", "HERO_GUI"};
// Names the code plays or selects; the two level-up names both ship.
const char* const MusicTheCodeUses[] = {"TITLE", "STATUS"};
const char* const EffectsTheCodeUses[] = {"OK", "LVUP", "LV_UP"};

// Image lists and the plane-name files that number their entries; one key
// for both where the list names its own planes.
struct ImageListKeys {
    const char* list;
    const char* planes;
};
const ImageListKeys ImageLists[] = {
    {"SYSTEM_IMAGE", "SYSTEM_PLANE"}, {"TITLE_IMAGE", "TITLE_PLANE"}, {"ENDING_IMAGE", "ENDING_IMAGE"},
    {"HERO_IMAGE", "HERO_PLANE"}};

std::vector<std::string> Lines(const std::string& fileName)
{
    std::vector<std::string> lines;
    CFileAccessor file;
    if (file.Read(fileName) != ReadResult::Loaded) return lines;
    for (std::string line; file.ReadLine(line) == LineResult::Line;) lines.push_back(line);
    return lines;
}

std::vector<uint8_t> Bytes(const std::string& fileName)
{
    std::vector<uint8_t> bytes;
    CFileAccessor file;
    file.ReadAll(fileName, bytes);
    return bytes;
}

class DemoLint : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        const fs::path folder = DemoData::TreeFolder(GetParam());
        ASSERT_TRUE(fs::is_directory(folder)) << folder << " is missing: the build writes it (target demo)";
        CFileAccessor::SetBaseFolder(folder.string());
        EXPECT_EQ(DemoData::ParseStops([this] { LoadConfigFile(config_, ConfigXmlFileName); }), "");
    }

    std::string File(const std::string& keyword) const { return config_.GetFileName(keyword); }

    CConfigTable config_;
};

TEST_P(DemoLint, ConfigurationNamesEveryFileAndEachCanBeRead)
{
    for (const char* keyword : KeywordsTheCodeUses) EXPECT_NE(File(keyword), "") << keyword;
    ASSERT_FALSE(config_.files.empty());
    for (const auto& [number, fileName] : config_.files) {
        CFileAccessor file;
        EXPECT_EQ(file.Read(fileName), ReadResult::Loaded) << "keyword number " << number << ": " << fileName;
    }
}

// STATUS stays in the data for the status layout and names the hero layout;
// the game writes saves only into the user folder, so the data ship none.
TEST_P(DemoLint, StatusNamesTheHeroLayoutAndNoSavesShip)
{
    EXPECT_EQ(File("STATUS"), File("HERO_GUI"));
    for (const auto& entry : fs::recursive_directory_iterator(DemoData::TreeFolder(GetParam()))) {
        std::string name = entry.path().filename().string();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_FALSE(name.starts_with("savedata")) << entry.path();
    }
}

// A name file must agree line for line with its list, so neither may hold a
// blank or comment line.
void ExpectListAgreesWithNames(const std::string& listFile, const std::string& nameFile, const CListLoader& list)
{
    const std::vector<std::string> names = Lines(nameFile);
    EXPECT_EQ(names.size(), Lines(listFile).size()) << listFile << " has blank or comment lines";
    EXPECT_EQ(names.size(), list.GetEntries().size()) << listFile << " and " << nameFile;
    std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size()) << nameFile << " repeats a name";
    EXPECT_EQ(distinct.count(""), 0u) << nameFile << " has an empty line";
}

// Every entry of the list decodes into a real sound.
void ExpectEverySoundPlays(CSoundListLoader& list, CSoundFactory& device)
{
    list.SetSoundFactory(&device);
    for (const auto& [number, entry] : list.GetEntries())
        EXPECT_FALSE(list.GetSound(number) == NullSound()) << "entry " << number << ": " << entry.fileName;
}

std::unique_ptr<CSoundFactory> DummyAudio()
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return CreateMixerSoundDevice();
}

TEST_P(DemoLint, MusicListAgreesWithItsNamesAndEveryTunePlays)
{
    CBgmList music;
    BgmNames = CNameTable();
    EXPECT_EQ(DemoData::ParseStops([&] { LoadBgmLists(music, File("BGM"), File("BGM_ID")); }), "");
    ExpectListAgreesWithNames(File("BGM"), File("BGM_ID"), music);
    for (const char* name : MusicTheCodeUses) EXPECT_GE(music.GetNames().Find(name), 0) << name;
    const auto device = DummyAudio();
    ExpectEverySoundPlays(music, *device);
}

TEST_P(DemoLint, EffectListAgreesWithItsNamesAndEveryEffectPlays)
{
    CSoundEffectListLoader effects;
    SeNames = CNameTable();
    EXPECT_EQ(DemoData::ParseStops([&] { LoadSeLists(effects, File("SE"), File("SE_ID")); }), "");
    ExpectListAgreesWithNames(File("SE"), File("SE_ID"), effects);
    for (const char* name : EffectsTheCodeUses) EXPECT_GE(SeNames.Find(name), 0) << name;
    const auto device = DummyAudio();
    ExpectEverySoundPlays(effects, *device);
}

bool Decodes(const std::string& fileName)
{
    const std::vector<uint8_t> bytes = Bytes(fileName);
    CFastPlane picture;
    if (CImageLoader::LoadYga(fileName, bytes, picture) == YgaLoadResult::Loaded) return true;
    return DecodeImage(bytes.data(), bytes.size(), picture) && !picture.IsEmpty();
}

TEST_P(DemoLint, EveryImageListedDecodesAndPlaneNamesNumberTheList)
{
    for (const ImageListKeys& keys : ImageLists) {
        CListLoader list;
        ASSERT_EQ(list.SetListFile(File(keys.list)), ListResult::Read) << keys.list;
        EXPECT_FALSE(list.GetEntries().empty()) << keys.list;
        // Plane names count every line, the list only the accepted ones.
        EXPECT_EQ(Lines(File(keys.planes)).size(), list.GetEntries().size()) << keys.planes;
        for (const auto& [number, entry] : list.GetEntries()) EXPECT_TRUE(Decodes(entry.fileName)) << entry.fileName;
    }
}

TEST_P(DemoLint, TextFilesAreShiftJisWithCrLfAndNoNul)
{
    for (const auto& [number, fileName] : config_.files) {
        if (fileName.ends_with(".bmp") || fileName.ends_with(".yga")) continue;
        const std::vector<uint8_t> bytes = Bytes(fileName);
        const std::string text(bytes.begin(), bytes.end());
        EXPECT_EQ(text.find('\0'), std::string::npos) << fileName;
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
            ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << fileName << ": a line ends without CR LF";
        EXPECT_TRUE(text.ends_with("\r\n")) << fileName;
        EXPECT_EQ(ToUtf8(text).find("\xEF\xBF\xBD"), std::string::npos) << fileName << " is not Shift-JIS";
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, DemoLint, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

} // namespace
} // namespace QLN
