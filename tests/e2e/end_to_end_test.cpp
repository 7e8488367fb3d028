// The routes played end to end by quelmarin-bot, as far as the bot plays
// them: each run has its own folder, and the tests read only what the game
// logs (scenes, stage happenings, campaign happenings).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "database/game_database.h"
#include "framework/file/file_accessor.h"
#include "framework/scene_factory.h"
#include "platform/image_decoder.h"
#include "platform/plane.h"
#include "story/saves/save_file.h"
#include "tests/app/game_command.h"
#include "tests/data/demo_folders.h"
#include "tests/data/golden_text.h"
#include "tests/support/database_start.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const fs::path LooseTree = QLN::DemoData::TreeFolder(QLN::DemoData::LooseTree);
const fs::path PackedTree = QLN::DemoData::TreeFolder(QLN::DemoData::PackedTree);
using QLN::DemoData::ReadText;
using QLN::SceneAdventure;
using QLN::SceneBattleDemo;
using QLN::SceneMap;

Lines ReadLines(const fs::path& file)
{
    Lines lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The line without its frame.
std::string WithoutFrame(const std::string& line) { return line.substr(line.find(' ') + 1); }

// The lines (frames left out) whose happening is one of `kinds`.
Lines Happenings(const Lines& lines, const std::vector<std::string>& kinds)
{
    Lines kept;
    for (const std::string& line : lines) {
        const std::string rest = WithoutFrame(line);
        const std::string kind = rest.substr(0, rest.find(' '));
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) kept.push_back(rest);
    }
    return kept;
}

// The value of `key=` in the line; "" when it has none.
std::string Value(const std::string& line, const std::string& key)
{
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return "";
    const size_t start = at + key.size() + 2;
    return line.substr(start, line.find(' ', start) - start);
}

// One run of a program with its own user folder and logs.
struct PlayedRun {
    fs::path folder;
    int exitCode = -1;
    std::string errors;

    Lines Scenes() const { return ReadLines(folder / "scenes.txt"); }
    Lines Stage() const { return ReadLines(folder / "stage.txt"); }
    Lines Campaign() const { return ReadLines(folder / "campaign.txt"); }
    Lines Battle() const { return ReadLines(folder / "battle.txt"); }
    // What the bot's training paid: `<chapter> <what> money=<n>` or `points=<n>`.
    Lines Spent() const { return ReadLines(folder / "spent.txt"); }

    // The root scene types in order, the battle demos left out.
    std::string SceneSequence() const
    {
        std::string sequence;
        for (const std::string& line : Scenes()) {
            const std::string type = WithoutFrame(line);
            if (type == std::to_string(SceneBattleDemo)) continue;
            sequence += (sequence.empty() ? "" : " ") + type;
        }
        return sequence;
    }

    // How many battles (map scenes) were left without a battle demo shown.
    int BattlesWithoutADemo() const
    {
        const Lines scenes = Scenes();
        int without = 0;
        for (size_t index = 0; index < scenes.size(); ++index)
            if (WithoutFrame(scenes[index]) == std::to_string(SceneMap) &&
                (index + 1 == scenes.size() || WithoutFrame(scenes[index + 1]) != std::to_string(SceneBattleDemo)))
                ++without;
        return without;
    }
};

class EndToEnd : public ::testing::Test {
protected:
    // Runs `program` in a folder of its own under this test's folder.
    PlayedRun Play(const std::string& name, const std::string& program, const fs::path& tree, const std::string& arguments,
                   int timeoutSeconds = 120)
    {
        PlayedRun run;
        run.folder = folder_ / name;
        fs::create_directories(run.folder);
        const std::string logs = " --scene-log " + (run.folder / "scenes.txt").string() + " --stage-log " +
                                 (run.folder / "stage.txt").string() + " --campaign-log " +
                                 (run.folder / "campaign.txt").string() + " --battle-log " +
                                 (run.folder / "battle.txt").string();
        const std::string command = "env XDG_RUNTIME_DIR=" + run.folder.string() + " timeout " + std::to_string(timeoutSeconds) + " " + program +
                                    " --headless --data " + tree.string() + " --user-dir " +
                                    (run.folder / "user").string() + logs + " " + arguments + " >" +
                                    (run.folder / "output.txt").string() + " 2>" + (run.folder / "errors.txt").string();
        run.exitCode = QLN::Testing::ExitCodeOf(std::system(command.c_str()));
        run.errors = ReadText(run.folder / "errors.txt");
        return run;
    }

    PlayedRun Bot(const std::string& name, const fs::path& tree, const std::string& arguments, int timeoutSeconds = 120,
                  int seed = 1)
    {
        return Play(name, QLN_BOT_BINARY, tree,
                    "--seed " + std::to_string(seed) + " --spend-log " + (folder_ / name / "spent.txt").string() + " " + arguments,
                    timeoutSeconds);
    }

    QLN::Testing::CTestFolder folder_;
};

// What every run to the first intermission shows: the battle won with its
// bonus, START before OPENING_TALK and never DEV_ONLY, and the campaign at
// the intermission as the commit left it: one bonus, one bean, the hero.
void ExpectFirstChapterPlayed(const PlayedRun& run, const std::string& hero)
{
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const Lines events = Happenings(run.Stage(), {"event"});
    ASSERT_GE(events.size(), 2u);
    EXPECT_TRUE(events[0].starts_with("event START ")) << events[0];
    EXPECT_TRUE(events[1].starts_with("event OPENING_TALK ")) << events[1];
    for (const std::string& event : events) EXPECT_FALSE(event.starts_with("event DEV_ONLY ")) << event;
    Lines verdicts = Happenings(run.Stage(), {"verdict"});
    std::erase(verdicts, "verdict -1");
    EXPECT_EQ(verdicts, (Lines{"verdict 2", "verdict 0"})) << "the deciding verdicts, in order";
    const Lines ends = Happenings(run.Campaign(), {"battle-end"});
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(Value(ends.back(), "result"), "0");
    const Lines commits = Happenings(run.Campaign(), {"commit"});
    const Lines opened = Happenings(run.Campaign(), {"campaign"});
    ASSERT_EQ(commits.size(), 1u);
    ASSERT_EQ(opened.size(), 1u);
    for (const char* key : {"money", "points", "proficiency", "turns", "items"})
        EXPECT_EQ(Value(opened[0], key), Value(commits[0], key)) << key;
    EXPECT_EQ(Value(opened[0], "turns"), Value(ends.back(), "turn"));
    EXPECT_EQ(Value(opened[0], "retries"), "0");
    EXPECT_EQ(Value(opened[0], "proficiency"), "1");
    EXPECT_EQ(Value(opened[0], "items"), "0:1");
    EXPECT_EQ(Value(opened[0], "party"), hero);
}

// The input events (frames left out) given while the `nth` root scene of
// `type` ran: from the frame it opened to the frame the next one did.
Lines InputWhile(const PlayedRun& run, const fs::path& input, int type, int nth)
{
    const Lines scenes = run.Scenes();
    int seen = 0;
    for (size_t index = 0; index + 1 < scenes.size(); ++index) {
        if (WithoutFrame(scenes[index]) != std::to_string(type) || seen++ != nth) continue;
        const int from = std::stoi(scenes[index]);
        const int to = std::stoi(scenes[index + 1]);
        Lines given;
        for (const std::string& line : ReadLines(input))
            if (std::stoi(line) >= from && std::stoi(line) < to) given.push_back(WithoutFrame(line));
        return given;
    }
    return {};
}

bool Contains(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void ExpectSameLogs(const PlayedRun& first, const PlayedRun& second)
{
    EXPECT_EQ(first.Scenes(), second.Scenes());
    EXPECT_EQ(first.Stage(), second.Stage());
    EXPECT_EQ(first.Campaign(), second.Campaign());
}

// Route T to the first intermission: the opening adventure clicked through
// and the next one skipped with Ctrl, the battle suspended to the title and
// continued, on the loose tree drawing nothing and on the packed tree drawing
// every third frame, with the same logs.
TEST_F(EndToEnd, RouteTToTheFirstIntermission)
{
    const fs::path input = folder_ / "route_t.txt";
    const PlayedRun loose = Bot("loose", LooseTree, "--route T --stop-after 01_C --draw-every 0 --record-input " + input.string());
    const PlayedRun packed = Bot("packed", PackedTree, "--route T --stop-after 01_C --draw-every 3");
    EXPECT_EQ(loose.SceneSequence(), "0 1 2 3 5 6 7 2 5 7 6 8");
    ExpectFirstChapterPlayed(loose, "0");
    const Lines crcs = Happenings(loose.Campaign(), {"suspend", "continue"});
    ASSERT_EQ(crcs.size(), 2u);
    EXPECT_EQ(Value(crcs[0], "crc"), Value(crcs[1], "crc"));
    EXPECT_EQ(Value(Happenings(loose.Campaign(), {"battle-end"}).front(), "result"), "-1");
    EXPECT_EQ(Happenings(loose.Campaign(), {"chapter"}), (Lines{"chapter 01_C mode=0", "chapter 01_C mode=2"}));
    const Lines opening = InputWhile(loose, input, SceneAdventure, 0);
    EXPECT_TRUE(Contains(opening, "release left") && !Contains(opening, "press ctrl")) << "the opening is clicked through";
    EXPECT_TRUE(Contains(InputWhile(loose, input, SceneAdventure, 1), "press ctrl")) << "the next adventure is skipped";
    ExpectSameLogs(loose, packed);
}

// Route H to the first intermission by the bot on the loose tree, then the
// plain game on the packed tree replaying the bot's input: the same logs.
TEST_F(EndToEnd, RouteHToTheFirstIntermission)
{
    const PlayedRun bot = Bot("bot", LooseTree, "--route H --stop-after 01_C --draw-every 0 --record-input " +
                                              (folder_ / "route_h.txt").string());
    EXPECT_EQ(bot.SceneSequence(), "0 1 2 3 5 6 7 6 8");
    ExpectFirstChapterPlayed(bot, "1");
    // The bot ends on the frame the intermission opens in.
    const Lines campaign = bot.Campaign();
    ASSERT_FALSE(campaign.empty());
    const std::string lastFrame = campaign.back().substr(0, campaign.back().find(' '));
    const PlayedRun replay = Play("replay", QLN_GAME_BINARY, PackedTree,
                            "--seed 1 --frames " + lastFrame + " --draw-every 3 --input " +
                                (folder_ / "route_h.txt").string());
    EXPECT_EQ(replay.exitCode, 0) << replay.errors;
    ExpectSameLogs(bot, replay);
}

// The suspend and the continue change nothing the game shows: the first
// battle's events, flags and verdicts and the campaign at the intermission,
// its CRC-32 included, equal those of the battle played without a break.
TEST_F(EndToEnd, SuspendContinueMatchesUninterrupted)
{
    const PlayedRun suspended = Bot("suspended", LooseTree, "--route T --stop-after 01_C --draw-every 0");
    const PlayedRun straight = Bot("straight", LooseTree, "--route T --stop-after 01_C --draw-every 0 --no-suspend");
    EXPECT_EQ(suspended.exitCode, 0) << suspended.errors;
    EXPECT_EQ(straight.exitCode, 0) << straight.errors;
    ASSERT_EQ(Happenings(suspended.Campaign(), {"suspend"}).size(), 1u);
    EXPECT_TRUE(Happenings(straight.Campaign(), {"suspend"}).empty());
    const std::vector<std::string> shown = {"event", "flag", "verdict"};
    EXPECT_EQ(Happenings(suspended.Stage(), shown), Happenings(straight.Stage(), shown));
    const Lines opened = Happenings(suspended.Campaign(), {"campaign"});
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened, Happenings(straight.Campaign(), {"campaign"}));
}

// The stage functions each battle runs: chains joined by ">" run in that
// order, chains apart (";") in any order after START; the stage runs each
// once and no other. A stage marked with a bonus gives verdict 2.
struct StageEvents {
    const char* stage;
    const char* chains;
    bool bonus;
};

const StageEvents EventsByStage[] = {
    {"C_01", "START > OPENING_TALK", true},
    {"T_02", "START > OSKEL_VS_MOLDRAN > OSKEL_WITH_VESTOR_VS_MOLDRAN > MOLDRAN_TETTAI", true},
    {"T_03", "START; FIRST_ATTACK; ISOLD_VS_WOLLIS > WOLLIS_TETTAI", true},
    {"T_04", "START > OSKEL_INTRO > OSKEL_VS_QUENNA > MERRIT_INTRO > MERRIT_TETTAI", true},
    {"T_05", "START; ZEBREK; JORUNE_VS_QUENNA > QUENNA_TETTAI > MOLDRAN_TETTAI", false},
    {"H_02", "START; LIMERA_INTRO; DUSKEN_TETTAI", true},
    {"H_03", "START; LIMERA_INTRO; TOVA_VS_MERRIT > MERRIT_TETTAI", true},
    {"H_04", "START > LIMERA_VS_MOLDRAN > MOLDRAN_TETTAI > WOLLIS_INTRO; FIRST_ATTACK; WOLLIS_TETTAI", true},
    {"H_05", "START; ZEBREK; JORUNE_VS_QUENNA > QUENNA_TETTAI", false},
    {"C_06",
     "START > PELLAN_VS_MERRIT > MERRIT_DEATH; MERRIT_TRAP > TRAP > ISOLD_VS_MERRIT_EVENT > MERRIT_DEATH; "
     "WOLLIS_TETTAI > MERRIT_DEATH",
     true},
};

const char* const RouteTStages[] = {"C_01", "T_02", "T_03", "T_04", "T_05", "C_06"};
const char* const RouteHStages[] = {"C_01", "H_02", "H_03", "H_04", "H_05", "C_06"};

Lines Split(const std::string& text, char separator)
{
    Lines parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) {
        const size_t first = part.find_first_not_of(' ');
        if (first != std::string::npos) parts.push_back(part.substr(first, part.find_last_not_of(' ') - first + 1));
    }
    return parts;
}

// One battle's happenings in the stage log; a battle continued after its
// suspend makes its stage again and stays the same battle.
struct StageRun {
    std::string type;
    Lines events;
    bool bonus = false;
};

std::vector<StageRun> StageRuns(const Lines& stageLog)
{
    std::vector<StageRun> runs;
    for (const std::string& line : stageLog) {
        const Lines words = Split(WithoutFrame(line), ' ');
        if (words.size() < 2) continue;
        if (words[0] == "stage" && (runs.empty() || runs.back().type != words[1])) runs.push_back({words[1], {}, false});
        if (runs.empty()) continue;
        if (words[0] == "event") runs.back().events.push_back(words[1]);
        if (words[0] == "verdict" && words[1] == "2") runs.back().bonus = true;
    }
    return runs;
}

const StageEvents& EventsOf(const std::string& stage)
{
    return *std::find_if(std::begin(EventsByStage), std::end(EventsByStage),
                         [&](const StageEvents& entry) { return entry.stage == stage; });
}

void ExpectStageEvents(const std::string& stage, const StageRun& run)
{
    SCOPED_TRACE(stage);
    const StageEvents& expected = EventsOf(stage);
    ASSERT_FALSE(run.events.empty());
    EXPECT_EQ(run.events.front(), "START");
    std::vector<Lines> chains;
    Lines wanted;
    for (const std::string& text : Split(expected.chains, ';')) {
        const Lines chain = Split(text, '>');
        wanted.insert(wanted.end(), chain.begin(), chain.end());
        chains.push_back(chain);
    }
    for (const std::string& event : run.events)
        EXPECT_EQ(std::count(run.events.begin(), run.events.end(), event), 1) << event << " runs more than once";
    Lines ran = run.events;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::sort(ran.begin(), ran.end());
    ran.erase(std::unique(ran.begin(), ran.end()), ran.end());
    EXPECT_EQ(ran, wanted) << "the stage's functions that ran";
    for (const Lines& chain : chains) {
        std::vector<size_t> at;
        for (const std::string& event : chain) at.push_back(std::find(run.events.begin(), run.events.end(), event) - run.events.begin());
        EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << "out of order: " << ::testing::PrintToString(chain);
    }
    EXPECT_EQ(run.bonus, expected.bonus) << "verdict 2";
}

void ExpectEveryStageEvents(const PlayedRun& run, const std::vector<std::string>& stages)
{
    const std::vector<StageRun> runs = StageRuns(run.Stage());
    ASSERT_EQ(runs.size(), stages.size());
    for (size_t index = 0; index < stages.size(); ++index) ExpectStageEvents(stages[index], runs[index]);
}

// A whole route is the last resort's limit, not a measure: the bot's own caps
// end a stuck run long before it.
constexpr int WholeRouteSeconds = 900;

// Every exchange the battle log resolved started with its target within the
// attacker's weapon range: "distance D range MIN-MAX" on each line.
void ExpectEveryAttackInReach(const PlayedRun& run)
{
    const std::regex reach(R"(; distance (-?\d+) range (\d+)-(\d+);)");
    int resolved = 0;
    for (const std::string& line : run.Battle()) {
        if (WithoutFrame(line).rfind("resolved;", 0) != 0) continue;
        ++resolved;
        std::smatch found;
        ASSERT_TRUE(std::regex_search(line, found, reach)) << line;
        const int distance = std::stoi(found[1]);
        EXPECT_TRUE(distance >= std::stoi(found[2]) && distance <= std::stoi(found[3])) << "out of reach: " << line;
    }
    EXPECT_GT(resolved, 0) << "no exchange resolved";
}

// A whole route played to the ending and back to the title: every battle won
// (route T's first leaves once to the title at its suspend and is continued).
// Each battle, `stages` in order, runs the stage functions of its table entry,
// and every attack reached its target.
void ExpectRouteWon(const PlayedRun& run, const std::string& scenes, bool suspended, const std::vector<std::string>& stages)
{
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.SceneSequence(), scenes);
    EXPECT_EQ(run.BattlesWithoutADemo(), 0) << "every battle shows its exchanges";
    Lines ends = Happenings(run.Campaign(), {"battle-end"});
    ASSERT_FALSE(ends.empty());
    if (suspended) {
        EXPECT_EQ(Value(ends.front(), "result"), "-1") << ends.front();
        ends.erase(ends.begin());
    }
    EXPECT_EQ(ends.size(), 6u) << "six battles a route";
    for (const std::string& end : ends) EXPECT_EQ(Value(end, "result"), "0") << end;
    EXPECT_EQ(Happenings(run.Campaign(), {"ending"}).size(), 1u);
    ExpectEveryStageEvents(run, stages);
    ExpectEveryAttackInReach(run);
}

// What the campaign holds when each intermission opens, by route.
struct ChapterFigures {
    const char* proficiency;
    const char* items;
    const char* counters;  // nullptr: left to the seed's luck, not checked
    const char* party;
};

const ChapterFigures RouteTChapters[] = {{"1", "0:1", "", "0"}, {"4", "0:2", "0:1", "0,2,3,5"}};
const ChapterFigures RouteHChapters[] = {{"1", "0:1", "", "1"}, {"4", "0:2", "", "1,2,3,4,5"}};
constexpr const char* LastProficiency = "5";

// The words of the line after its frame.
Lines Words(const std::string& line) { return Split(WithoutFrame(line), ' '); }

// What the bot's training paid in the chapter's intermission, in money or points.
long long SpentIn(const Lines& spentLines, const std::string& chapter, const std::string& purse)
{
    long long spent = 0;
    for (const std::string& line : spentLines) {
        const Lines words = Split(line, ' ');
        if (words.size() == 3 && words[0] == chapter && words[2].starts_with(purse + "="))
            spent += std::stoll(words[2].substr(purse.size() + 1));
    }
    return spent;
}

// The campaign as each intermission opens (its first `campaign` line; a load
// rebuilds it with another) is the last commit's, with the route's figures,
// no retry and the battles' last turns summed; the next battle starts with
// it less what the training paid.
void ExpectCampaignAfterChapters(const PlayedRun& run, const std::vector<ChapterFigures>& chapters, const Lines& spent)
{
    const Lines log = run.Campaign();
    std::string lastCommit;
    std::string previous;
    long long turns = 0;
    size_t opened = 0;
    for (size_t index = 0; index < log.size(); ++index) {
        const std::string line = WithoutFrame(log[index]);
        const Lines words = Words(log[index]);
        if (words[0] == "battle-end" && Value(line, "result") == "0") turns += std::stoll(Value(line, "turn"));
        if (words[0] == "commit") lastCommit = line;
        const bool opening = words[0] == "campaign" && !previous.starts_with("load ");
        previous = line;
        if (!opening) continue;
        SCOPED_TRACE(line);
        ASSERT_LT(opened, chapters.size()) << "more intermissions than chapters";
        const ChapterFigures& expected = chapters[opened++];
        for (const char* key : {"money", "points", "proficiency", "turns", "items"})
            EXPECT_EQ(Value(line, key), Value(lastCommit, key)) << key << " as the last commit left it";
        EXPECT_EQ(Value(line, "retries"), "0");
        EXPECT_EQ(Value(line, "turns"), std::to_string(turns)) << "the battles' last turns summed";
        EXPECT_EQ(Value(line, "proficiency"), expected.proficiency);
        EXPECT_EQ(Value(line, "items"), expected.items);
        if (expected.counters != nullptr) EXPECT_EQ(Value(line, "counters"), expected.counters);
        EXPECT_EQ(Value(line, "party"), expected.party);
        const auto start = std::find_if(log.begin() + index, log.end(), [](const std::string& later) {
            const Lines laterWords = Words(later);
            return laterWords[0] == "battle" && laterWords.size() > 3 && laterWords[3] == "start";
        });
        ASSERT_NE(start, log.end()) << "no battle after the intermission";
        const std::string chapter = words[1];
        for (const char* purse : {"money", "points"})
            EXPECT_EQ(std::stoll(Value(WithoutFrame(*start), purse)), std::stoll(Value(line, purse)) - SpentIn(spent, chapter, purse))
                << purse << " at " << *start;
    }
    EXPECT_EQ(opened, chapters.size()) << "intermissions opened";
    EXPECT_EQ(Value(lastCommit, "proficiency"), LastProficiency) << "at the last commit";
}

// The save into slot 1 and its load carry the same campaign, and the
// intermission rebuilt from it logs it again; the file left behind reads
// back with the game's reader and stores again to the same bytes.
void ExpectSaveAndReload(const PlayedRun& run, const fs::path& tree)
{
    const Lines log = run.Campaign();
    const Lines saves = Happenings(log, {"save"});
    const Lines loads = Happenings(log, {"load"});
    ASSERT_EQ(saves.size(), 1u);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(saves[0].starts_with("save 1 ")) << saves[0];
    EXPECT_TRUE(loads[0].starts_with("load 1 ")) << loads[0];
    EXPECT_EQ(Value(loads[0], "crc"), Value(saves[0], "crc"));
    const auto load = std::find_if(log.begin(), log.end(), [](const std::string& line) { return WithoutFrame(line).starts_with("load "); });
    ASSERT_TRUE(load + 1 < log.end());
    EXPECT_TRUE(WithoutFrame(*(load + 1)).starts_with("campaign ")) << "the rebuilt intermission logs its campaign: " << *(load + 1);
    EXPECT_EQ(Value(WithoutFrame(*(load + 1)), "crc"), Value(saves[0], "crc"));

    QLN::CFileAccessor::SetBaseFolder(tree.string());
    QLN::Testing::PrepareDatabaseLoad();
    QLN::CGameDatabase database;
    database.Load();
    QLN::CFileAccessor::SetUserFolder((run.folder / "user").string());
    ASSERT_EQ(QLN::ReadSaveFile(1, database), QLN::SaveReadResult::Loaded);
    ASSERT_EQ(QLN::WriteSaveFile(database.campaign, 2), QLN::WriteResult::Written);
    const fs::path saved = run.folder / "user" / "savedata";
    const std::string bytes = ReadText(saved / "001.sav");
    EXPECT_FALSE(bytes.empty());
    const std::string again = ReadText(saved / "002.sav");
    const auto differ = std::mismatch(bytes.begin(), bytes.end(), again.begin(), again.end());
    EXPECT_TRUE(differ.first == bytes.end() && differ.second == again.end())
        << "stored again, the loaded save differs from byte " << (differ.first - bytes.begin()) << " (" << bytes.size()
        << " bytes read, " << again.size() << " stored)";
}

// What one run of a whole route shows, whichever program played it; `spent`
// is what the bot's training paid.
// On seeds other than the route's own, whether QUENNA falls beside OSKEL
// (the story's one counter) is luck.
void ExpectRouteTPlayed(const PlayedRun& run, const fs::path& tree, const Lines& spent, bool ownSeed = true)
{
    SCOPED_TRACE(run.folder.filename().string());
    ExpectRouteWon(run, "0 1 2 3 5 6 7 2 5 7 6 8 4 6 7 7 6 7 7 6 8 6 7 6 10 1 2", true,
                   {std::begin(RouteTStages), std::end(RouteTStages)});
    std::vector<ChapterFigures> chapters(std::begin(RouteTChapters), std::end(RouteTChapters));
    if (!ownSeed) chapters.back().counters = nullptr;
    ExpectCampaignAfterChapters(run, chapters, spent);
    ExpectSaveAndReload(run, tree);
}

void ExpectRouteHPlayed(const PlayedRun& run, const fs::path& tree, const Lines& spent)
{
    SCOPED_TRACE(run.folder.filename().string());
    ExpectRouteWon(run, "0 1 2 3 5 6 7 6 8 4 6 7 7 6 7 7 6 8 6 7 6 10 1 2", false,
                   {std::begin(RouteHStages), std::end(RouteHStages)});
    ExpectCampaignAfterChapters(run, {std::begin(RouteHChapters), std::end(RouteHChapters)}, spent);
    ExpectSaveAndReload(run, tree);
}

// The frame of a run's last logged scene: where the bot ended it.
std::string LastSceneFrame(const PlayedRun& run)
{
    const Lines scenes = run.Scenes();
    return scenes.empty() ? "0" : scenes.back().substr(0, scenes.back().find(' '));
}

// Route T on the loose tree drawing nothing and on the packed tree drawing
// every third frame: the same play, frame for frame, whatever the files come
// from and whenever a frame is drawn.
TEST_F(EndToEnd, RouteT)
{
    const PlayedRun loose = Bot("loose", LooseTree, "--route T --draw-every 0", WholeRouteSeconds);
    const PlayedRun packed = Bot("packed", PackedTree, "--route T --draw-every 3", WholeRouteSeconds);
    ExpectRouteTPlayed(loose, LooseTree, loose.Spent());
    ExpectRouteTPlayed(packed, PackedTree, packed.Spent());
    ExpectSameLogs(loose, packed);
}

// Route H by the bot on the loose tree, then by the plain game on the packed
// tree replaying the bot's input for as many frames, drawing every third:
// the bot plays through the input alone.
TEST_F(EndToEnd, RouteH)
{
    const fs::path input = folder_ / "route_h.txt";
    const PlayedRun bot = Bot("bot", LooseTree, "--route H --draw-every 0 --record-input " + input.string(), WholeRouteSeconds);
    ExpectRouteHPlayed(bot, LooseTree, bot.Spent());
    const PlayedRun replay = Play("replay", QLN_GAME_BINARY, PackedTree,
                                  "--seed 1 --frames " + LastSceneFrame(bot) + " --draw-every 3 --input " + input.string(),
                                  WholeRouteSeconds);
    ExpectRouteHPlayed(replay, PackedTree, bot.Spent());
    ExpectSameLogs(bot, replay);
}

// Seeds no other test uses, on the packed tree drawing every tenth frame:
// other luck still wins every battle and ends on the title.
struct OtherSeed {
    char route;
    int seed;
};

const OtherSeed OtherSeeds[] = {{'T', 2}, {'T', 3}, {'H', 2}, {'H', 3}};

std::string NameOf(const OtherSeed& other) { return std::string(1, other.route) + std::to_string(other.seed); }

void PrintTo(const OtherSeed& other, std::ostream* out) { *out << NameOf(other); }

class OtherSeedTest : public EndToEnd, public ::testing::WithParamInterface<OtherSeed> {};

TEST_P(OtherSeedTest, PlaysTheRoute)
{
    const OtherSeed& other = GetParam();
    const PlayedRun run =
        Bot("run", PackedTree, "--route " + std::string(1, other.route) + " --draw-every 10", WholeRouteSeconds, other.seed);
    if (other.route == 'T')
        ExpectRouteTPlayed(run, PackedTree, run.Spent(), false);
    else
        ExpectRouteHPlayed(run, PackedTree, run.Spent());
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, OtherSeedTest, ::testing::ValuesIn(OtherSeeds),
                         [](const ::testing::TestParamInfo<OtherSeed>& info) { return NameOf(info.param); });

// The buttons a route's screens may show away from where they answer, by
// their node path from the root scene (tests/e2e/button_audit.h), each with
// its reason.
struct PlacedApart {
    const char* path;   // a pattern
    const char* reason;
};

const PlacedApart ButtonsPlacedApart[] = {
    {R"(\.cell\d+$)", "a figure in a unit list is a person, narrower than the rectangle every figure answers in; all "
                      "of it answers"},
};

class ButtonPlacementTest : public EndToEnd, public ::testing::WithParamInterface<char> {};

// Both routes' screen tours: every button of every screen they show is
// drawn over the middle and most of the rectangle it answers in, answers at
// the middle and on most of its picture, and is drawn on the screen, but
// those listed above.
TEST_P(ButtonPlacementTest, EveryButtonIsDrawnWhereItAnswers)
{
    const fs::path tour = folder_ / "tour";
    fs::create_directories(tour);
    const PlayedRun run =
        Bot("run", LooseTree, std::string("--route ") + GetParam() + " --draw-every 0 --tour " + tour.string(), WholeRouteSeconds);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Lines faults = ReadLines(tour / "buttons.txt");
    ASSERT_TRUE(fs::exists(tour / "buttons.txt"));
    for (const std::string& fault : faults) {
        const std::string path = fault.substr(0, fault.find(' '));
        const bool listed = std::any_of(std::begin(ButtonsPlacedApart), std::end(ButtonsPlacedApart),
                                        [&](const PlacedApart& apart) { return std::regex_search(path, std::regex(apart.path)); });
        EXPECT_TRUE(listed) << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, ButtonPlacementTest, ::testing::Values('T', 'H'),
                         [](const ::testing::TestParamInfo<char>& info) { return std::string(1, info.param); });

// A copy of the loose tree without the first battle's stage file: the map
// scene leaves at once, and the bot says so within 2,000 frames, naming the
// chapter, the screen and the frame, with a screenshot beside it.
TEST_F(EndToEnd, StuckBotFailsFast)
{
    const fs::path tree = folder_ / "tree";
    fs::copy(LooseTree, tree, fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(tree / "data1" / "stage" / "c01.xml"));
    const PlayedRun run = Bot("run", tree, "--route T --draw-every 0");
    EXPECT_EQ(run.exitCode, 1);
    int battleMade = -1;
    for (const std::string& line : run.Scenes())
        if (WithoutFrame(line) == std::to_string(SceneMap)) battleMade = std::stoi(line);
    ASSERT_GT(battleMade, 0) << "no battle was begun";
    const size_t at = run.errors.find("quelmarin-bot: route T, 01_C, ");
    ASSERT_NE(at, std::string::npos) << run.errors;
    const std::string failure = run.errors.substr(at);
    const size_t frameAt = failure.find("(frame ");
    ASSERT_NE(frameAt, std::string::npos) << failure;
    const int frame = std::stoi(failure.substr(frameAt + 7));
    EXPECT_LE(frame, battleMade + 2000) << failure;
    EXPECT_EQ(std::count(failure.begin(), failure.end(), '\n'), 1) << "one line: " << failure;
    EXPECT_TRUE(fs::exists(run.folder / "user" / "stuck.png"));
}

// A run that cannot go on ends within its cap: exit 1, one line naming the
// route, the chapter, the screen, the frame, the root scene and the battle
// mode, and that frame drawn to stuck.png. The battle's caps are lowered
// with the bot's test option so that the first battle trips each in turn; an
// adventure kept waiting on a fade far longer than any script trips its
// screen's cap.
struct StuckRun {
    const char* name;
    bool endlessFade;        // the first adventure waits on the longest fade a script may ask
    const char* arguments;
    int screen;              // the root scene type the run stops on
    const char* failure;     // the line as a pattern, the frame its one group
    int withinFrames;        // of that screen's first frame
};

const StuckRun StuckRuns[] = {
    {"AdventureThatNeverEnds", true, "", SceneAdventure,
     R"(route T, 01_C, adventure: no way on within 8000 frames \(frame (\d+), root scene 6, battle mode -1\))", 8002},
    {"TopModeThatStays", false, "--battle-caps 40,30000,40", SceneMap,
     R"(route T, 01_C, battle: the battle's top mode stayed 40 frames \(frame (\d+), root scene 7, battle mode \d+\))", 500},
    // Turn 2's player phase outlasts the cap only with its battle demos counted.
    {"TurnThatGoesOn", false, "--battle-caps 3000,400,40", SceneMap,
     R"(route T, 01_C, battle: turn 2 side 0 not over within 400 frames \(frame (\d+), root scene 7, battle mode \d+\))", 1000},
    {"BattleThatGoesOn", false, "--battle-caps 3000,30000,1", SceneMap,
     R"(route T, 01_C, battle: the battle is not over by turn 1 \(frame (\d+), root scene 7, battle mode \d+\))", 1000},
};

void PrintTo(const StuckRun& stuck, std::ostream* out) { *out << stuck.name; }

// The copied loose tree, its first adventure made to wait on an endless fade.
void MakeFadeEndless(const fs::path& tree)
{
    const fs::path script = tree / "data1" / "adv" / "c01_open.xml";
    std::string text = ReadText(script);
    const std::string main = "<main>\r\n";
    const size_t at = text.find(main);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + main.size(), "    <fade ctrl=\"FADE_OUT\" frame=\"36000\"/>\r\n    <wait kind=\"FADE\"/>\r\n");
    std::ofstream(script, std::ios::binary) << text;
}

// A copy of the loose tree whose LIMERA never learned 信頼: the hinted
// "spirit LIMERA TRUST hurt" of H_02 cannot come due, so on a seed the route
// tests play the run fails as that battle ends, its one line naming the
// stage and the hint; on another seed that line is printed and the run goes on.
TEST_F(EndToEnd, HintedCommandThatNeverCameDueFailsTheRun)
{
    const fs::path tree = folder_ / "tree";
    fs::copy(LooseTree, tree, fs::copy_options::recursive);
    const fs::path cast = tree / "data1" / "chara" / "chara.xml";
    std::string text = ReadText(cast);
    const std::string trust = "id=\"TRUST\"";
    const size_t at = text.find(trust);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, trust.size(), "id=\"FRIEND\"");
    std::ofstream(cast, std::ios::binary) << text;
    // Two battles, the second a long one: the route's cap, not a short run's.
    const PlayedRun run = Bot("run", tree, "--route H --draw-every 0", WholeRouteSeconds);
    EXPECT_EQ(run.exitCode, 1);
    const std::regex failure(
        R"(^quelmarin-bot: route H, 02_H, [a-z ]+: H_02: hinted commands never came due: spirit LIMERA TRUST hurt \(line \d+\) \(frame \d+, .*\)\n$)");
    EXPECT_TRUE(std::regex_search(run.errors, failure)) << run.errors;
    EXPECT_EQ(Happenings(run.Campaign(), {"battle-end"}).size(), 2u) << "C_01 and H_02 were played, no more";
    // On a seed the route tests do not play, the bot says so and plays on.
    const PlayedRun other = Bot("other", tree, "--route H --draw-every 0 --stop-after 02_H", WholeRouteSeconds, 4);
    EXPECT_EQ(other.exitCode, 0) << other.errors;
    const std::regex printed(R"((^|\n)quelmarin-bot: route H, H_02: hinted commands never came due: spirit LIMERA TRUST hurt \(line \d+\)\n)");
    EXPECT_TRUE(std::regex_search(other.errors, printed)) << other.errors;
    EXPECT_GT(Happenings(other.Campaign(), {"battle-end"}).size(), 2u) << "the battles after H_02 were played";
}

// A copy of the loose tree whose castle map ends in the middle of a cell's
// terrain: the game names the file and where it stopped, and plays route T
// through both castle battles on what was read, the cut cell keeping no
// marker and the cells after it gone, without the game or the bot reading a
// marker the cell lacks.
TEST_F(EndToEnd, RouteTPlaysOnACastleMapCutShort)
{
    const fs::path tree = folder_ / "tree";
    fs::copy(LooseTree, tree, fs::copy_options::recursive);
    const fs::path castle = tree / "data1" / "map" / "castle.xml";
    const std::string text = ReadText(castle);
    const size_t cut = text.find("<on ", text.find("<chip index=\"87\">"));
    ASSERT_NE(cut, std::string::npos);
    fs::resize_file(castle, cut);
    const PlayedRun run = Bot("run", tree, "--route T --draw-every 0", WholeRouteSeconds);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("data1/map/castle.xml: parse stopped at byte " + std::to_string(cut)), std::string::npos)
        << run.errors;
    EXPECT_EQ(Happenings(run.Campaign(), {"ending"}).size(), 1u) << "the route did not reach its ending";
}

// The bot's usage answers --help and plays nothing, so no save or suspend
// file appears in the user folder; an unknown option is refused with the
// usage.
TEST_F(EndToEnd, BotHelpPlaysNothingAndAnUnknownOptionIsRefused)
{
    struct Case {
        const char* argument;
        int exitCode;
        const char* output;   // the file that holds the usage
        const char* first;    // its first line
    };
    const Case cases[] = {
        {"--help", 0, "output.txt", "usage: quelmarin-bot [bot options] [game options]"},
        {"-h", 0, "output.txt", "usage: quelmarin-bot [bot options] [game options]"},
        {"--frobnicate", 2, "errors.txt", "quelmarin-bot: unknown option: --frobnicate"},
    };
    for (const Case& c : cases) {
        const PlayedRun run = Bot(c.argument, LooseTree, std::string("--route T ") + c.argument);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.argument << ": " << run.errors;
        const std::string usage = ReadText(run.folder / c.output);
        EXPECT_EQ(usage.substr(0, usage.find('\n')), c.first) << c.argument;
        EXPECT_NE(usage.find("--tour FOLDER"), std::string::npos) << c.argument << ": the bot's options";
        EXPECT_NE(usage.find("--user-dir DIR"), std::string::npos) << c.argument << ": the game's options";
        EXPECT_FALSE(fs::exists(run.folder / "user" / "savedata")) << c.argument;
        EXPECT_TRUE(run.Scenes().empty()) << c.argument;
    }
}

// Only a build with the address sanitizer can fill freed memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool FillsFreedMemory = true;
#elif defined(__has_feature)
constexpr bool FillsFreedMemory = __has_feature(address_sanitizer);
#else
constexpr bool FillsFreedMemory = false;
#endif

// Where the sanitizer build fills freed memory with one byte, a picture the
// tour wrote from a frame already freed shows rows of that byte alone; every
// picture must be a frame the game drew. The first chapter meets screens that
// stand fewer frames than the tour waits (the item and spirit lists, the unit
// information, map talks), which are written from their last frame.
TEST_F(EndToEnd, TheScreenTourWritesTheFramesTheGameDrew)
{
    if (!FillsFreedMemory) GTEST_SKIP() << "a build without the address sanitizer cannot tell freed memory";
    constexpr uint32_t Fill = 0x5A;
    const char* before = std::getenv("ASAN_OPTIONS");
    const std::string options = before != nullptr ? before : "";
    setenv("ASAN_OPTIONS", (options + (options.empty() ? "" : ":") + "max_free_fill_size=4194304:free_fill_byte=" +
                            std::to_string(Fill)).c_str(), 1);
    const fs::path tour = folder_ / "tour";
    fs::create_directories(tour);
    const PlayedRun run = Bot("run", LooseTree, "--route H --stop-after 01_C --draw-every 0 --tour " + tour.string());
    if (before != nullptr) setenv("ASAN_OPTIONS", before, 1);
    else unsetenv("ASAN_OPTIONS");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    constexpr uint32_t FreedPixel = Fill * 0x010101;
    int pictures = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(tour)) {
        // The tour also writes its button list beside the pictures.
        if (entry.path().extension() != ".png") continue;
        const std::string bytes = ReadText(entry.path());
        QLN::CFastPlane picture;
        ASSERT_TRUE(QLN::DecodeImage(bytes.data(), bytes.size(), picture)) << entry.path();
        ++pictures;
        for (int y = 0; y < picture.GetHeight(); ++y) {
            bool freed = true;
            for (int x = 0; x < picture.GetWidth() && freed; ++x) freed = (picture.GetPixel(x, y) & 0xFFFFFF) == FreedPixel;
            ASSERT_FALSE(freed) << entry.path().filename() << ": row " << y << " is freed memory";
        }
    }
    EXPECT_GE(pictures, 20) << "the tour wrote too few pictures to tell";
}

// The first frame of the first scene of `type` in the scene log; -1 when none.
int FirstFrameOf(const Lines& scenes, int type)
{
    for (const std::string& line : scenes)
        if (WithoutFrame(line) == std::to_string(type)) return std::stoi(line);
    return -1;
}

class StuckRunTest : public EndToEnd, public ::testing::WithParamInterface<StuckRun> {};

TEST_P(StuckRunTest, FailsWithinItsCap)
{
    const StuckRun& stuck = GetParam();
    fs::path tree = LooseTree;
    if (stuck.endlessFade) {
        tree = folder_ / "tree";
        fs::copy(LooseTree, tree, fs::copy_options::recursive);
        ASSERT_NO_FATAL_FAILURE(MakeFadeEndless(tree));
    }
    const PlayedRun run = Bot("run", tree, std::string("--route T --draw-every 0 ") + stuck.arguments);
    EXPECT_EQ(run.exitCode, 1);
    std::smatch found;
    ASSERT_TRUE(std::regex_search(run.errors, found, std::regex(std::string("quelmarin-bot: ") + stuck.failure + "\n$")))
        << run.errors;
    EXPECT_EQ(run.errors.find("quelmarin-bot:"), static_cast<size_t>(found.position(0))) << "one line: " << run.errors;
    const int screenBegan = FirstFrameOf(run.Scenes(), stuck.screen);
    ASSERT_GE(screenBegan, 0);
    const int frame = std::stoi(found[1]);
    EXPECT_GT(frame, screenBegan);
    EXPECT_LE(frame, screenBegan + stuck.withinFrames);
    EXPECT_EQ(ReadText(run.folder / "user" / "stuck.png").substr(0, 4), "\x89PNG");
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, StuckRunTest, ::testing::ValuesIn(StuckRuns),
                         [](const ::testing::TestParamInfo<StuckRun>& info) { return std::string(info.param.name); });

} // namespace
