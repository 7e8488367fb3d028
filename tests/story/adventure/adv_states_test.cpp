// The adventure states: the message and background states, the waits for
// input, music and fade, and the hero route.
#include <gtest/gtest.h>

#include "framework/input_node.h"
#include "framework/script/wait_state.h"
#include "framework/sound/bgm_manager.h"
#include "framework/widgets/fade_layer.h"
#include "platform/text_codec.h"
#include "story/adventure/adv_emitters.h"
#include "story/adventure/adv_program.h"
#include "story/adventure/adv_states.h"
#include "tests/story/adventure/adv_world.h"

namespace QLN {
namespace {

using AdvTest::AdvWorld;

// Runs one state of the program on a stack of its own.
class StateRun {
public:
    explicit StateRun(AdvWorld& adventure) : adventure_(adventure)
    {
        // Registers the adventure states into the program, bound to the world's adventure context.
        RegisterAdvStates(*program_, adventure.context);
    }
    // The frame in which the state returned, counting the one that opens it
    // as 1; -1 when it has not returned after `frames`.
    int FramesUntilReturn(int id, int frames = 10)
    {
        // Each run calls the state onto a fresh stack, so an empty stack means the state has
        // returned.
        stack_.Call(id, true);
        for (int frame = 1; frame <= frames; ++frame) {
            adventure_.world.ReadInput();
            // pass is set before each dispatch, as AdvWorld::Execute does for one update pass.
            adventure_.context.pass = true;
            stack_.Dispatch(adventure_.context);
            if (stack_.IsEmpty()) return frame;
        }
        return -1;
    }

private:
    AdvWorld& adventure_;
    CSmartPointer<CAdvProgram> program_{new CAdvProgram};
    // Declared after program_, so the stack is built with the program already in place as its
    // factory.
    CSceneManager stack_{program_};
};

TEST(AdvStates, MessageShowsOnItsSideAndDimsTheOther)
{
    for (int side : {0, 1}) {
        AdvWorld adventure;
        adventure.AddNames();
        adventure.Database().faces.faces[3]->name = Sjis("ミラ");
        // The window starts inactive, so its alpha of 255 afterwards shows the message state set
        // it.
        adventure.windows[side].SetActive(false);
        const int text = adventure.context.AddText(Sjis("港へ"));
        // Pushes, in order, the side, face 3, a 0, the text number and a 0; the state takes all
        // five, as the zero count below shows.
        for (int value : {side, 3, 0, text, 0}) adventure.context.PushValue(value);
        EXPECT_EQ(StateRun(adventure).FramesUntilReturn(AdvMessageState), 1);
        EXPECT_EQ(adventure.windows[side].GetAlpha(), 255) << side;
        // The window on the other side is dimmed to alpha 127.
        EXPECT_EQ(adventure.windows[1 - side].GetAlpha(), 127) << side;
        EXPECT_EQ(adventure.windows[side].GetBodyLabel().GetFont().GetText(), Sjis("港へ"));
        EXPECT_EQ(adventure.windows[side].GetNameLabel().GetFont().GetText(), Sjis("ミラ"));
        EXPECT_EQ(adventure.context.CountValues(), 0);
    }
}

TEST(AdvStates, BackgroundOfAnUnknownNumberKeepsTheWindow)
{
    AdvWorld adventure;
    // Entry 0 is ROOM, captioned "inn", on a sprite 8 pixels wide.
    adventure.context.backs.AddEntry("ROOM").caption = "inn";
    adventure.context.backs.entries[0].sprite = 0;
    adventure.context.backs.sprites.SetSpriteDef({-1, 0, 0, 8, 8, 0, 0}, 0);
    // Number 0 shows ROOM, and the -1 and 5 that follow leave it shown with the same width and
    // caption.
    for (int number : {0, -1, 5}) {
        adventure.context.PushValue(number);
        EXPECT_EQ(StateRun(adventure).FramesUntilReturn(AdvBackState), 1);
        EXPECT_EQ(adventure.backWindow.GetPicture().GetSprite().GetWidth(), 8) << number;
        EXPECT_EQ(adventure.backWindow.GetCaption().GetFont().GetText(), "inn") << number;
    }
}

TEST(AdvStates, WaitForInputEndsOnCtrlOrALeftRelease)
{
    struct Case {
        const char* what;
        const char* input;
        int returnFrame;
    };
    const Case cases[] = {
        {"ctrl held: the frame after it is seen", "1 press ctrl\n", 2},
        {"ctrl tapped later", "3 tap rctrl\n", 4},
        {"left release", "1 mouse 10 10\n2 press left\n4 release left\n", 5},
        {"a left press alone", "1 mouse 10 10\n2 press left\n", -1},
        {"no input", "", -1},
    };
    for (const Case& c : cases) {
        AdvWorld adventure(c.input);
        // Input starts locked: the wait leaves it unlocked while it holds and locks it again when
        // it returns, hence the check against returnFrame > 0.
        adventure.world.Input().SetLocked(true);
        EXPECT_EQ(StateRun(adventure).FramesUntilReturn(AdvWaitInputState), c.returnFrame) << c.what;
        EXPECT_EQ(adventure.world.Input().IsLocked(), c.returnFrame > 0) << c.what;
    }
}

TEST(AdvStates, WaitForMusicEndsWhenItIsNotFading)
{
    struct Case {
        const char* what;
        void (*prepare)(CBgmManager&);
        int returnFrame;
    };
    const Case cases[] = {
        {"stopped", [](CBgmManager&) {}, 1},
        {"paused: the script that could resume it is waiting", [](CBgmManager& music) { music.Pause(); }, 1},
        {"fading in", [](CBgmManager& music) { music.FadeIn(30); }, -1},
    };
    for (const Case& c : cases) {
        AdvWorld adventure;
        // A manager over an empty tune list, lent to the context by pointer for this case only.
        CBgmManager music(CSmartPointer<CBgmList>(new CBgmList));
        c.prepare(music);
        adventure.context.music = &music;
        // A stopped or paused tune returns in frame 1; a fade-in holds all 5 frames.
        EXPECT_EQ(StateRun(adventure).FramesUntilReturn(AdvWaitBgmState, 5), c.returnFrame) << c.what;
    }
}

TEST(AdvStates, WaitForTheFadeEndsWhenTheLayerIsIdle)
{
    AdvWorld adventure;
    // An idle layer returns in frame 1.
    EXPECT_EQ(StateRun(adventure).FramesUntilReturn(AdvWaitFadeState), 1);
    adventure.Fade().FadeOut(3);
    StateRun run(adventure);
    // Nothing here steps the layer, so the fade out never ends during the 3 frames.
    EXPECT_EQ(run.FramesUntilReturn(AdvWaitFadeState, 3), -1) << "the layer is not stepped here";
    // Three updates finish the 3-frame fade out, after which the wait returns at once.
    for (int frame = 0; frame < 3; ++frame) adventure.Fade().Update(adventure.context);
    EXPECT_EQ(StateRun(adventure).FramesUntilReturn(AdvWaitFadeState), 1);
}

TEST(AdvStates, HeroRouteSendsEachHeroDownTheirRoute)
{
    struct Case {
        const char* what;
        int current, hero, next;
        bool namesComplete;
        int expectedNext;
        std::set<int> expectedParty;
    };
    // Chapters 01_C 0, 02_T 1, 02_H 2, 06_C 3; heroes VESTOR 10, LIMERA 11.
    const Case cases[] = {
        {"first chapter, hero 0", 0, 0, -1, true, 1, {10}},
        {"first chapter, hero 1", 0, 1, -1, true, 2, {11}},
        {"next already set", 0, 0, 3, true, 3, {5}},
        {"another chapter", 1, 0, -1, true, -1, {5}},
        {"a key missing from the data", 0, 1, -1, false, -1, {5}},
    };
    for (const Case& c : cases) {
        AdvWorld adventure;
        CScenarioList& scenarios = adventure.Database().scenarios;
        scenarios.names = CNameTable();
        int number = 0;
        // The chapters are numbered 0 to 3 in this order.
        for (const char* name : {"01_C", "02_T", "02_H", "06_C"}) scenarios.names.Add(name, number++);
        CharaIdNames = CNameTable();
        CharaIdNames.Add("PLAYER_VESTOR", 10);
        // Leaving out PLAYER_LIMERA makes the data miss a key the route needs.
        if (c.namesComplete) CharaIdNames.Add("PLAYER_LIMERA", 11);
        CCampaign& campaign = adventure.Database().campaign;
        campaign.summary.currentScenario = c.current;
        campaign.summary.hero = c.hero;
        campaign.nextScenario = c.next;
        campaign.party = {5};
        // From chapter 0 with no next set, hero 0 goes to 02_T (1) with party {10} and hero 1 to
        // 02_H (2) with party {11}; any other case leaves next and the party {5} as they were.
        EXPECT_EQ(StateRun(adventure).FramesUntilReturn(AdvHeroRouteState), 1);
        EXPECT_EQ(campaign.nextScenario, c.expectedNext) << c.what;
        EXPECT_EQ(campaign.party, c.expectedParty) << c.what;
    }
}

} // namespace
} // namespace QLN
