// The data lint for the story: the scenario list loads to its end with the
// game's loader, and every adventure and ending step names a file the game
// can read; the ending's file holds the clip the ending scene plays.
#include <gtest/gtest.h>

#include "database/scenario_list.h"
#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/movie/movie_clip.h"
#include "framework/movie/symbol_library.h"
#include "framework/name_table.h"
#include "tests/data/demo_folders.h"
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
            EXPECT_EQ(file.Read(scenario.GetStepFile(step.id)), 0)
                << "scenario " << number << " step " << step.id << ": " << scenario.GetStepFile(step.id);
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

INSTANTIATE_TEST_SUITE_P(Trees, DemoStoryLint, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

} // namespace
} // namespace QLN
