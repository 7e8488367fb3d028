// The waits of a battle's events, on the demo's first battle: its opening
// talk waits for the player's click after each message, and its opening
// fade is waited for until the fade layer is idle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/widgets/fade_layer.h"
#include "tactics/modes/mode_id.h"
#include "tactics/stage/map_message_panel.h"
#include "tactics/world/mode_stack.h"
#include "tests/tactics/scene/map_scene_game.h"

namespace QLN::SLG {
namespace {

using Testing::CHoldMode;
using Testing::MapSceneGame;

// The first battle entered by a player who has not clicked yet.
struct WaitingBattle {
    WaitingBattle()
    {
        game.clicksThroughWaits = false;
        game.modes[ModePhase] = [] { return std::make_unique<CHoldMode>(); };
        game.EnterFresh();
    }

    int TopMode() { return game.World().GetModeStack()->GetCurrentType(); }

    // The text of the window of the last speaker.
    std::string ShownMessage()
    {
        CStateSwitchOf<CMessageWindow>& windows = game.World().GetMessagePanel()->GetWindows();
        return windows.GetChild(windows.GetState())->GetBodyLabel().GetFont().GetText();
    }

    MapSceneGame game;
};

TEST(EventWaits, AMessageWaitsForAClickThenTheEventGoesOn)
{
    WaitingBattle battle;
    MapSceneGame& game = battle.game;
    ASSERT_TRUE(game.RunUntil([&] { return battle.TopMode() == ModeWaitInput; }));
    const std::string first = battle.ShownMessage();
    ASSERT_FALSE(first.empty());

    // A player who reads on without clicking keeps the message.
    constexpr int UnreadFrames = 300;
    for (int frame = 0; frame < UnreadFrames; ++frame) game.RunFrame();
    EXPECT_EQ(battle.TopMode(), ModeWaitInput);
    EXPECT_EQ(battle.ShownMessage(), first);

    std::string error;
    ASSERT_TRUE(game.Script().Parse(std::to_string(game.frame + 1) + " tap left\n", error)) << error;
    ASSERT_TRUE(game.RunUntil([&] { return battle.ShownMessage() != first; }, 10));
    EXPECT_EQ(battle.TopMode(), ModeWaitInput) << "the next message waits in turn";

    // Clicked through the rest, the start event ends and the phase begins.
    game.clicksThroughWaits = true;
    EXPECT_TRUE(game.RunThroughStart());
}

TEST(EventWaits, TheFadeWaitReturnsOnceTheFadeLayerIsIdle)
{
    WaitingBattle battle;
    MapSceneGame& game = battle.game;
    const CFadeLayer& layer = *game.Game().GetFadeLayer();
    ASSERT_TRUE(game.RunUntil([&] { return battle.TopMode() == ModeWaitFade; }));
    EXPECT_TRUE(layer.IsFading());
    int waited = 0;
    for (; battle.TopMode() == ModeWaitFade && layer.IsFading() && waited < 100; ++waited) game.RunFrame();
    // The layer went idle after the wait's update in the last frame: the
    // wait returns in the next one.
    EXPECT_EQ(battle.TopMode(), ModeWaitFade);
    EXPECT_FALSE(layer.IsFading());
    game.RunFrame();
    EXPECT_NE(battle.TopMode(), ModeWaitFade);
}

} // namespace
} // namespace QLN::SLG
