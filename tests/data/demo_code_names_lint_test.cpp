// The lint of what the code asks of the data: reads the game's own sources,
// gathers every keyword, clip, sound, tune and system graphic number they
// name, and checks that each demo tree, loose and packed, holds it. The game
// treats a missing name as "nothing to show" (a banner that never plays, a
// silent cue, a filler picture), so only this catches the gap.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/movie/symbol_library.h"
#include "framework/name_table.h"
#include "tests/data/demo_files.h"
#include "tests/data/demo_folders.h"
#include "tests/data/parse_stops.h"

namespace QLN {
namespace {

namespace fs = std::filesystem;

// The folders of the game's code, below the source root.
const char* const CodeFolders[] = {"framework", "database", "tactics", "battle", "stages", "story", "app"};

// Names the code asks for that no demo path reaches, each with its reason.
const std::map<std::string, const char*> Unreachable = {};

fs::path SourceRoot() { return fs::path(QLN_FIXTURES).parent_path().parent_path(); }

struct SourceFile {
    std::string path;   // relative to the source root
    std::string text;
};

std::vector<SourceFile> ReadCode()
{
    std::vector<SourceFile> files;
    for (const char* folder : CodeFolders)
        for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            files.push_back({fs::relative(entry.path(), SourceRoot()).string(), text.str()});
        }
    return files;
}

// A name the code asks for and where it asks.
using Asked = std::map<std::string, std::string>;

void Gather(Asked& asked, const SourceFile& file, const std::regex& pattern)
{
    for (auto match = std::sregex_iterator(file.text.begin(), file.text.end(), pattern); match != std::sregex_iterator();
         ++match)
        asked.emplace((*match)[1], file.path);
}

// The string literals of the name tables (`XNames = {"A", "B"}`) of a file
// that makes clips of the map's effects.
void GatherTables(Asked& asked, const SourceFile& file)
{
    static const std::regex table(R"re(\w+Names\s*=\s*\{([^}]*)\})re");
    static const std::regex literal("\"([A-Z0-9_]+)\"");
    if (file.text.find("GetEffects()") == std::string::npos) return;
    for (auto match = std::sregex_iterator(file.text.begin(), file.text.end(), table); match != std::sregex_iterator();
         ++match) {
        const std::string values = (*match)[1];
        for (auto value = std::sregex_iterator(values.begin(), values.end(), literal); value != std::sregex_iterator();
             ++value)
            asked.emplace((*value)[1], file.path);
    }
}

struct CodeNames {
    Asked keywords;     // data files by configuration keyword
    Asked mapClips;     // clips of the map's effects
    Asked stageClips;   // clips of a stage's own effects
    Asked sounds;       // sound effects by name
    Asked tunes;        // music by name
    std::map<int, std::string> graphics;   // system layout graphics by number
};

void GatherGraphics(CodeNames& names, const SourceFile& file)
{
    // A literal number handed to the calls that attach a system graphic, and
    // the constants that name one.
    static const std::regex attached(R"re(\b(?:AttachSprite|AttachNumberSprites|Sprite)\(\s*[^,()]+,\s*(\d+)\s*,)re");
    static const std::regex constant(R"re(constexpr int \w*(?:Graphic|Digits)\w* = (\d+);)re");
    Asked numbers;
    Gather(numbers, file, attached);
    Gather(numbers, file, constant);
    for (const auto& [number, path] : numbers) names.graphics.emplace(std::stoi(number), path);
}

CodeNames GatherCodeNames()
{
    CodeNames names;
    for (const SourceFile& file : ReadCode()) {
        Gather(names.keywords, file, std::regex(R"re(GetFileName\("([A-Z0-9_]+)"\))re"));
        Gather(names.mapClips, file, std::regex(R"re(CreateEffectClip\([^;]*\bGetEffects\(\),\s*"([A-Z0-9_]+)"\))re"));
        Gather(names.stageClips, file,
               std::regex(R"re(CreateEffectClip\([^;]*GetStageProgram\(\)\.GetEffects\(\),\s*"([A-Z0-9_]+)"\))re"));
        GatherTables(names.mapClips, file);
        Gather(names.sounds, file, std::regex(R"re(constexpr const char\* \w*Sound = "([A-Z0-9_]+)")re"));
        Gather(names.sounds, file, std::regex(R"re(\b(?:PlayOnce|IsPlaying)\("([A-Z0-9_]+)"\))re"));
        Gather(names.tunes, file, std::regex(R"re(SelectByName\("([A-Z0-9_]+)")re"));
        if (!file.path.starts_with("framework")) GatherGraphics(names, file);
    }
    // A stage clip counts among the map's when the stage files hold it.
    for (const auto& [name, path] : names.stageClips) names.mapClips.erase(name);
    return names;
}

const CodeNames& Names()
{
    static const CodeNames names = GatherCodeNames();
    return names;
}

bool Reachable(const std::string& name) { return !Unreachable.contains(name); }

class DemoCodeNamesLint : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        const fs::path folder = DemoData::TreeFolder(GetParam());
        ASSERT_TRUE(fs::is_directory(folder)) << folder << " is missing: the build writes it (target demo)";
        CFileAccessor::SetBaseFolder(folder.string());
        // The symbol files name their sprite files through the game's own table.
        ConfigTable = CConfigTable();
        ASSERT_EQ(DemoData::ParseStops([] { LoadConfigFile(ConfigTable, ConfigXmlFileName); }), "");
        SeNames = CNameTable();
        SeNames.LoadIdFile(ConfigTable.GetFileName("SE_ID"));
    }

    std::string File(const std::string& keyword) const { return ConfigTable.GetFileName(keyword); }

    // Every clip the symbol files of these keywords hold, by name.
    std::set<std::string> ClipsOf(const std::vector<std::string>& keywords) const
    {
        std::set<std::string> clips;
        for (const std::string& keyword : keywords) {
            CSymbolLibrary library;
            EXPECT_EQ(DemoData::ParseStops([&] { LoadSymbolFile(library, File(keyword)); }), "") << keyword;
            for (const std::string& name : DemoData::AttributeValues(File(keyword), "movieclip", "name"))
                if (library.GetNames().Find(name) >= 0) clips.insert(name);
        }
        return clips;
    }

    // The keywords of the stages' own effect files.
    std::vector<std::string> StageEffectKeywords() const
    {
        std::vector<std::string> keywords;
        for (const auto& [number, fileName] : ConfigTable.files) {
            const std::string keyword = ConfigTable.keywords.FindName(number);
            if (keyword.starts_with("EFF_") && !keyword.ends_with("_SPRITE") && !keyword.ends_with("_IMAGE"))
                keywords.push_back(keyword);
        }
        return keywords;
    }

};

TEST_P(DemoCodeNamesLint, TheSourcesAreFound)
{
    // Guards the gathering itself: each kind finds the names it was made for.
    EXPECT_TRUE(Names().keywords.contains("MAP_EFFECT"));
    EXPECT_TRUE(Names().mapClips.contains("PLAYER_PHASE"));
    EXPECT_TRUE(Names().mapClips.contains("BOM"));
    EXPECT_TRUE(Names().stageClips.contains("TRAP"));
    EXPECT_TRUE(Names().sounds.contains("LVUP"));
    EXPECT_TRUE(Names().tunes.contains("STATUS"));
    EXPECT_TRUE(Names().graphics.contains(274));
}

TEST_P(DemoCodeNamesLint, EveryKeywordTheCodeAsksNamesAFile)
{
    for (const auto& [keyword, where] : Names().keywords)
        if (Reachable(keyword)) EXPECT_NE(File(keyword), "") << keyword << " (asked in " << where << ")";
}

TEST_P(DemoCodeNamesLint, EveryClipTheCodeAsksIsInItsEffects)
{
    const std::set<std::string> mapClips = ClipsOf({"MAP_EFFECT"});
    for (const auto& [clip, where] : Names().mapClips)
        if (Reachable(clip)) EXPECT_TRUE(mapClips.contains(clip)) << clip << " (asked in " << where << ")";
    const std::set<std::string> stageClips = ClipsOf(StageEffectKeywords());
    for (const auto& [clip, where] : Names().stageClips)
        if (Reachable(clip)) EXPECT_TRUE(stageClips.contains(clip)) << clip << " (asked in " << where << ")";
}

TEST_P(DemoCodeNamesLint, EverySoundAndTuneTheCodeAsksIsListed)
{
    for (const auto& [sound, where] : Names().sounds)
        if (Reachable(sound)) EXPECT_GE(SeNames.Find(sound), 0) << sound << " (asked in " << where << ")";
    CNameTable tunes;
    tunes.LoadIdFile(File("BGM_ID"));
    for (const auto& [tune, where] : Names().tunes)
        if (Reachable(tune)) EXPECT_GE(tunes.Find(tune), 0) << tune << " (asked in " << where << ")";
}

// The layout writes a filler, which shows its own number, for every id
// without a picture of its own; the code must not reach one.
TEST_P(DemoCodeNamesLint, EverySystemGraphicTheCodeAttachesIsDrawn)
{
    std::map<int, std::string> graphics;   // by the id that starts each name
    for (const std::string& name : DemoData::AttributeValues(File("GUI"), "[a-z]+", "name"))
        if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) graphics.emplace(std::stoi(name), name);
    ASSERT_FALSE(graphics.empty());
    for (const auto& [number, where] : Names().graphics) {
        if (!Reachable(std::to_string(number))) continue;
        ASSERT_TRUE(graphics.contains(number)) << number << " (asked in " << where << ")";
        EXPECT_FALSE(graphics[number].ends_with(" filler")) << "graphic " << number << " is a filler (asked in " << where << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, DemoCodeNamesLint, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

} // namespace
} // namespace QLN
