// The adventure scene frame: its windows, its report and its end, with the
// script's MAIN returning at once, changing the result, or missing.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/script/call_command.h"
#include "story/adventure/adv_program.h"
#include "story/adventure/adv_scene.h"
#include "tests/support/test_folder.h"
#include "tests/story/story_world.h"

namespace QLN {
namespace {

using StoryTest::StoryWorld;

// Sets variable 0 of the context it runs on.
class CSetResultCommand : public CCommand {
public:
    using CCommand::CCommand;
    // The operand lands in variable 0 of the context the command runs on; in
    // ScriptChangingVariableZeroChangesTheResult that 5 replaces the pushed step id 4 as the value
    // the scene leaves on return.
    void Update(CSceneContext& context) override { context.GetVariable(0) = GetOperand(); }
};

// Stands under the adventure scene and records the scene type passed to OnResume, so a test sees
// when the adventure scene has returned; it stays -1 until any scene returns to it.
class CCallerScene : public CNodeList {
public:
    int OnResume(int returnedType, CSceneContext& context) override
    {
        returned = returnedType;
        return 0;
    }
    int returned = -1;
};

// Step 4 maps to a script whose MAIN is empty and step 5 to a file that is never written, so both
// ways of ending the scene can be run from one fixture.
class AdvSceneTest : public testing::Test {
protected:
    void SetUp() override
    {
        // MAIN has no commands, so it returns in the frame that starts it.
        folder_.Put("step.xml", "<?xml version=\"1.0\"?>\r\n<adv><backdef src=\"ADV_BACK\"/><main></main></adv>\r\n");
        CFileAccessor::SetBaseFolder(folder_.Path().string());
        CScenario& scenario = world_.Database().scenarios.scenarios[0];
        // Each pair maps a step id to the file the scene loads for that step.
        scenario.stepFiles = {{4, "step.xml"}, {5, "missing.xml"}};
        world_.context.scenario = CSmartPointer<CScenario>::Link(&scenario);
        // Both factories hand back the fixture's own objects, so the test can inspect adventure_
        // after the scene manager has called it.
        world_.factory->Register(1, [this] { return CSmartPointer<CCompositeNode>(caller_); });
        world_.factory->Register(SceneAdventure, [this] { return CSmartPointer<CCompositeNode>(adventure_); });
        // The caller must be the current scene, with one frame run, before the adventure scene is
        // called on top of it.
        world_.scenes.Jump(1);
        world_.RunFrame();
    }
    // Starts the step; true when the scene has returned within `frames`,
    // counting the frame that starts it as the first.
    int FramesUntilReturn(int stepId)
    {
        // The step id goes on the context's value stack before the call, and the tests read the
        // value left there once the scene has returned.
        world_.context.PushValue(stepId);
        world_.scenes.Call(SceneAdventure, true);
        // Returns the frame number of the return, counting the starting frame as 1, or -1 after 10
        // frames.
        for (int frame = 1; frame <= 10; ++frame) {
            world_.RunFrame();
            if (caller_->returned == SceneAdventure) return frame;
        }
        return -1;
    }

    StoryWorld world_;
    Testing::CTestFolder folder_;
    CSmartPointer<CCallerScene> caller_{new CCallerScene};
    CSmartPointer<CAdvScene> adventure_{new CAdvScene};
};

TEST_F(AdvSceneTest, MainReturningAtOncePushesTheStepIdInTheNextFrame)
{
    // Frame 1 starts the scene and runs the empty MAIN, and the return reaches the caller in frame
    // 2.
    EXPECT_EQ(FramesUntilReturn(4), 2);
    EXPECT_EQ(world_.context.TopValue(), 4);
}

TEST_F(AdvSceneTest, MissingScriptStillReturnsWithTheStepId)
{
    // missing.xml is never written, yet the scene ends in the same frame as a good script and
    // leaves 5.
    EXPECT_EQ(FramesUntilReturn(5), 2);
    EXPECT_EQ(world_.context.TopValue(), 5);
}

TEST_F(AdvSceneTest, ScriptChangingVariableZeroChangesTheResult)
{
    // MAIN built by hand: set variable 0 to 5, then return.
    CAdvProgram program;
    CSmartPointer<CCommandBlock> main(new CCommandBlock);
    main->AddCommand(std::make_unique<CSetResultCommand>(5));
    main->AddCommand(std::make_unique<CReturnCommand>());
    program.RegisterMain(main);
    // The program's MAIN run on the scene's own state stack.
    world_.context.PushValue(4);
    world_.scenes.Call(SceneAdventure, true);
    // The first frame builds the scene's children, which is why the state stack is looked up only
    // after it.
    world_.RunFrame();
    auto* stack = dynamic_cast<CSceneManager*>(adventure_->FindChild(CAdvScene::KeyStateStack));
    ASSERT_NE(stack, nullptr);
    // The stack's factory is replaced, so MainId resolves to the hand-built MAIN rather than the
    // step file's.
    stack->SetFactory(CSmartPointer<CStateFactory>(new CAdvProgram(std::move(program))));
    adventure_->SetState(CAdvScene::StateRunning);
    stack->Jump(CAdvProgram::MainId);
    for (int frame = 0; frame < 3 && caller_->returned != SceneAdventure; ++frame) world_.RunFrame();
    EXPECT_EQ(caller_->returned, SceneAdventure);
    // 5, not the 4 that was pushed: the result comes from variable 0.
    EXPECT_EQ(world_.context.TopValue(), 5);
}

TEST_F(AdvSceneTest, WindowsStandUnderTheirKeysAndInputIsLocked)
{
    // Input starts unlocked with the cursor shown, so the checks below prove the scene itself
    // locks input and hides the cursor.
    world_.Input().SetLocked(false);
    world_.Input().SetCursorVisible(true);
    world_.context.PushValue(4);
    world_.scenes.Call(SceneAdventure, true);
    world_.RunFrame();
    EXPECT_TRUE(world_.Input().IsLocked());
    EXPECT_FALSE(world_.Input().IsCursorVisible());
    const CAdvContext& own = adventure_->GetAdvContext();
    for (int side : {0, 1}) {
        // Message windows stand under keys 1 and 2, that is side + 1.
        CNode* window = adventure_->FindChild(side + 1);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(own.messageWindows[side].get(), window);
        EXPECT_EQ(own.messageWindows[side]->GetSide(), side);
        EXPECT_EQ(window->GetX(), 20);
        // Left window at (20, 80), right window at (20, 365).
        EXPECT_EQ(window->GetY(), side == 0 ? 80 : 365);
    }
    EXPECT_EQ(own.backWindow.get(), adventure_->FindChild(CAdvScene::KeyBackWindow));

    world_.Input().SetLocked(false);
    world_.Input().SetCursorVisible(true);
    // Resuming, as when a scene the adventure called returns, locks input and hides the cursor
    // again.
    adventure_->OnResume(SceneAdventure, world_.context);
    EXPECT_TRUE(world_.Input().IsLocked());
    EXPECT_FALSE(world_.Input().IsCursorVisible());
}

} // namespace
} // namespace QLN
