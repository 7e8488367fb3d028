// The data lint for the story: the scenario list loads to its end with the
// game's loader, and every adventure and ending step names a file the game
// can read; the ending's file holds the clip the ending scene plays; every
// adventure script compiles whole with every name resolved, opens each
// window with its first line, the background list is whole, and each
// chapter but the last chooses the next; every
// chapter has the number, title and ranks the intermission's bar shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/scenario_list.h"
#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/movie/movie_clip.h"
#include "framework/movie/symbol_library.h"
#include "framework/name_table.h"
#include "framework/script/call_command.h"
#include "framework/script/command_list.h"
#include "story/adventure/adv_commands.h"
#include "story/adventure/adv_emitters.h"
#include "story/adventure/adv_parser.h"
#include "story/adventure/adv_program.h"
#include "story/adventure/adv_scene.h"
#include "tests/data/demo_files.h"
#include "tests/data/demo_folders.h"
#include "tests/data/demo_story_world.h"
#include "tests/data/parse_stops.h"

namespace QLN {
namespace {

class DemoStoryLint : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        CFileAccessor::SetBaseFolder(DemoData::TreeFolder(GetParam()).string());
        ConfigTable = CConfigTable();
        LoadConfigFile(ConfigTable, ConfigXmlFileName);
        EXPECT_EQ(DemoData::ParseStops([this] { LoadScenarioFile(scenarios_, ConfigTable.GetFileName("SCENARIO")); }),
                  "");
        ASSERT_FALSE(scenarios_.scenarios.empty());
    }

    CScenarioList scenarios_;
};

TEST_P(DemoStoryLint, AdventureAndEndingStepsNameReadableFiles)
{
    // Battle steps wait for the stage files of the tactical map.
    for (const auto& [number, scenario] : scenarios_.scenarios)
        for (const CScenarioStep& step : scenario.steps) {
            if (step.kind == CScenarioStep::Battle) continue;
            CFileAccessor file;
            EXPECT_EQ(file.Read(scenario.GetStepFile(step.id)), ReadResult::Loaded)
                << "scenario " << number << " step " << step.id << ": " << scenario.GetStepFile(step.id);
        }
}

// The intermission's bar shows every chapter's number and title, and its
// proficiency rank can reach all three marks.
TEST_P(DemoStoryLint, EveryChapterGivesTheBarATitleAndARank)
{
    for (const auto& [number, scenario] : scenarios_.scenarios) {
        EXPECT_GT(scenario.chapterNumber, 0) << "scenario " << number;
        EXPECT_FALSE(scenario.title.empty()) << "scenario " << number;
        EXPECT_EQ(scenario.GetExpertRank(scenario.normalThreshold - 1), 0) << "scenario " << number;
        EXPECT_EQ(scenario.GetExpertRank(scenario.normalThreshold), 1) << "scenario " << number;
        EXPECT_EQ(scenario.GetExpertRank(scenario.hardThreshold + 1), 2) << "scenario " << number;
    }
}

// A new game starts at "01_C" with both heroes; without them it cannot start.
TEST_P(DemoStoryLint, NewGameFindsTheFirstChapterAndBothHeroes)
{
    EXPECT_GE(scenarios_.names.Find("01_C"), 0);
    CNameTable charaIds;
    charaIds.LoadIdFile(ConfigTable.GetFileName("CHARA_ID"));
    for (const char* hero : {"PLAYER_VESTOR", "PLAYER_LIMERA"}) EXPECT_GE(charaIds.Find(hero), 0) << hero;
}

TEST_P(DemoStoryLint, EveryEndingStepHoldsTheEndingClip)
{
    // Sound keyframes take their numbers when their file is read.
    SeNames = CNameTable();
    SeNames.LoadIdFile(ConfigTable.GetFileName("SE_ID"));
    for (const auto& [number, scenario] : scenarios_.scenarios)
        for (const CScenarioStep& step : scenario.steps) {
            if (step.kind != CScenarioStep::Ending) continue;
            CSymbolLibrary symbols;
            const std::string file = scenario.GetStepFile(step.id);
            EXPECT_EQ(DemoData::ParseStops([&] { LoadSymbolFile(symbols, file); }), "");
            EXPECT_NE(dynamic_cast<CMovieClip*>(symbols.CreateByName("ED").get()), nullptr)
                << scenario.GetStepFile(step.id);
        }
}

// What the loader logs, with QLN_LOG set, about a script it could not use
// whole: where a parse stopped, names that did not resolve, functions
// defined twice.
std::string CompileComplaints(const std::function<void()>& load) { return DemoData::LogLines(load, "qln: "); }

// The commands of every block of a compiled program, MAIN and functions.
std::vector<const CCommand*> CompiledCommands(CAdvProgram& program)
{
    std::vector<const CCommand*> commands;
    for (int id = CAdvProgram::MainId;; ++id) {
        CSmartPointer<CCompositeNode> state;
        program.Create(state, id);
        auto* runner = dynamic_cast<CCommandList*>(state.get());
        if (!runner || !runner->GetBlock()) break;
        for (int index = 0; index < runner->GetBlock()->GetCommandCount(); ++index)
            commands.push_back(runner->GetBlock()->GetCommand(index));
    }
    return commands;
}

class DemoAdventureLint : public testing::TestWithParam<const char*> {
protected:
    DemoData::DemoStoryWorld world_{GetParam()};
};

TEST_P(DemoAdventureLint, EveryScriptCompilesWholeAndChoosesTheNextChapter)
{
    CScenarioList& scenarios = world_.Database().scenarios;
    const int lastChapter = scenarios.names.Find("06_C");
    ASSERT_GE(lastChapter, 0);
    for (const auto& [number, scenario] : scenarios.scenarios) {
        int routeCalls = 0;
        int nextChoices = 0;
        for (const CScenarioStep& step : scenario.steps) {
            if (step.kind != CScenarioStep::Adventure) continue;
            const std::string file = scenario.GetStepFile(step.id);
            CAdvContext context;
            context.game = world_.context.game;
            CAdvProgram program;
            EXPECT_EQ(CompileComplaints([&] { LoadAdvFile(program, file, context); }), "") << file;
            const std::vector<const CCommand*> commands = CompiledCommands(program);
            EXPECT_FALSE(commands.empty()) << file << ": no MAIN";
            for (const CCommand* command : commands) {
                if (dynamic_cast<const CCallCommand*>(command) && command->GetOperand() == AdvHeroRouteState) ++routeCalls;
                if (dynamic_cast<const CSetNextScenarioCommand*>(command)) {
                    ++nextChoices;
                    EXPECT_NE(scenarios.Find(command->GetOperand()), nullptr) << file << ": next names no chapter";
                }
            }
        }
        SCOPED_TRACE(scenario.title);
        if (number == lastChapter) {
            EXPECT_EQ(routeCalls + nextChoices, 0) << "the last chapter chooses no next";
        } else if (number == scenarios.names.Find("01_C")) {
            EXPECT_EQ(routeCalls, 1) << "the first chapter ends with the hero route";
        } else {
            EXPECT_EQ(nextChoices, 1) << "a chapter names the next";
        }
    }
}

TEST_P(DemoAdventureLint, BackgroundListIsWholeAndEveryPictureResolves)
{
    CBackTable table;
    EXPECT_EQ(CompileComplaints([&] { LoadBackFile(table, ConfigTable.GetFileName("ADV_BACK")); }), "");
    EXPECT_EQ(table.entries.size(), 5u);
    for (const auto& [number, entry] : table.entries) {
        EXPECT_GE(entry.sprite, 0) << number;
        Draw::CSprite picture;
        table.sprites.GetSprite(picture, entry.sprite);
        EXPECT_TRUE(picture.plane) << number << ": its image did not load";
        EXPECT_EQ(picture.GetWidth(), 640) << number;
        EXPECT_EQ(picture.GetHeight(), 480) << number;
    }
}

// A window shown before its first line would open the scene on an empty
// frame and a blank name plate: each side's window is shown only after a
// line was given to it.
TEST_P(DemoAdventureLint, EveryWindowOpensWithItsFirstLine)
{
    for (const auto& [number, scenario] : world_.Database().scenarios.scenarios)
        for (const CScenarioStep& step : scenario.steps) {
            if (step.kind != CScenarioStep::Adventure) continue;
            const std::string file = scenario.GetStepFile(step.id);
            const std::vector<std::string> lines = DemoData::Lines(file);
            ASSERT_FALSE(lines.empty()) << file;
            for (const std::string side : {"LEFT", "RIGHT"}) {
                bool spoken = false;
                for (const std::string& line : lines) {
                    spoken |= line.find("<msg side=\"" + side + "\"") != std::string::npos;
                    if (line.find("<state side=\"" + side + "\" ctrl=\"VISIBLE\"/>") != std::string::npos) {
                        EXPECT_TRUE(spoken) << file << ": the " << side << " window opens empty";
                        break;
                    }
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Trees, DemoAdventureLint, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

INSTANTIATE_TEST_SUITE_P(Trees, DemoStoryLint, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

} // namespace
} // namespace QLN
