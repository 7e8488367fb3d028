// Hero selection over scripted clicks: the hero chosen, the new campaign it
// starts (the golden bytes of a new game), the fade-in that holds clicks back,
// the right click back to the title and the data a new game cannot lack.
#include <gtest/gtest.h>

#include "framework/name_table.h"
#include "framework/scene_factory.h"
#include "framework/windows/notice_window.h"
#include "story/hero_select_scene.h"
#include "tests/story/saves/save_data.h"
#include "tests/story/screen_world.h"

namespace QLN {
namespace {

using namespace SaveTest;
using StoryTest::ScreenWorld;

// The title clicks "はじめから" and the hero screen opens; it fades in over
// frames 1 to 30 and takes clicks from frame 32 on.
constexpr const char* ChooseSecondHero = "40 mouse 100 195\n41 tap left\n";
// Each script line is a frame number and an input. This one moves to the confirm point at frame 50
// and taps left at 51, well after the frame from which clicks are taken.
constexpr const char* ConfirmAt50 = "50 mouse 569 432\n51 tap left\n";

// The fixture swaps the global CharaIdNames table for a table holding the two hero names and
// restores the saved table in TearDown. Rows that strip a hero name therefore cannot leak into
// other tests.
class HeroSelectScene : public testing::Test {
protected:
    void SetUp() override
    {
        // The table is copied before UseHeroNames replaces it, so TearDown can put back whatever
        // was there before the test.
        savedCharaNames_ = CharaIdNames;
        UseHeroNames();
    }
    // This is static and separate from SetUp because the missing-data test must restore both names
    // before each of its rows.
    static void UseHeroNames()
    {
        // Starting from an empty table means only these two hero names are known.
        CharaIdNames = CNameTable();
        CharaIdNames.Add("PLAYER_VESTOR", Vestor);
        CharaIdNames.Add("PLAYER_LIMERA", Limera);
    }
    void TearDown() override { CharaIdNames = savedCharaNames_; }

    // Each call builds a fresh world and drops the previous one. It fills the database, sets the
    // campaign to the second-chapter save so tests can prove it untouched, registers the hero
    // scene plus the title and scenario it may leave to, and only then calls the hero scene.
    void Open(const std::string& script)
    {
        world_ = std::make_unique<ScreenWorld>(script);
        FillDatabase(world_->Database());
        world_->Database().campaign = SecondChapterCampaign();
        world_->Register<CHeroSelectScene>(SceneHeroSelect);
        for (int type : {SceneTitle, SceneScenario}) world_->RegisterStaying(type);
        world_->scenes.Call(SceneHeroSelect, false);
    }
    CHeroSelectScene& Scene() { return world_->Top<CHeroSelectScene>(); }

    std::unique_ptr<ScreenWorld> world_;
    CNameTable savedCharaNames_;
};

// This is the golden new-game save with byte 12 overwritten by the hero index. Every other byte of
// the campaign a confirm produces must match the fixture.
std::vector<uint8_t> NewGameBytes(int hero)
{
    std::vector<uint8_t> bytes = ReadFile(FixturePath("new_game.sav"));
    bytes[12] = static_cast<uint8_t>(hero);
    return bytes;
}

// No hero is clicked before the confirm, so the scene's own first choice, hero 0, is the one
// saved. The log must hold exactly these two entries.
TEST_F(HeroSelectScene, ConfirmingWithoutAClickStartsTheFirstHero)
{
    Open(ConfirmAt50);
    world_->RunFrames(90);
    EXPECT_EQ(Bytes(world_->Database().campaign), NewGameBytes(0));
    const std::vector<std::string> expected = {"1 3", "83 5"};
    EXPECT_EQ(world_->log, expected);
    EXPECT_EQ(world_->context.TopValue(), 0) << "the chapter driver's new-game mode";
}

// The context is made with hero 1 in variable 0; building the scene puts
// the first hero there, the one shown chosen.
TEST_F(HeroSelectScene, TheContextIsMadeWithTheSecondHeroAndTheSceneChoosesTheFirst)
{
    // A default-made context holds hero 1, the opposite of what the scene sets.
    CHeroSelectContext made;
    EXPECT_EQ(made.GetVariable(CHeroSelectContext::VariableHero), 1);
    // An empty script gives no input, so only building the scene can change the variable.
    Open("");
    world_->RunFrames(1);
    EXPECT_EQ(Scene().GetContext().GetVariable(CHeroSelectContext::VariableHero), 0);
}

TEST_F(HeroSelectScene, SecondHeroIsShownAndStartsTheGame)
{
    // The second hero is clicked on frames 40 and 41. The state is checked at 45, before the
    // confirm on frames 50 and 51.
    Open(std::string(ChooseSecondHero) + ConfirmAt50);
    world_->RunFrames(45);
    CNode& first = *Scene().FindChild(CHeroSelectScene::FirstHeroKey);
    CNode& second = *Scene().FindChild(CHeroSelectScene::SecondHeroKey);
    // The chosen hero's button is inactive at full alpha, and the other stays clickable at alpha
    // 127.
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(second.GetAlpha(), 255);
    EXPECT_TRUE(first.IsActive());
    EXPECT_EQ(first.GetAlpha(), 127);
    // State 1 on the portrait and the description follows the second hero.
    EXPECT_EQ(Scene().FindChild(CHeroSelectScene::PortraitKey)->GetState(), 1);
    EXPECT_EQ(Scene().FindChild(CHeroSelectScene::DescriptionKey)->GetState(), 1);
    // The run reaches 90 frames in all, past the confirm.
    world_->RunFrames(45);
    EXPECT_EQ(Bytes(world_->Database().campaign), NewGameBytes(1)) << "both heroes, hero index 1";
}

TEST_F(HeroSelectScene, NothingReactsBeforeTheFadeInEnds)
{
    // Every input here, on frames 10, 11 and 20, falls before the frame from which clicks are
    // taken.
    Open("10 mouse 100 195\n11 tap left\n20 tap right\n");
    world_->RunFrames(40);
    // The portrait stays at state 0 and the second hero's button stays active, so the click chose
    // nothing. The single log entry shows the right tap did not leave either.
    EXPECT_EQ(Scene().FindChild(CHeroSelectScene::PortraitKey)->GetState(), 0);
    EXPECT_TRUE(Scene().FindChild(CHeroSelectScene::SecondHeroKey)->IsActive());
    const std::vector<std::string> expected = {"1 3"};
    EXPECT_EQ(world_->log, expected);
}

TEST_F(HeroSelectScene, RightClickFadesBackToTheTitleAndKeepsTheCampaign)
{
    // The right tap lands at frame 40, after the fade-in. Eighty frames leave time for the fade
    // back to the title.
    Open("40 tap right\n");
    world_->RunFrames(80);
    const std::vector<std::string> expected = {"1 3", "72 2"};
    EXPECT_EQ(world_->log, expected);
    // Leaving for the title must not write a new game over the campaign.
    EXPECT_EQ(Bytes(world_->Database().campaign), Bytes(SecondChapterCampaign()));
}

TEST_F(HeroSelectScene, MissingDataIsToldAndTheTitleFollowsWithTheCampaignUntouched)
{
    // Each row strips one thing a new game needs: the scenario names, or one of the two hero names
    // from the global table.
    const std::vector<std::function<void(CGameDatabase&)>> removals = {
        [](CGameDatabase& database) { database.scenarios.names = CNameTable(); },
        [](CGameDatabase&) { CharaIdNames = CNameTable(), CharaIdNames.Add("PLAYER_LIMERA", Limera); },
        [](CGameDatabase&) { CharaIdNames = CNameTable(), CharaIdNames.Add("PLAYER_VESTOR", Vestor); },
    };
    // Each row opens a fresh world. UseHeroNames runs first because the previous row's removal
    // changed the global table.
    for (size_t row = 0; row < removals.size(); ++row) {
        UseHeroNames();
        // After the confirm at 50 and 51, a click at 320,260 on frames 60 and 61 comes after the
        // notice is checked at frame 55. The title then follows by frame 100.
        Open(std::string(ConfirmAt50) + "60 mouse 320 260\n61 tap left\n");
        // The removal is applied after Open, so the scene is built with full data and only the
        // confirm meets the gap.
        removals[row](world_->Database());
        world_->RunFrames(55);
        // The reference dynamic_cast throws std::bad_cast if the child under NoticeKey is not a
        // notice window.
        auto& notice = dynamic_cast<CNoticeWindow&>(*Scene().FindChild(CHeroSelectScene::NoticeKey));
        EXPECT_TRUE(notice.IsShown()) << "row " << row;
        world_->RunFrames(45);
        const std::vector<std::string> expected = {"1 3", "93 2"};
        EXPECT_EQ(world_->log, expected) << "row " << row;
        EXPECT_EQ(Bytes(world_->Database().campaign), Bytes(SecondChapterCampaign())) << "row " << row;
    }
}

} // namespace
} // namespace QLN
