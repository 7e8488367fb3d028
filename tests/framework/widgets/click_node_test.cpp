/*
 * Tests that a click catcher placed in a node list writes its value into the list's state when its
 * own mouse button is released. It must write nothing for the other button, while inactive, or
 * while input is locked. WindowStates builds a scripted WidgetWorld, hangs the catcher under a
 * CNodeList at key 0, runs the given number of frames and records the list's state after each one.
 * Each case can therefore state its expectation frame by frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/widgets/click_node.h"
#include "tests/framework/widgets/widget_world.h"

namespace QLN {
namespace {

using WidgetTest::WidgetWorld;

// The window's state after each of `frames` frames.
std::vector<int> WindowStates(const char* script, std::unique_ptr<CClickNode> catcher, int frames,
                              bool active = true)
{
    WidgetWorld world(script);
    CNodeList window;
    // The active flag is set before the catcher is handed to the window, because after the move
    // only the window holds it.
    catcher->SetActive(active);
    window.AddChild(std::move(catcher), 0);
    std::vector<int> states;
    for (int frame = 0; frame < frames; ++frame) {
        world.RunFrame(window);
        // The state is read after every frame. This shows the exact frame on which the value lands
        // and that it stays there afterwards.
        states.push_back(window.GetState());
    }
    return states;
}

TEST(ClickNode, ReleaseOfItsButtonWritesItsValue)
{
    struct Case {
        const char* name;
        const char* script;
        bool right;
        bool active;
        std::vector<int> states;
    };
    // Script lines are handled in the frame of their leading number. In LeftRelease the release
    // comes in frame 3, so only the third state is 4. The pointer sits at 600,5 and the value is
    // still written. In RightRelease the 4 appears on frame 2 and remains on frame 3.
    const Case cases[] = {
        {"LeftRelease", "1 mouse 600 5\n1 press left\n3 release left", false, true, {0, 0, 4}},
        {"RightRelease", "1 press right\n2 release right", true, true, {0, 4, 4}},
        {"OtherButtonIsIgnored", "1 press right\n2 release right", false, true, {0, 0, 0}},
        {"InactiveCatchesNothing", "1 press left\n2 release left", false, false, {0, 0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::unique_ptr<CClickNode> catcher;
        // Both kinds carry the value 4, so any non-zero state can only have come from the catcher.
        if (test.right) catcher = std::make_unique<CRightClickNode>(4);
        else catcher = std::make_unique<CLeftClickNode>(4);
        EXPECT_EQ(WindowStates(test.script, std::move(catcher), static_cast<int>(test.states.size()), test.active),
                  test.states);
    }
}

TEST(ClickNode, LockedInputCatchesNothing)
{
    WidgetWorld world("1 press right\n2 release right");
    // The input is locked before any frame runs, so the scripted press and release never reach the
    // catcher.
    world.Input().SetLocked(true);
    CNodeList window;
    window.AddChild(std::make_unique<CRightClickNode>(2), 0);
    // Three frames are enough to cover the press in frame 1 and the release in frame 2.
    for (int frame = 0; frame < 3; ++frame) world.RunFrame(window);
    EXPECT_EQ(window.GetState(), 0);
}

} // namespace
} // namespace QLN
