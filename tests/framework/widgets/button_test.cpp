// The button state machines driven by scripted mouse frames through the real
// input node: what each press, move and release does, what reaches the
// window, and when the confirmation sound plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/widgets/button.h"
#include "tests/framework/widgets/widget_world.h"

namespace QLN {
namespace {

using WidgetTest::WidgetWorld;

// The window sits at (20, 10) and the button at (100, 100) in it, so the hit
// rectangle (0, 0, 50, 20) covers x 120..169 and y 110..129 on screen.
constexpr RECT ButtonHitRect{0, 0, 50, 20};
// The point (130, 115) lies inside the screen range 120..169 by 110..129, and (300, 300) lies well
// outside it.
constexpr const char* Inside = "mouse 130 115";
constexpr const char* Outside = "mouse 300 300";

// "1 <event>\n2 <event>..." from one event per frame; "" is a frame without
// input, and "a; b" two events in one frame.
std::string FrameScript(const std::vector<std::string>& frames)
{
    // For example, {Inside, "", "a; b"} gives "1 mouse 130 115\n3 a\n3 b\n". An empty frame writes
    // no line, but it still takes its frame number.
    std::string script;
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        std::string events = frames[frame];
        for (size_t start = 0; !events.empty(); ) {
            // For the last piece, find returns npos, and substr with npos - start takes the rest
            // of the string.
            const size_t end = events.find("; ", start);
            script += std::to_string(frame + 1) + " " + events.substr(start, end - start) + "\n";
            if (end == std::string::npos) break;
            start = end + 2;
        }
    }
    return script;
}

// This counts clicks and then calls the base, so window codes and the confirmation sound still
// happen.
class CCountingButton : public CButton {
public:
    void OnClick(CSceneContext& context) override
    {
        ++clicks;
        CButton::OnClick(context);
    }
    int clicks = 0;
};

template <typename Button>
Button& AddButton(CNodeList& window, int key, int x = 100, int y = 100, RECT hitRect = ButtonHitRect)
{
    // The reference is taken before the move, because the unique_ptr is empty afterwards.
    auto button = std::make_unique<Button>();
    Button& added = *button;
    added.SetPosition(x, y);
    added.SetHitRect(hitRect);
    window.AddChild(std::move(button), key);
    return added;
}

struct ButtonRun {
    std::vector<int> states;   // the button's state after each frame
    int clicks = 0;
    int okPlays = 0;
};

// Runs one frame per script entry and records the button's state after each. `locked` sets the
// input node's lock before the first frame.
ButtonRun RunButton(const std::vector<std::string>& frames, bool locked = false)
{
    WidgetWorld world(FrameScript(frames));
    world.Input().SetLocked(locked);
    CNodeList window;
    window.SetPosition(20, 10);
    // The button uses key 0 and sits at the default position (100, 100) inside the window at (20,
    // 10).
    CCountingButton& button = AddButton<CCountingButton>(window, 0);
    ButtonRun run;
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        world.RunFrame(window);
        run.states.push_back(button.GetState());
    }
    run.clicks = button.clicks;
    run.okPlays = world.CountOkPlays();
    return run;
}

TEST(Button, PressMoveReleaseSequences)
{
    struct Case {
        const char* name;
        std::vector<std::string> frames;
        std::vector<int> states;
        int clicks;
    };
    // States are 0 normal, 1 hover and 2 pressed. A click needs a press and then a release while
    // hovering. Leaving while pressed drops to normal, and coming back only hovers.
    const Case cases[] = {
        {"ClickTakesEnterPressRelease", {Inside, "press left", "release left"}, {1, 2, 1}, 1},
        {"PressInsideMoveOutAndBackThenRelease", {Inside, "press left", Outside, Inside, "release left"},
            {1, 2, 0, 1, 1}, 0},
        {"PressOutsideMoveInRelease", {Outside, "press left", Inside, "release left"}, {0, 0, 1, 1}, 0},
        {"PushInTheFrameThePointerArrivesEntersAndPresses", {"mouse 130 115; press left", "release left"}, {2, 1}, 1},
        {"TapInTheFrameThePointerArrivesIsAClick", {"mouse 130 115; tap left", ""}, {2, 1}, 1},
        {"PushOutsideInTheFrameThePointerMovesAwayDoesNothing", {"mouse 300 300; press left", "release left"},
            {0, 0}, 0},
        {"ReleaseOutsideLeavesWithoutAClick", {Inside, "press left", "mouse 300 300; release left"}, {1, 2, 0}, 0},
        // The input node spreads a tap over two frames: pushed, then released.
        {"TapIsAClick", {Inside, "tap left", ""}, {1, 2, 1}, 1},
        {"LastColumnAndRowAreOutside", {"mouse 170 115", "mouse 169 130", "mouse 169 129"}, {0, 0, 1}, 0},
        {"FirstColumnAndRowAreInside", {"mouse 120 110"}, {1}, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const ButtonRun run = RunButton(test.frames);
        EXPECT_EQ(run.states, test.states);
        EXPECT_EQ(run.clicks, test.clicks);
        // Each click plays the confirmation sound once; no click, no sound.
        EXPECT_EQ(run.okPlays, test.clicks) << "one confirmation sound per click";
    }
}

// With input locked, hover still follows the pointer, but press and release do nothing.
TEST(Button, LockedInputFollowsHoverButNeverPresses)
{
    const ButtonRun run = RunButton({Inside, "press left", "release left", Outside, Inside}, true);
    EXPECT_EQ(run.states, (std::vector<int>{1, 1, 1, 0, 1}));
    EXPECT_EQ(run.clicks, 0);
}

// The button sits at the origin here. The pointer at (0, 0) hits, but a pointer with a negative
// coordinate misses even inside the rectangle.
TEST(Button, NegativePointerNeverHits)
{
    // A hit rectangle reaching into negative screen coordinates.
    CButton button;
    button.SetHitRect({-40, -40, 10, 10});
    EXPECT_TRUE(button.HitTest(0, 0));
    EXPECT_FALSE(button.HitTest(-1, 5));
    EXPECT_FALSE(button.HitTest(5, -1));
}

// With no hit rectangle set, even the origin misses.
TEST(Button, DefaultHitRectangleNeverHits)
{
    CButton button;
    EXPECT_FALSE(button.HitTest(0, 0));
}

TEST(Button, OverlappingButtonsBothHoverAndBothClick)
{
    WidgetWorld world(FrameScript({Inside, "press left", "release left"}));
    CNodeList window;
    window.SetPosition(20, 10);
    CCountingButton& lower = AddButton<CCountingButton>(window, 0);
    // The upper button covers screen 130..179 by 115..134, so the point (130, 115) is the first
    // column and row of its range and also inside the lower one.
    CCountingButton& upper = AddButton<CCountingButton>(window, 1, 110, 105);
    const int expectedStates[] = {1, 2, 1};
    for (int expected : expectedStates) {
        world.RunFrame(window);
        EXPECT_EQ(lower.GetState(), expected);
        EXPECT_EQ(upper.GetState(), expected);
    }
    EXPECT_EQ(lower.clicks, 1);
    EXPECT_EQ(upper.clicks, 1);
    // Both buttons click in the same frame, but only one start reaches the device.
    EXPECT_EQ(world.CountOkPlays(), 1) << "two clicks in one frame start the sound once";
}

// Each event writes its code into the window's state: enter 5, press 6, click 2 and leave 7.
TEST(Button, ResultButtonReportsEachEventCode)
{
    WidgetWorld world(FrameScript({Inside, "press left", "release left", Outside}));
    CNodeList window;
    window.SetPosition(20, 10);
    CResultButton& button = AddButton<CResultButton>(window, 0);
    button.SetEnterCode(5);
    button.SetPressCode(6);
    button.SetClickCode(2);
    button.SetLeaveCode(7);
    const struct {
        int windowState;
        int buttonState;
    } expected[] = {{5, 1}, {6, 2}, {2, 1}, {7, 0}};
    for (const auto& frame : expected) {
        world.RunFrame(window);
        EXPECT_EQ(window.GetState(), frame.windowState);
        EXPECT_EQ(button.GetState(), frame.buttonState);
    }
    EXPECT_EQ(world.CountOkPlays(), 1);
}

TEST(Button, ResultButtonWithoutCodesLeavesTheWindowAlone)
{
    WidgetWorld world(FrameScript({Inside, "press left", "release left", Outside}));
    CNodeList window;
    window.SetState(9);
    AddButton<CResultButton>(window, 0, 120, 110);
    for (int frame = 0; frame < 4; ++frame) world.RunFrame(window);
    EXPECT_EQ(window.GetState(), 9);
}

TEST(Button, ClickSoundIsNotRestartedWhilePlaying)
{
    // Two clicks two frames apart: the sound of the first still plays at the
    // second. The third comes after it has ended.
    std::vector<std::string> frames = {Inside, "press left", "release left", "press left", "release left"};
    // The first clicks release on frames 3 and 5, and frames 6 to 14 have no input. The last press
    // and release fall on frames 15 and 16.
    frames.resize(14);
    frames.insert(frames.end(), {"press left", "release left"});
    WidgetWorld world(FrameScript(frames));
    CNodeList window;
    window.SetPosition(20, 10);
    CResultButton& button = AddButton<CResultButton>(window, 0);
    button.SetClickCode(2);
    for (size_t frame = 0; frame < frames.size(); ++frame) world.RunFrame(window);
    // The first and third clicks each start the sound; the second is absorbed.
    EXPECT_EQ(world.CountOkPlays(), 2) << "the second click came while the first sound played";
    EXPECT_EQ(window.GetState(), 2);
}

TEST(Button, ToggleSelectsAndReleasesOverItDeselects)
{
    // The deselecting click comes after the first click's sound has ended.
    std::vector<std::string> frames = {
        Inside, "press left", "release left", Outside, "press left", "release left"};
    // Padding to SoundFrames + 3 frames places the deselecting click after the first click's sound
    // has ended.
    frames.resize(WidgetWorld::SoundFrames + 3);
    frames.insert(frames.end(), {Inside, "press left", "release left"});
    WidgetWorld world(FrameScript(frames));
    CNodeList window;
    window.SetPosition(20, 10);
    CToggleButton& toggle = AddButton<CToggleButton>(window, 0);
    std::vector<int> states;
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        world.RunFrame(window);
        states.push_back(toggle.GetState());
    }
    // Selected survives leaving and a click elsewhere; a press over it does
    // nothing, the release over it deselects.
    std::vector<int> expected = {1, 2};
    // The toggle is hover on frame 1, pressed on frame 2, and selected (3) from the first release
    // through every later frame until the last. The final release over it turns it back to hover
    // (1).
    expected.resize(frames.size() - 1, 3);
    expected.push_back(1);
    EXPECT_EQ(states, expected);
    // Selecting and deselecting each play the sound once.
    EXPECT_EQ(world.CountOkPlays(), 2);
}

TEST(Button, ChoiceButtonMarksItsEntryChosen)
{
    WidgetWorld world(FrameScript({Inside, "press left", "release left"}));
    CNodeList entry;
    entry.SetPosition(20, 10);
    CChoiceButton& button = AddButton<CChoiceButton>(entry, 0);
    for (int frame = 0; frame < 3; ++frame) world.RunFrame(entry);
    // A click on the choice button sets its parent entry's state to 1.
    EXPECT_EQ(entry.GetState(), 1);
    EXPECT_EQ(button.GetState(), 1);
}

} // namespace
} // namespace QLN

namespace QLN {
namespace {

// The colour the fixture atlas has 5 pixels into a sprite.
uint32_t SpritePixel(const Draw::CSprite& sprite)
{
    // This reads the atlas plane 5 pixels right of and below the sprite's top-left corner.
    return sprite.plane->GetPixel(sprite.rect.left + 5, sprite.rect.top + 5);
}

// The button's state picks which of its sprites is drawn. A selected toggle (3) draws the pressed
// sprite.
TEST(Button, DrawsTheSpriteOfItsState)
{
    struct Case {
        const char* name;
        bool toggle;
        int state;
        int shownSprite;
    };
    const Case cases[] = {
        {"Normal", false, 0, 0}, {"Hover", false, 1, 1}, {"Pressed", false, 2, 2},
        {"ToggleSelectedShowsPressed", true, 3, 2}, {"ToggleHover", true, 1, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WidgetWorld world;
        std::unique_ptr<CButton> button;
        if (test.toggle) button = std::make_unique<CToggleButton>();
        else button = std::make_unique<CButton>();
        // Graphics 10, 11 and 12 of the fixture layout as the three sprites.
        for (int slot = 0; slot < CButton::SpriteCount; ++slot)
            world.Layout().GetSprite(button->GetSprites()[slot], 10 + slot);
        button->SetPosition(200, 100);
        button->SetState(test.state);
        // With pass false, Dispatch runs the draw pass only, as in the second half of a frame.
        world.context.pass = false;
        button->Dispatch(world.context);
        // The button has no parent, so (205, 105) is 5 pixels inside its position on screen,
        // matching SpritePixel's offset.
        EXPECT_EQ(world.Screen().GetPixel(205, 105), SpritePixel(button->GetSprites()[test.shownSprite]));
    }
}

// The tab of the page shown stays drawn pressed under the pointer, and a
// click on it still reaches the window, which opens the page afresh.
TEST(Button, AShownTabStaysPressedAndAnswersAClick)
{
    WidgetWorld world(FrameScript({Inside, "press left", "release left", Outside}));
    CNodeList window;
    window.SetPosition(20, 10);
    CTabButton& tab = AddButton<CTabButton>(window, 0);
    for (int slot = 0; slot < CButton::SpriteCount; ++slot) world.Layout().GetSprite(tab.GetSprites()[slot], 10 + slot);
    tab.SetClickCode(4);
    // While shown, the tab is drawn pressed whatever the pointer does.
    tab.SetShown(true);
    const uint32_t pressed = SpritePixel(tab.GetSprites()[CButton::StatePressed]);
    for (int frame = 0; frame < 4; ++frame) {
        world.RunFrame(window);
        // The point (125, 115) is 5 pixels inside the tab's screen position (120, 110).
        EXPECT_EQ(world.Screen().GetPixel(125, 115), pressed) << "frame " << frame;
    }
    // Being shown does not block the click; its code 4 reaches the window.
    EXPECT_EQ(window.GetState(), 4);
    tab.SetShown(false);
    world.RunFrame(window);
    EXPECT_NE(world.Screen().GetPixel(125, 115), pressed) << "a tab not shown is drawn normal";
}

// GetSize reports the rectangle of the sprite for the current state. A selected toggle uses the
// pressed sprite's rectangle, 34 by 12.
TEST(Button, SizeIsTheCurrentSpriteRectangle)
{
    CToggleButton toggle;
    toggle.GetSprites()[CButton::StateNormal].rect = {0, 0, 30, 10};
    toggle.GetSprites()[CButton::StatePressed].rect = {0, 0, 34, 12};
    const struct {
        int state;
        int width;
        int height;
    } cases[] = {{CButton::StateNormal, 30, 10}, {CToggleButton::StateSelected, 34, 12}};
    for (const auto& test : cases) {
        toggle.SetState(test.state);
        int width = 0;
        int height = 0;
        toggle.GetSize(width, height);
        EXPECT_EQ(width, test.width) << "state " << test.state;
        EXPECT_EQ(height, test.height) << "state " << test.state;
    }
}

TEST(Button, LayoutButtonClickedOncePlaysOkOnce)
{
    // The pointer moves on frame 1, the button is pressed on 2 and released on 3. Frames 4 to 6
    // have no input and must not add a second sound or change the result.
    WidgetTest::WidgetWorld world("1 mouse 60 60\n2 press left\n3 release left");
    CNodeList window;
    auto button = std::make_unique<CResultButton>();
    CResultButton& yes = *button;
    world.Layout().AttachButtonSprites(yes, 43, 15, 50);
    yes.SetHitRect({0, 0, 100, 23});
    yes.SetClickCode(1);
    window.AddChild(std::move(button), 3);
    for (int frame = 0; frame < 6; ++frame) world.RunFrame(window);
    EXPECT_EQ(window.GetState(), 1);
    EXPECT_EQ(world.CountOkPlays(), 1);
    // The hover sprite is the graphic numbered 43 of those passed to AttachButtonSprites.
    EXPECT_EQ(WidgetWorld::GraphicOf(yes.GetSprites()[CButton::StateHover]), 43);
}

} // namespace
} // namespace QLN
