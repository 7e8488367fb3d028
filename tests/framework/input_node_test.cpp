// The input node over the headless platform: the game buttons frame by
// frame, the lock, the program-wide keys and the drawn cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/input_node.h"
#include "platform/input_script.h"

namespace QLN {
namespace {

// Logs each program-wide action as a string so a test can compare which ran, in what order and how
// often; a frame-rate call logs just its number, such as "30".
struct FakeSystemKeys : ISystemKeys {
    std::vector<std::string> calls;
    void Quit() override { calls.push_back("quit"); }
    void ToggleFullScreen() override { calls.push_back("toggle"); }
    void SetFrameRate(int framesPerSecond) override { calls.push_back(std::to_string(framesPerSecond)); }
};

// Records where it is drawn.
class CCursorProbe : public CNode {
public:
    explicit CCursorProbe(std::vector<NodeTransform>& draws) : draws_(draws) {}
    // Draws nothing; it only records the transform it is drawn under, so a test sees whether the
    // cursor was drawn and where.
    void Draw(CSceneContext&) override { draws_.push_back(GetTransform(true)); }

private:
    std::vector<NodeTransform>& draws_;
};

// Script frame numbers count from 1: "2 tap left" acts during the second RunFrame.
struct InputFixture {
    explicit InputFixture(const std::string& scriptText)
    {
        auto script = std::make_unique<CInputScript>();
        std::string error;
        // EXPECT rather than ASSERT: a script that fails to parse fails the test with its error,
        // but the fixture is still built.
        EXPECT_TRUE(script->Parse(scriptText, error)) << error;
        platform = CreateHeadlessPlatform(std::move(script));
        node = std::make_unique<CInputNode>(*platform, keys, std::make_unique<CCursorProbe>(cursorDraws));
    }

    // One frame as the frame loop runs it: events, then the input node's
    // update first of all, then its draw last of all.
    void RunFrame()
    {
        platform->PumpEvents();
        context.pass = true;
        node->Dispatch(context);
        context.pass = false;
        node->Dispatch(context);
    }

    std::vector<int> ButtonOverFrames(int kind, int frames)
    {
        std::vector<int> answers;
        for (int frame = 0; frame < frames; ++frame) {
            RunFrame();
            answers.push_back(node->GetButton(kind));
        }
        return answers;
    }

    // These are declared before platform and node, so they are built first and destroyed last; the
    // node holds a reference to keys, and its probe holds one to cursorDraws.
    FakeSystemKeys keys;
    std::vector<NodeTransform> cursorDraws;
    std::unique_ptr<IPlatform> platform;
    std::unique_ptr<CInputNode> node;
    CSceneContext context;
};

TEST(InputNode, ButtonsFrameByFrame)
{
    struct Case {
        const char* name;
        const char* script;
        int kind;
        std::vector<int> expected;
    };
    // The cases read 0 as up, 2 as pushed this frame, 1 as still held and 3 as released this
    // frame. LeftClick gives 2 at its press in frame 1, 1 in frames 2 and 3, 3 at its release in
    // frame 4, then 0. Ctrl goes from held straight to 0, and kind 3 answers 0.
    const Case cases[] = {
        {"LeftClick", "1 press left\n4 release left", CInputNode::ButtonLeft, {2, 1, 1, 3, 0}},
        {"RightClick", "2 press right\n3 release right", CInputNode::ButtonRight, {0, 2, 3, 0}},
        {"TapWithinOneFrameIsStillAClick", "2 tap left", CInputNode::ButtonLeft, {0, 2, 3, 0}},
        {"OtherButtonIsNotSeen", "1 press right\n2 release right", CInputNode::ButtonLeft, {0, 0, 0}},
        {"CtrlIsNeverReleased", "1 press ctrl\n3 release ctrl", CInputNode::ButtonCtrl, {2, 1, 0, 0}},
        {"RightCtrlCounts", "2 press rctrl", CInputNode::ButtonCtrl, {0, 2, 1}},
        {"UnknownKind", "1 press left", 3, {0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        InputFixture fixture(test.script);
        EXPECT_EQ(fixture.ButtonOverFrames(test.kind, static_cast<int>(test.expected.size())), test.expected);
    }
}

TEST(InputNode, LockedAnswersNothing)
{
    InputFixture fixture("1 press left\n1 press right\n1 press ctrl");
    fixture.node->SetLocked(true);
    fixture.RunFrame();
    for (int kind : {CInputNode::ButtonLeft, CInputNode::ButtonRight, CInputNode::ButtonCtrl}) {
        EXPECT_EQ(fixture.node->GetButton(kind), 0) << "kind " << kind;
    }
}

TEST(InputNode, UnlockingHidesAPressMadeBefore)
{
    InputFixture fixture("1 press left\n3 release left\n4 press left");
    fixture.node->SetLocked(true);
    fixture.RunFrame();
    // The press in frame 1 happened while locked. After the unlock it reads 0, its release in
    // frame 3 reads 0 rather than 3, and only the new press in frame 4 reads 2.
    fixture.node->SetLocked(false);
    EXPECT_EQ(fixture.node->GetButton(CInputNode::ButtonLeft), 0) << "pushed before the unlock";
    EXPECT_EQ(fixture.ButtonOverFrames(CInputNode::ButtonLeft, 3), (std::vector<int>{0, 0, 2}));
}

TEST(InputNode, ProgramWideKeysWorkLockedOrNot)
{
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"EscAsksToQuit", "1 tap esc", {"quit"}},
        {"F4TogglesTheDisplay", "1 tap f4\n3 tap f4", {"toggle", "toggle"}},
        {"F3SetsThirty", "1 tap f3", {"30"}},
        {"F6SetsSixty", "1 tap f6", {"60"}},
        {"F3WinsOverF6InOneFrame", "1 press f6\n1 press f3", {"30"}},
        {"HeldKeyActsOnce", "1 press esc", {"quit"}},
    };
    for (const Case& test : cases) {
        // Each case runs unlocked and locked and expects the same calls in both. Three frames
        // cover F4's second tap in frame 3, and an Esc held through all three still quits once.
        for (bool locked : {false, true}) {
            SCOPED_TRACE(std::string(test.name) + (locked ? " locked" : ""));
            InputFixture fixture(test.script);
            fixture.node->SetLocked(locked);
            for (int frame = 0; frame < 3; ++frame) fixture.RunFrame();
            EXPECT_EQ(fixture.keys.calls, test.expected);
        }
    }
}

TEST(InputNode, CursorIsDrawnAtTheMouseWhileVisible)
{
    InputFixture fixture("1 mouse 100 50\n2 mouse 200 60\n3 mouse 300 70");
    fixture.node->SetCursorVisible(false);
    fixture.RunFrame();
    EXPECT_TRUE(fixture.cursorDraws.empty()) << "a hidden cursor was drawn";

    fixture.node->SetCursorVisible(true);
    int offsetX = -1;
    int offsetY = -1;
    fixture.node->GetCursorOffset(offsetX, offsetY);
    EXPECT_EQ(offsetX, 0);
    EXPECT_EQ(offsetY, 0);
    fixture.node->SetCursorOffset(-4, 3);
    fixture.node->GetCursorOffset(offsetX, offsetY);
    EXPECT_EQ(offsetX, -4) << "the offset read back is not the one the cursor is drawn at";
    EXPECT_EQ(offsetY, 3);
    // In frame 2 the mouse is at (200, 60), and the cursor is drawn there plus the offset: 200 - 4
    // = 196 and 60 + 3 = 63.
    fixture.RunFrame();
    ASSERT_EQ(fixture.cursorDraws.size(), 1u);
    EXPECT_EQ(fixture.cursorDraws[0].x, 196);
    EXPECT_EQ(fixture.cursorDraws[0].y, 63);

    // While the mouse is held, frame 3's move to (300, 70) is not polled, so x stays at frame 2's
    // 200.
    fixture.node->SetMouseHeld(true);
    fixture.RunFrame();
    int x = 0;
    int y = 0;
    fixture.node->GetMousePos(x, y);
    EXPECT_EQ(x, 200) << "a held mouse was polled";
}

} // namespace
} // namespace QLN
