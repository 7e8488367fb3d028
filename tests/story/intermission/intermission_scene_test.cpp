// The intermission scene over scripted mouse input: the fade-in and the
// unlock after it, the values it leaves for the chapter driver, the save
// screen's call and the rebuild after a load, and the frame in which a
// pointed figure reaches the summary.
#include <gtest/gtest.h>

#include "framework/draw/number_node.h"
#include "framework/scene_factory.h"
#include "story/intermission/intermission_campaign_bar.h"
#include "story/intermission/intermission_main_menu.h"
#include "story/intermission/intermission_menu_cache.h"
#include "story/intermission/intermission_scene.h"
#include "story/intermission/party_list_window.h"
#include "tests/story/intermission/party_world.h"

namespace QLN {
namespace {

using IntermissionTest::PartyWorld;

// ClickAt writes two script lines: the mouse moves to (x, y) in the given frame and the left
// button is tapped in the next. For example, ClickAt(35, 569, 369) gives "35 mouse 569 369" and
// then "36 tap left".
std::string ClickAt(int frame, int x, int y)
{
    return std::to_string(frame) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 1) + " tap left\n";
}
// Screen points of the main menu's buttons and of the first figure.
constexpr int NextX = 569, NextY = 369;
constexpr int TitleX = 560, TitleY = 423;
constexpr int SearchX = 390, SearchY = 355;
constexpr int DataX = 470, DataY = 355;
// The right end of データ's plate, just left of where 次の話へ's begins.
constexpr int DataPlateEndX = 531;
constexpr int FirstFigureX = 100, FirstFigureY = 120;
// The fade-in has ended and the input is unlocked by then.
constexpr int Settled = 35;

// Each test builds its world through Open, and world_ keeps it so the helpers below can reach the
// scene between runs of frames.
class IntermissionSceneTest : public testing::Test {
protected:
    // The chapter driver (staying) has called the intermission for the
    // first chapter; the party is 0 and 1.
    void Open(const std::string& script)
    {
        // Open replaces any earlier world, so a loop that calls it once per case starts every case
        // from a fresh world.
        world_ = std::make_unique<PartyWorld>(script);
        CGameDatabase& database = world_->Database();
        // Scenarios 0 and 1 get chapter numbers 1 and 2. The load test switches to scenario 1 and
        // expects the bar to read 2.
        for (int number : {0, 1}) {
            database.scenarios.scenarios[number].chapterNumber = number + 1;
            database.scenarios.scenarios[number].title = "T" + std::to_string(number);
        }
        world_->AddParty({0, 1});
        world_->Campaign().summary.money = 300;
        world_->context.scenario = CSmartPointer<CScenario>::Link(database.scenarios.Find(0));
        // The input starts locked, and the first test checks that it stays locked until the
        // fade-in is over.
        world_->Input().SetLocked(true);
        world_->Register<CIntermissionScene>(SceneIntermission);
        world_->RegisterStaying(SceneScenario);
        world_->RegisterStaying(SceneSaveLoad);
        // The scenario scene is made current by running one frame. The intermission is then called
        // from that scene's manager, so leaving the intermission resumes the scenario and writes
        // "resumed with" plus the value to the log.
        world_->scenes.Call(SceneScenario, false);
        world_->RunFrames(1);
        world_->scenes.GetCurrentScene()->GetManager()->Call(SceneIntermission, true);
    }

    CIntermissionScene& Scene() { return world_->Top<CIntermissionScene>(); }
    // This is false once the intermission has returned and the scenario scene is current again.
    bool IntermissionShown() { return dynamic_cast<CIntermissionScene*>(world_->scenes.GetCurrentScene().get()); }
    CIntermissionMainMenu& Menu()
    {
        // The main menu is reached through the scene's menu cache. A reference dynamic_cast throws
        // std::bad_cast if the child has another type.
        auto& cache = dynamic_cast<CIntermissionMenuCache&>(*Scene().FindChild(CIntermissionScene::MenuCacheKey));
        return dynamic_cast<CIntermissionMainMenu&>(*cache.GetCurrentScene());
    }
    CNode& Summary() { return *Menu().FindChild(CIntermissionMainMenu::SummaryKey); }
    int BarNumber(int key)
    {
        CNode& bar = *Scene().FindChild(CIntermissionScene::CampaignBarKey);
        // BarNumber finds the campaign bar by key, then its number child by key, and reads the
        // value it shows.
        return dynamic_cast<CNumberNode&>(*static_cast<CCompositeNode&>(bar).FindChild(key)).GetValue();
    }
    int ListedMembers()
    {
        auto& list = dynamic_cast<CPartyListWindow&>(*Menu().FindChild(CIntermissionMainMenu::PartyListKey));
        // ListedMembers counts the cells on the party list's first page: two for the party 0 and
        // 1, and three after a load that adds character 2.
        return list.GetPage(0)->CountCells();
    }

    std::unique_ptr<PartyWorld> world_;
};

TEST_F(IntermissionSceneTest, InputIsUnlockedInTheFirstUpdateAfterTheFadeIn)
{
    Open("");
    // The loop counts the updates that follow this first one while the fade layer is fading. The
    // cap of 100 makes a fade that never ends fail instead of hang.
    world_->RunFrames(1);
    int frames = 0;
    while (world_->Game().GetFadeLayer()->IsFading() && frames < 100) {
        EXPECT_TRUE(world_->Input().IsLocked()) << "unlocked during the fade, frame " << frames;
        world_->RunFrames(1);
        ++frames;
    }
    // Adding 1 counts the frame the fade started in. With FadeFrames equal to N, the loop body
    // runs N - 1 times.
    EXPECT_EQ(frames + 1, CIntermissionScene::FadeFrames) << "counting the frame it started in";
    EXPECT_TRUE(world_->Input().IsLocked()) << "unlocked in the frame the fade ended";
    // The unlock comes in the update after the fade ends, not in the same one.
    world_->RunFrames(1);
    EXPECT_FALSE(world_->Input().IsLocked());
    EXPECT_TRUE(world_->Input().IsCursorVisible());
    EXPECT_EQ(Scene().GetState(), CIntermissionScene::StateIdle);
    EXPECT_FALSE(Summary().IsVisible()) << "the summary shows before anyone was pointed at";
}

// Each case holds a button's screen point and the value it must leave on the context's stack: 1
// for the next chapter, 0 for the title.
struct LeaveCase {
    const char* name;
    int x;
    int y;
    int result;
};

TEST_F(IntermissionSceneTest, ButtonsLeaveOneValueAfterTheFadeOut)
{
    for (const LeaveCase& test : {LeaveCase{"NextChapter", NextX, NextY, 1}, LeaveCase{"Title", TitleX, TitleY, 0}}) {
        SCOPED_TRACE(test.name);
        Open(ClickAt(Settled, test.x, test.y));
        // Open already ran frame 1, so these frames run past the tap in frame Settled + 1 and the
        // button has acted.
        world_->RunFrames(Settled + 2);
        EXPECT_EQ(Scene().GetState(), CIntermissionScene::StateWaitFadeOut);
        // The scene's own stack stays empty, while the context shared with the chapter driver
        // holds exactly one value.
        EXPECT_EQ(Scene().Party().CountValues(), 0) << "the own stack changed";
        EXPECT_EQ(world_->context.CountValues(), 1);
        EXPECT_EQ(world_->context.TopValue(), test.result);
        // After FadeFrames - 2 more frames the fade-out is not over. Four further frames are
        // enough for the scene to return.
        world_->RunFrames(CIntermissionScene::FadeFrames - 2);
        EXPECT_TRUE(IntermissionShown()) << "returned before the fade-out ended";
        world_->RunFrames(4);
        EXPECT_FALSE(IntermissionShown());
        // The scenario's log entry shows it was resumed with the same value the button left.
        EXPECT_EQ(world_->log.back(), "resumed with " + std::to_string(test.result));
        EXPECT_EQ(world_->context.CountValues(), 1);
    }
}

TEST_F(IntermissionSceneTest, SearchCannotBePressed)
{
    // The search button is clicked, and ten frames later the scene is still idle with nothing
    // pushed.
    Open(ClickAt(Settled, SearchX, SearchY));
    world_->RunFrames(Settled + 10);
    EXPECT_EQ(Scene().GetState(), CIntermissionScene::StateIdle);
    EXPECT_EQ(world_->context.CountValues(), 0);
    EXPECT_TRUE(IntermissionShown());
}

TEST_F(IntermissionSceneTest, DataCallsTheSaveScreenInItsSavingModeFromAnywhereOnItsPlate)
{
    // The click must hit the button both at its usual point and at x 531, the last column before
    // the next-chapter plate.
    for (int x : {DataX, DataPlateEndX}) {
        Open(ClickAt(Settled, x, DataY));
        world_->RunFrames(Settled + 3);
        // The log's last entry records the frame number and the scene called, here frame Settled +
        // 3 and the save screen.
        EXPECT_EQ(world_->log.back(), std::to_string(Settled + 3) + " " + std::to_string(SceneSaveLoad)) << "x " << x;
        EXPECT_EQ(world_->context.TopValue(), 1) << "x " << x;
        EXPECT_EQ(world_->context.CountValues(), 1) << "x " << x;
    }
}

TEST_F(IntermissionSceneTest, PointedFigureReachesTheSummaryInTheNextFrame)
{
    // The mouse rests on the first figure from frame Settled and moves off to (300, 300) ten
    // frames later.
    Open(std::to_string(Settled) + " mouse " + std::to_string(FirstFigureX) + " " + std::to_string(FirstFigureY) +
         "\n" + std::to_string(Settled + 10) + " mouse 300 300\n");
    // Open ran frame 1: this ends with the frame the mouse arrives in.
    world_->RunFrames(Settled - 1);
    // In the frame the mouse arrives, the summary is still hidden. It appears one frame later,
    // once the grid has updated with the pointed figure.
    EXPECT_FALSE(Summary().IsVisible()) << "the report skipped the grid's next update";
    world_->RunFrames(1);
    EXPECT_TRUE(Summary().IsVisible());
    // The scene's own context records 0, the first figure's index, as the selection.
    EXPECT_EQ(Scene().Party().ReadVariable(CIntermissionContext::VariableSelected), 0);
    // These 20 frames cover the mouse leaving in frame Settled + 10. The summary stays shown
    // afterwards.
    world_->RunFrames(20);
    EXPECT_TRUE(Summary().IsVisible()) << "the selection went with the mouse";
}

TEST_F(IntermissionSceneTest, LoadedSaveRebuildsThePartyAndTheBar)
{
    Open("");
    world_->RunFrames(Settled);
    world_->AddCharacter(2);
    world_->Campaign().summary.money = 999;
    world_->Campaign().summary.currentScenario = 1;
    // SaveScreenLoaded is pushed as the save screen's result, and OnResume pops it, so the count
    // is 0 afterwards.
    world_->context.PushValue(CIntermissionScene::SaveScreenLoaded);
    Scene().OnResume(SceneSaveLoad, world_->context);
    EXPECT_EQ(world_->context.CountValues(), 0);
    // The rebuilt list includes character 2, which was added after Open.
    EXPECT_EQ(ListedMembers(), 3);
    EXPECT_EQ(BarNumber(CIntermissionCampaignBar::MoneyKey), 999);
    // currentScenario 1 selects scenario 1, whose chapterNumber is 2.
    EXPECT_EQ(BarNumber(CIntermissionCampaignBar::ChapterKey), 2);
    EXPECT_EQ(world_->context.scenario.get(), world_->Database().scenarios.Find(1));
    // After the rebuild the scene fades in again, so the input waits for a new fade.
    EXPECT_EQ(Scene().GetState(), CIntermissionScene::StateWaitFadeIn);
    EXPECT_TRUE(world_->Game().GetFadeLayer()->IsFading());
}

TEST_F(IntermissionSceneTest, SaveScreenClosedWithoutLoadingOnlyLeavesTheStack)
{
    Open("");
    world_->RunFrames(Settled);
    world_->AddCharacter(2);
    // A result other than SaveScreenLoaded is only popped. The list keeps its two members and the
    // state stays idle.
    world_->context.PushValue(-1);
    Scene().OnResume(SceneSaveLoad, world_->context);
    EXPECT_EQ(world_->context.CountValues(), 0);
    EXPECT_EQ(ListedMembers(), 2);
    EXPECT_EQ(Scene().GetState(), CIntermissionScene::StateIdle);
}

TEST_F(IntermissionSceneTest, LeavingWithAnEmptyOwnStackGoesToTheTitle)
{
    Open("");
    world_->RunFrames(Settled);
    // Forcing StateLeaving with nothing on the scene's own stack makes the scenario resume with 0,
    // the same value the title button leaves.
    Scene().SetState(CIntermissionScene::StateLeaving);
    world_->RunFrames(CIntermissionScene::FadeFrames + 3);
    EXPECT_FALSE(IntermissionShown());
    EXPECT_EQ(world_->log.back(), "resumed with 0");
}

TEST(IntermissionScene, ChapterNumbersFromNineSitFurtherRight)
{
    // Chapters 1 and 8 put the number at x 76, and 9 and 10 put it at x 82. The y is 34 in every
    // case.
    for (auto [chapter, x] : {std::pair{1, 76}, std::pair{8, 76}, std::pair{9, 82}, std::pair{10, 82}}) {
        PartyWorld world;
        CScenario scenario;
        scenario.chapterNumber = chapter;
        world.party.scenario = CSmartPointer<CScenario>::Link(&scenario);
        CIntermissionCampaignBar bar;
        // OnInit builds the bar's children, and Reset fills them from the party's scenario and
        // summary.
        bar.OnInit(world.party);
        bar.Reset(world.party);
        const CNode& number = *bar.FindChild(CIntermissionCampaignBar::ChapterKey);
        EXPECT_EQ(std::pair(number.GetX(), number.GetY()), std::pair(x, 34)) << chapter;
    }
}

TEST(IntermissionScene, BarShowsTheCampaignAndTheRank)
{
    PartyWorld world;
    CScenario scenario;
    scenario.normalThreshold = 10;
    scenario.hardThreshold = 20;
    world.party.scenario = CSmartPointer<CScenario>::Link(&scenario);
    CSaveSummary& summary = world.Campaign().summary;
    summary.money = 1234;
    summary.points = 56;
    summary.totalTurns = 40;
    summary.proficiency = 12;
    CIntermissionCampaignBar bar;
    bar.OnInit(world.party);
    bar.Reset(world.party);
    auto number = [&](int key) { return dynamic_cast<CNumberNode&>(*bar.FindChild(key)).GetValue(); };
    EXPECT_EQ(number(CIntermissionCampaignBar::MoneyKey), 1234);
    EXPECT_EQ(number(CIntermissionCampaignBar::PointsKey), 56);
    EXPECT_EQ(number(CIntermissionCampaignBar::TurnsKey), 40);
    EXPECT_EQ(number(CIntermissionCampaignBar::ProficiencyKey), 12);
    // The rank is checked here only as state 1, for thresholds 10 and 20 with the summary values
    // set above.
    EXPECT_EQ(bar.FindChild(CIntermissionCampaignBar::RankKey)->GetState(), 1);
    // ShowMoney refreshes the money without another Reset, so the new 5 shows at once.
    summary.money = 5;
    bar.ShowMoney(world.party);
    EXPECT_EQ(number(CIntermissionCampaignBar::MoneyKey), 5);
}

} // namespace
} // namespace QLN
