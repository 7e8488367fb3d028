// The campaign log of the executable: a new game through the recorded first
// battle into the intermission and a save, then a second session loading
// that save from the title. The CRC-32 values tie the lines to the bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framework/campaign_log.h"
#include "tests/app/first_battle_recording.h"
#include "tests/app/game_command.h"
#include "tests/support/test_folder.h"

namespace {

using QLN::Testing::AfterBattle;

namespace fs = std::filesystem;

// One line: its frame, what happened, the plain words and the key=value words.
struct LogLine {
    int frame = 0;
    std::string what;
    std::vector<std::string> words;
    std::map<std::string, std::string> values;
};

std::vector<LogLine> ReadLog(const fs::path& file)
{
    std::vector<LogLine> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        std::istringstream words(text);
        LogLine& line = lines.emplace_back();
        words >> line.frame >> line.what;
        for (std::string word; words >> word;) {
            const size_t equals = word.find('=');
            if (equals == std::string::npos) line.words.push_back(word);
            else line.values[word.substr(0, equals)] = word.substr(equals + 1);
        }
    }
    return lines;
}

std::string FileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string FileCrc(const fs::path& file)
{
    const std::string text = FileText(file);
    return QLN::CrcValue({reinterpret_cast<const uint8_t*>(text.data()), text.size()}).substr(4);
}

std::vector<std::string> Kinds(const std::vector<LogLine>& lines)
{
    std::vector<std::string> kinds;
    for (const LogLine& line : lines) kinds.push_back(line.what);
    return kinds;
}

class CampaignLog : public ::testing::Test {
protected:
    fs::path Path(const std::string& name) const { return folder_ / name; }

    // Runs the game on `input` with the campaign log; its lines.
    std::vector<LogLine> Play(const std::string& input, const std::string& arguments)
    {
        std::ofstream(Path("input.txt"), std::ios::binary) << input;
        const std::string command = QLN::Testing::GameCommand(
            folder_.Path(), "",
            "--headless --draw-every 0 --user-dir " + Path("user").string() + " --input " + Path("input.txt").string() +
                " --campaign-log " + Path("campaign.txt").string() + " " + arguments);
        EXPECT_EQ(QLN::Testing::ExitCodeOf(std::system(command.c_str())), 0) << command;
        return ReadLog(Path("campaign.txt"));
    }

    QLN::Testing::CTestFolder folder_;
};

// The recorded battle, Ctrl through the adventure after it, then "データ"
// and the empty slot 3, which saves at once.
const std::string NewGameToASave = QLN::Testing::FirstBattleInput() + AfterBattle(2) + " press ctrl\n" +
                                   AfterBattle(145) + " mouse 470 355\n" + AfterBattle(146) + " tap left\n" +
                                   AfterBattle(165) + " mouse 100 140\n" + AfterBattle(166) + " tap left\n";
// "ロード" on the title and slot 3.
constexpr const char* LoadFromTheTitle = "100 tap left\n200 mouse 170 383\n201 tap left\n290 mouse 100 140\n291 tap left\n";

TEST_F(CampaignLog, NewGameBattleCommitIntermissionSaveAndLoad)
{
    const std::vector<LogLine> first = Play(NewGameToASave, "--seed 1 --frames " + AfterBattle(185));
    ASSERT_EQ(Kinds(first), (std::vector<std::string>{"chapter", "battle", "commit", "battle-end", "campaign", "save"}));
    const LogLine& chapter = first[0];
    EXPECT_EQ(chapter.words, std::vector<std::string>{"01_C"});
    EXPECT_EQ(chapter.values.at("mode"), "0");
    const LogLine& battle = first[1];
    EXPECT_EQ(battle.words, (std::vector<std::string>{"01_C", "1", "start"}));
    EXPECT_EQ(battle.values.at("money"), "0");
    const LogLine& commit = first[2];
    const LogLine& end = first[3];
    EXPECT_EQ(end.words, (std::vector<std::string>{"01_C", "1"}));
    EXPECT_EQ(end.values.at("result"), "0");
    // The commit runs as the battle's sequence ends, before the scene leaves.
    EXPECT_LE(commit.frame, end.frame);
    EXPECT_EQ(commit.values.at("turns"), end.values.at("turn"));
    const LogLine& opened = first[4];
    EXPECT_EQ(opened.words, std::vector<std::string>{"01_C"});
    for (const char* key : {"money", "points", "proficiency", "turns", "items"})
        EXPECT_EQ(opened.values.at(key), commit.values.at(key)) << key;
    EXPECT_EQ(opened.values.at("retries"), "0");
    EXPECT_EQ(opened.values.at("party"), "0");
    const LogLine& save = first[5];
    EXPECT_EQ(save.words, std::vector<std::string>{"3"});
    EXPECT_EQ(save.values.at("crc"), FileCrc(Path("user") / "savedata" / "003.sav"));

    const std::vector<LogLine> second = Play(LoadFromTheTitle, "--frames 400");
    ASSERT_EQ(Kinds(second), (std::vector<std::string>{"load", "chapter", "campaign"}));
    EXPECT_EQ(second[0].words, std::vector<std::string>{"3"});
    EXPECT_EQ(second[0].values.at("crc"), save.values.at("crc"));
    EXPECT_EQ(second[1].values.at("mode"), "1");
    EXPECT_EQ(second[2].values.at("crc"), save.values.at("crc"));
}

// Drawing every seventh frame plays the same game as drawing every frame:
// the same lines on the same frames.
TEST_F(CampaignLog, DrawingCadenceChangesNoLine)
{
    const std::string input = QLN::Testing::FirstBattleInput();
    std::vector<std::string> runs[2];
    for (int run = 0; run < 2; ++run) {
        Play(input, "--seed 1 --frames " + AfterBattle(11) + " --draw-every " + std::to_string(run == 0 ? 1 : 7));
        std::istringstream text(FileText(Path("campaign.txt")));
        for (std::string line; std::getline(text, line);) runs[run].push_back(line);
        fs::remove_all(Path("user"));
    }
    EXPECT_EQ(runs[0].size(), 4u);
    EXPECT_EQ(runs[0], runs[1]);
}

} // namespace
