// The chapter driver over the stand-in scenes: what it pushes for each step,
// retries, the intermission's result, the three ways in, and the mends
// (unknown scenario, empty play list, unknown step kind, continue matching
// battles only).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/file/serializer.h"
#include "story/adventure/adv_scene.h"
#include "story/scenario_scene.h"
#include "tests/story/intermission_stand_in.h"
#include "tests/story/map_scene_stand_in.h"
#include "tests/story/story_world.h"

namespace QLN {
namespace {

using StoryTest::StoryWorld;

// A scene that stays until the test ends: the title and the ending.
class CStayingScene : public CNodeList {};

struct Case {
    const char* name;
    std::vector<CScenarioStep> steps;
    // Pushed onto the context's value stack just before the jump to the scenario scene, so the
    // driver finds it on top when it starts.
    int mode;
    std::vector<int> battleOutcomes;
    std::vector<int> intermissionResults;
    std::vector<std::string> expected;   // "type" or "type:top,second" as each scene starts
    // Checked against the campaign summary's retryCount after the run.
    int expectedRetries = 0;
    int currentScenario = 0;
    int suspendedStage = -1;
    bool writeSuspendFile = false;
};

// Short names keep each table row on one or two lines.
constexpr int Adv = CScenarioStep::Adventure;
constexpr int Battle = CScenarioStep::Battle;
constexpr int End = CScenarioStep::Ending;

// Rows that list fewer fields keep the defaults: no retries, scenario 0, suspendedStage -1 and no
// suspend file. Step kinds 7 and 9 and mode 7 are numbers the named constants do not use.
const Case Cases[] = {
    {"AdventureBattleEnding", {{Adv, 10}, {Battle, 3}, {End, 99}}, 0, {0}, {}, {"5", "6:10,0", "7:3,0", "10:99,0"}},
    {"LossesAreFoughtAgainThenTheChapterEnds", {{Battle, 3}}, 0, {1, 2, 0}, {0},
     {"5", "7:3,0", "7:3,-1", "7:3,-1", "8", "2"}, 2},
    {"MapSceneAsksForTheTitle", {{Battle, 3}, {Adv, 4}}, 0, {-1}, {}, {"5", "7:3,0", "2"}},
    {"IntermissionGoesOnToTheNextScenario", {{Adv, 10}}, 0, {}, {1, 0}, {"5", "6:10,0", "8", "6:20,0", "8", "2"}},
    {"IntermissionZeroGoesToTheTitle", {{Adv, 10}}, 0, {}, {0}, {"5", "6:10,0", "8", "2"}},
    {"UnknownScenarioGoesToTheTitle", {{Adv, 10}}, 0, {}, {}, {"5", "2"}, 0, 42},
    {"EmptyPlayListCallsTheIntermission", {}, 0, {}, {0}, {"5", "8", "2"}},
    {"UnknownStepKindIsSkipped", {{7, 1}, {Adv, 10}, {9, 2}}, 0, {}, {0}, {"5", "6:10,0", "8", "2"}},
    {"LoadedGameOpensTheIntermission", {{Adv, 10}}, 1, {}, {0}, {"5", "8", "2"}},
    {"UnknownModeReturns", {{Adv, 10}}, 7, {}, {}, {"5"}},
    {"ContinueGoesOnAfterTheSuspendedBattle", {{Adv, 3}, {Battle, 3}, {Adv, 7}}, 2, {0}, {0},
     {"5", "7:-1,0", "6:7,0", "8", "2"}, 0, 0, 3, true},
    {"ContinueWithABattleTheListLacksEndsTheChapter", {{Adv, 3}}, 2, {0}, {0}, {"5", "7:-1,0", "8", "2"}, 0, 0, 5, true},
    {"ContinueLostIsFoughtAgain", {{Battle, 3}, {Adv, 7}}, 2, {1, 0}, {0}, {"5", "7:-1,0", "7:3,-1", "6:7,0", "8", "2"}, 1,
     0, 3, true},
    {"ContinueWithoutSuspendFileGoesToTheTitle", {{Battle, 3}}, 2, {}, {}, {"5", "2"}, 0, 0, 3, false},
};

class ScenarioSceneTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        const Case& test = GetParam();
        CGameDatabase& database = world_.Database();
        database.scenarios.scenarios[0].steps = test.steps;
        // A second scenario with a single adventure step, with nextScenario pointing at it, gives
        // a run that goes on past scenario 0 a place to land.
        database.scenarios.scenarios[1].steps = {{Adv, 20}};
        database.campaign.summary.currentScenario = test.currentScenario;
        database.campaign.nextScenario = 1;
        CMapSceneStandIn::outcomes.assign(test.battleOutcomes.begin(), test.battleOutcomes.end());
        CMapSceneStandIn::suspendedStage = test.suspendedStage;
        CIntermissionStandIn::results.assign(test.intermissionResults.begin(), test.intermissionResults.end());
        if (test.writeSuspendFile) WriteSuspendFile();

        Record<CScenarioScene>(SceneScenario, false);
        Record<CAdvScene>(SceneAdventure, true);
        Record<CMapSceneStandIn>(SceneMap, true);
        Record<CIntermissionStandIn>(SceneIntermission, false);
        Record<CStayingScene>(SceneTitle, false);
        Record<CStayingScene>(SceneEnding, true);
    }

    void TearDown() override
    {
        CMapSceneStandIn::outcomes.clear();
        CMapSceneStandIn::suspendedStage = -1;
        CIntermissionStandIn::results.clear();
    }

    // Logs each scene as it is made, with the two values on top of the stack
    // for the scenes that take operands.
    template <typename Scene>
    void Record(int type, bool withOperands)
    {
        // The lambda captures `this`. That is sound only because the factory lives in world_,
        // which dies with the fixture.
        world_.factory->Register(type, [this, type, withOperands] {
            std::string entry = std::to_string(type);
            if (withOperands) entry += ":" + TopTwo();
            log_.push_back(entry);
            return CSmartPointer<CCompositeNode>(new Scene);
        });
    }

    // Pops the top value so the one beneath can be read, then pushes it back. The scene being made
    // then finds the stack as it was. For example, a stack ending 0 then 10 gives "10,0".
    std::string TopTwo()
    {
        CSceneContext& context = world_.context;
        const int top = context.TopValue();
        context.PopValue();
        const int second = context.TopValue();
        context.PushValue(top);
        return std::to_string(top) + "," + std::to_string(second);
    }

    // A campaign in scenario 0, then bytes of a battle the driver must not read.
    void WriteSuspendFile()
    {
        // The campaign comes first and the int after it. The driver is meant to stop after reading
        // the campaign.
        CCampaign campaign;
        campaign.summary.currentScenario = 0;
        CSerializer writer;
        writer.SerializeObject(campaign);
        int battlePart = 12345;
        writer.SerializeInt(battlePart);
        // ASSERT_EQ in a void helper only leaves this function. The test goes on and fails on its
        // log instead.
        ASSERT_EQ(writer.Save(SaveFolderName + "\\" + SuspendFileName), WriteResult::Written);
    }

    StoryWorld world_;
    std::vector<std::string> log_;
};

TEST_P(ScenarioSceneTest, RunsTheChapter)
{
    const Case& test = GetParam();
    world_.context.PushValue(test.mode);
    world_.scenes.Jump(SceneScenario);
    // The step count is fixed. A run that reaches a staying scene or an unknown mode then idles
    // for the remaining frames, and the log shows nothing more.
    for (int frame = 0; frame < 20; ++frame) world_.RunFrame();
    EXPECT_EQ(log_, test.expected);
    EXPECT_EQ(world_.Database().campaign.summary.retryCount, test.expectedRetries);
}

// Each row's name becomes its test name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Chapters, ScenarioSceneTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses its own world without the fixture. Only three scene types are registered, and the adventure
// scene is a staying one, so the run stops there. An intermission result of 1 sends the driver on
// to nextScenario.
TEST(ScenarioScene, NextScenarioBecomesCurrentAndTheNextIdIsCleared)
{
    StoryWorld world;
    CGameDatabase& database = world.Database();
    database.scenarios.scenarios[0].steps = {};
    database.scenarios.scenarios[1].steps = {{Adv, 20}};
    database.campaign.nextScenario = 1;
    CIntermissionStandIn::results = {1};
    world.factory->Register(SceneScenario, [] { return CSmartPointer<CCompositeNode>(new CScenarioScene); });
    world.factory->Register(SceneIntermission, [] { return CSmartPointer<CCompositeNode>(new CIntermissionStandIn); });
    world.factory->Register(SceneAdventure, [] { return CSmartPointer<CCompositeNode>(new CStayingScene); });
    world.context.PushValue(CScenarioScene::ModeNewGame);
    world.scenes.Jump(SceneScenario);
    for (int frame = 0; frame < 5; ++frame) world.RunFrame();
    EXPECT_EQ(world.scenes.GetCurrentType(), SceneAdventure);
    EXPECT_EQ(database.campaign.summary.currentScenario, 1);
    EXPECT_EQ(database.campaign.nextScenario, -1);
    EXPECT_EQ(world.context.GetScenario().get(), database.scenarios.Find(1));
    // With no TearDown here, the static list is cleared by hand. EXPECT failures do not return, so
    // this line still runs.
    CIntermissionStandIn::results.clear();
}

} // namespace
} // namespace QLN
