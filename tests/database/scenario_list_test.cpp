// The scenario file read from byte-exact fixtures: numbers and names in file
// order, steps numbered per scenario with their files, the proficiency
// ranks, unknown numbers and steps, and how far a faulty file is kept.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "database/scenario_list.h"
#include "platform/text_codec.h"
#include "test_names.h"

namespace {

using namespace QLN;
using namespace QLN::Test;

// The base folder is static shared state that other tests also set, so it is set again before each
// load.
CScenarioList LoadScenarios(const std::string& fileName)
{
    CFileAccessor::SetBaseFolder(DatabaseFixtures);
    CScenarioList list;
    LoadScenarioFile(list, fileName);
    return list;
}

TEST(ScenarioList, ScenariosInFileOrderWithTheirSteps)
{
    const CScenarioList list = LoadScenarios("scenario.xml");
    ASSERT_EQ(list.scenarios.size(), 2u);
    // Names get numbers in the order their scenarios appear in the file.
    EXPECT_EQ(list.names.Find("01_A"), 0) << "the first scenario is found by its name";
    EXPECT_EQ(list.names.Find("02_B"), 1);

    const CScenario* first = list.Find(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->chapterNumber, 1);
    EXPECT_EQ(ToUtf8(first->title), "旅立ちの朝");
    EXPECT_EQ(first->normalThreshold, 10);
    EXPECT_EQ(first->hardThreshold, 20);
    // In each pair the second member numbers the step within its scenario: 0, 1, 2 here, starting
    // again at 0 in the second scenario.
    EXPECT_EQ(first->steps, (std::vector<CScenarioStep>{{0, 0}, {1, 1}, {0, 2}}));
    EXPECT_EQ(first->GetStepFile(0), "adv/01_a_open.xml");
    EXPECT_EQ(first->GetStepFile(1), "stage/01_a.xml");
    EXPECT_EQ(first->GetStepFile(2), "adv/01_a_close.xml");
    // Step ids outside 0..2, including -1, answer an empty file name.
    EXPECT_EQ(first->GetStepFile(3), "") << "an unknown step";
    EXPECT_EQ(first->GetStepFile(-1), "");

    const CScenario* second = list.Find(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->steps, (std::vector<CScenarioStep>{{1, 0}, {2, 1}})) << "step ids start again at 0";
    EXPECT_EQ(second->GetStepFile(1), "adv/ending.xml");
    EXPECT_EQ(ToUtf8(list.GetTitle(1)), "終わりの歌");
    EXPECT_EQ(list.GetChapterNumber(1), 2);
}

TEST(ScenarioList, UnknownNumbersAnswerZeroAndEmpty)
{
    const CScenarioList list = LoadScenarios("scenario.xml");
    // -1 and 2 lie just outside the two numbers read, 0 and 1.
    for (int number : {-1, 2}) {
        EXPECT_EQ(list.Find(number), nullptr) << number;
        EXPECT_EQ(list.GetChapterNumber(number), 0) << number;
        EXPECT_EQ(list.GetTitle(number), "") << number;
    }
    EXPECT_EQ(list.names.Find("99_Z"), -1);
}

TEST(ScenarioList, ExpertRanks)
{
    struct Case {
        int normal;
        int hard;
        int score;
        int rank;
    };
    // Below normal gives rank 0, normal through hard gives 1, above hard gives 2: scores 9, 10, 20
    // and 21 give 0, 1, 1 and 2. With both thresholds at INT_MAX, any score below them gives 0,
    // including negative ones.
    const Case cases[] = {
        {10, 20, 9, 0}, {10, 20, 10, 1}, {10, 20, 20, 1}, {10, 20, 21, 2},
        {INT_MAX, INT_MAX, 0, 0}, {INT_MAX, INT_MAX, INT_MAX - 1, 0}, {INT_MAX, INT_MAX, -5, 0},
    };
    for (const Case& c : cases) {
        CScenario scenario;
        scenario.normalThreshold = c.normal;
        scenario.hardThreshold = c.hard;
        EXPECT_EQ(scenario.GetExpertRank(c.score), c.rank) << c.normal << "/" << c.hard << ", score " << c.score;
    }
    // With default thresholds, even a score of 1000 gives rank 0.
    EXPECT_EQ(CScenario().GetExpertRank(1000), 0) << "a new scenario has no thresholds";
}

TEST(ScenarioList, FaultyScenarioEndsTheList)
{
    struct Case {
        const char* file;
        const char* fault;
        std::size_t stepsOfFaulty;
    };
    // Each file keeps the scenario before the fault and the faulty one with whatever it had read
    // up to the fault. That is no steps when expert is missing, and one step before the unknown
    // element.
    const Case cases[] = {
        {"scenario_no_expert.xml", "a scenario without expert", 0},
        {"scenario_unknown_step.xml", "an unknown step element", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const CScenarioList list = LoadScenarios(c.file);
        ASSERT_EQ(list.scenarios.size(), 2u) << "the scenario before, and the faulty one from its start tag";
        EXPECT_EQ(list.Find(0)->steps.size(), 3u);
        const CScenario* faulty = list.Find(1);
        ASSERT_NE(faulty, nullptr);
        EXPECT_NE(faulty->chapterNumber, 0) << "it keeps its chapter number and title";
        EXPECT_FALSE(faulty->title.empty());
        EXPECT_EQ(faulty->steps.size(), c.stepsOfFaulty);
        EXPECT_EQ(list.names.Find("04_D"), -1) << "no scenario after the fault is read";
    }
}

TEST(ScenarioList, NothingIsReadWithoutTheDeclarationOrTheFile)
{
    // Without the declaration, or without the file at all, the list stays empty and the load
    // doesn't throw.
    EXPECT_TRUE(LoadScenarios("scenario_no_declaration.xml").scenarios.empty());
    EXPECT_TRUE(LoadScenarios("no_such_file.xml").scenarios.empty());
}

TEST(ScenarioList, ClearEmptiesNumbersAndNames)
{
    CScenarioList list = LoadScenarios("scenario.xml");
    // Clear must empty the names as well as the scenarios, or Find would still answer a number for
    // "01_A".
    list.Clear();
    EXPECT_TRUE(list.scenarios.empty());
    EXPECT_EQ(list.names.Find("01_A"), -1);
}

} // namespace
