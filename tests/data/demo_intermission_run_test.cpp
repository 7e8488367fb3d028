// The demo's first chapter played in-process with the game's own scenes
// (the battle won at once by the chapter driver tests' map scene double)
// and Ctrl held: it ends in the intermission with the hero's party and the
// chapter's bar, and "次の話へ" starts the hero's second chapter. A save
// loaded from inside the intermission shows its own party, money and
// chapter and goes on from there.
#include <gtest/gtest.h>

#include "app/scene_registry.h"
#include "framework/draw/number_node.h"
#include "framework/draw/text_label.h"
#include "framework/sound/bgm_list.h"
#include "framework/sound/bgm_manager.h"
#include "framework/widgets/fade_layer.h"
#include "platform/text_codec.h"
#include "story/adventure/adv_scene.h"
#include "story/hero_select_scene.h"
#include "story/intermission/intermission_campaign_bar.h"
#include "story/intermission/intermission_main_menu.h"
#include "story/intermission/intermission_menu_cache.h"
#include "story/intermission/intermission_scene.h"
#include "story/saves/save_file.h"
#include "story/saves/save_load_choice_window.h"
#include "story/saves/save_load_context.h"
#include "story/saves/save_load_scene.h"
#include "story/scenario_scene.h"
#include "tests/data/demo_story_world.h"
#include "tests/story/map_scene_stand_in.h"

namespace QLN {
namespace {

constexpr int FrameLimit = 20000;

class GameWorld : public DemoData::DemoStoryWorld {
public:
    // Every world reads the loose data tree and hands its input script to the base world along
    // with it.
    explicit GameWorld(const std::string& input) : DemoStoryWorld(DemoData::LooseTree, input)
    {
        // Scenes that play music reach this world's own manager through the context; music_ is
        // built before the constructor body runs, so the pointer is valid from the start.
        context.music = &music_;
        CSmartPointer<CSceneFactory> factory = MakeSceneFactory();
        // The intermission is what these tests play: the battle is won at once.
        factory->Register(SceneMap, [] { return CSmartPointer<CCompositeNode>(new CMapSceneStandIn); });
        scenes.SetFactory(factory);
    }

    // Frames as the game loop runs them (update pass) until the scene of the
    // type is current; false when it never came.
    template <typename Scene>
    bool RunUntil(const std::function<bool(Scene&)>& ready = [](Scene&) { return true; })
    {
        // The frame count runs across calls and is never reset; it is kept public in frames.
        for (int frame = 0; frame < FrameLimit; ++frame) {
            ReadInput();
            RunFrame();
            // The fade layer and the music manager are stepped by hand after the scenes' frame,
            // because this loop takes the place of the game loop.
            Game().GetFadeLayer()->Dispatch(context);
            music_.Update();
            ++frames;
            // The cast gives null while another scene type is current, so polling goes on until
            // the wanted type arrives and its predicate agrees.
            auto* scene = dynamic_cast<Scene*>(scenes.GetCurrentScene().get());
            if (scene && ready(*scene)) return true;
        }
        return false;
    }
    // A reference dynamic_cast throws std::bad_cast when the current scene is not the
    // intermission, so call this only once the intermission is current.
    CIntermissionScene& Intermission() { return dynamic_cast<CIntermissionScene&>(*scenes.GetCurrentScene()); }
    // The main menu is reached through the intermission's menu cache, and only while that cache's
    // current scene is the main menu.
    CIntermissionMainMenu& Menu()
    {
        auto& cache =
            dynamic_cast<CIntermissionMenuCache&>(*Intermission().FindChild(CIntermissionScene::MenuCacheKey));
        return dynamic_cast<CIntermissionMainMenu&>(*cache.GetCurrentScene());
    }
    CIntermissionCampaignBar& Bar()
    {
        return dynamic_cast<CIntermissionCampaignBar&>(*Intermission().FindChild(CIntermissionScene::CampaignBarKey));
    }
    // "chapter 1 『...』 money 0 ..." as the bar shows it.
    std::string BarTrace()
    {
        auto number = [this](int key) { return dynamic_cast<CNumberNode&>(*Bar().FindChild(key)).GetValue(); };
        const std::string title = dynamic_cast<CTextLabel&>(*Bar().FindChild(CIntermissionCampaignBar::TitleKey))
                                      .GetFont()
                                      .GetText();
        // The title label's own text carries the 『』 around the chapter title, as the load test's
        // expectation shows.
        return "chapter " + std::to_string(number(CIntermissionCampaignBar::ChapterKey)) + " " + ToUtf8(title) +
               " money " + std::to_string(number(CIntermissionCampaignBar::MoneyKey)) + " points " +
               std::to_string(number(CIntermissionCampaignBar::PointsKey));
    }
    void StartNewGame(int hero)
    {
        // The qualified name reaches the free function rather than this member of the same name; a
        // failed ASSERT returns early, so nothing is pushed or called.
        ASSERT_TRUE(QLN::StartNewGame(Database(), hero));
        // The mode is pushed before the scenario scene is called, so that scene finds it when it
        // starts.
        context.PushValue(CScenarioScene::ModeNewGame);
        scenes.Call(SceneScenario, false);
    }
    bool RunToTheSettledIntermission()
    {
        // Waiting for StateIdle rather than for the scene type alone lets the intermission finish
        // entering before the menu or bar is touched.
        return RunUntil<CIntermissionScene>(
            [](CIntermissionScene& scene) { return scene.GetState() == CIntermissionScene::StateIdle; });
    }

    int frames = 0;

private:
    CBgmManager music_{CSmartPointer<CBgmList>(new CBgmList)};
};

// A hero index and the scenario name that the hero's route plays as its second chapter.
struct HeroCase {
    int hero;
    const char* secondChapter;
};

class DemoIntermissionRun : public testing::TestWithParam<HeroCase> {};

TEST_P(DemoIntermissionRun, FirstChapterEndsInTheIntermissionOfTheHerosRoute)
{
    const HeroCase& test = GetParam();
    GameWorld world("1 press ctrl\n");
    world.StartNewGame(test.hero);
    ASSERT_TRUE(world.RunToTheSettledIntermission());
    // The route narrowed the party to the hero (VESTOR 0, LIMERA 1).
    EXPECT_EQ(world.Intermission().Party().partyList, std::vector<int>{test.hero});
    EXPECT_EQ(world.BarTrace(), "chapter 1 『はじまりの港』 money 0 points 0");

    // Setting the menu state directly picks the menu entry without any input.
    world.Menu().SetState(CIntermissionMainMenu::StateNextChapter);
    ASSERT_TRUE(world.RunUntil<CAdvScene>());
    const CGameDatabase& database = world.Database();
    EXPECT_EQ(database.campaign.summary.currentScenario, database.scenarios.names.Find(test.secondChapter));
}

// The test instances are named Hero0 and Hero1.
INSTANTIATE_TEST_SUITE_P(Heroes, DemoIntermissionRun, testing::Values(HeroCase{0, "02_T"}, HeroCase{1, "02_H"}),
                         [](const auto& info) { return "Hero" + std::to_string(info.param.hero); });

TEST(DemoIntermissionLoad, SaveLoadedInsideTheIntermissionShowsItsCampaignAndGoesOnFromIt)
{
    GameWorld world("1 press ctrl\n");
    world.StartNewGame(0);
    ASSERT_TRUE(world.RunToTheSettledIntermission());
    const CScenarioList& scenarios = world.Database().scenarios;
    // A copy of the live campaign with changed fields, so the save differs from the running game
    // in every field that is checked.
    CCampaign other = world.Database().campaign;
    other.summary.money = 4321;
    other.summary.points = 77;
    other.summary.currentScenario = scenarios.names.Find("02_T");
    other.nextScenario = scenarios.names.Find("06_C");
    for (int member : {2, 3}) {
        other.party.insert(member);
        other.GetProgress(member, true);
    }
    // The save is written to slot 5 before the data screen opens, so the screen lists it.
    ASSERT_EQ(WriteSaveFile(other, 5), WriteResult::Written);

    world.Menu().SetState(CIntermissionMainMenu::StateData);
    ASSERT_TRUE(world.RunUntil<CSaveLoadScene>());
    auto& screen = dynamic_cast<CSaveLoadScene&>(*world.scenes.GetCurrentScene());
    // The slot goes into the screen's context variable before the state change that reads it.
    screen.GetContext().GetVariable(CSaveLoadContext::VariableSlot) = 5;
    screen.SetState(CSaveLoadScene::StateSlotChosen);
    // The save screen is already current, so this plays exactly one frame.
    ASSERT_TRUE(world.RunUntil<CSaveLoadScene>());
    ASSERT_EQ(screen.GetState(), CSaveLoadScene::StateChoiceOpen);
    // The answer is pushed before the state that consumes it is set.
    screen.GetContext().PushValue(CSaveLoadChoiceWindow::AnswerLoad);
    screen.SetState(CSaveLoadScene::StateChoiceAnswered);
    ASSERT_TRUE(world.RunToTheSettledIntermission());

    // Hero 0 from the running game plus members 2 and 3 that the save added.
    EXPECT_EQ(world.Intermission().Party().partyList, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(world.BarTrace(), "chapter 2 『" + ToUtf8(scenarios.GetTitle(other.summary.currentScenario)) +
                                    "』 money 4321 points 77");
    world.Menu().SetState(CIntermissionMainMenu::StateNextChapter);
    ASSERT_TRUE(world.RunUntil<CAdvScene>());
    // The save's nextScenario, not its current one, becomes the chapter that is played next.
    EXPECT_EQ(world.Database().campaign.summary.currentScenario, scenarios.names.Find("06_C"));
}

} // namespace
} // namespace QLN
