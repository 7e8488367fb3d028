// The state stack's requests as its states see them within frames, and the
// scene base's own context.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/scene_manager.h"
#include "trace_states.h"

namespace QLN::test {
namespace {

using R = CStateManager;

// One first-frame scenario. script gives, for each state type, the request lists its updates make
// in turn. expected is the whole trace of that frame, where "0#1" pairs the type with the number
// of the made state.
struct Case {
    const char* name;
    RequestScript script;   // the root starts with Jump(0)
    TraceLog expected;      // of the first frame
    // The type GetCurrentType reports after the frame. It is -1 once the stack has emptied, and it
    // is the requested number even when the factory made nothing for it, as 42 shows.
    int expectedType;
};

// A released caller is destroyed and rebuilt as a new instance (0#3) that is then resumed, while a
// kept caller resumes as 0#1. Exit logs "empty", yet the scene still updates and draws. When one
// update makes two requests, only the later Jump takes effect.
const Case cases[] = {
    {"FirstJumpInitsAndUpdatesInFrameOne", {}, {"init 0#1 over -1", "update 0#1", "draw 0#1"}, 0},
    {"CallReleasingRebuildsCallerOnReturn",
        {{0, {{{R::RequestCall, 6}}}}, {6, {{{R::RequestReturn}}}}},
        {"init 0#1 over -1", "update 0#1", "destroy 0#1", "init 6#2 over 0", "update 6#2", "destroy 6#2",
            "init 0#3 over -1", "resume 0#3 from 6", "update 0#3", "draw 0#3"},
        0},
    {"CallKeepingResumesTheSameCaller",
        {{0, {{{R::RequestCallKeep, 6}}}}, {6, {{{R::RequestReturn}}}}},
        {"init 0#1 over -1", "update 0#1", "init 6#2 over 0", "update 6#2", "destroy 6#2", "resume 0#1 from 6",
            "update 0#1", "draw 0#1"},
        0},
    {"ReturnFromTheOnlySceneEmptiesTheStack", {{0, {{{R::RequestReturn}}}}},
        {"init 0#1 over -1", "update 0#1", "destroy 0#1", "empty"}, -1},
    {"ExitKeepsTheScene", {{0, {{{R::RequestExit}}}}},
        {"init 0#1 over -1", "update 0#1", "empty", "update 0#1", "draw 0#1"}, 0},
    {"UnknownTypeShowsNothing", {{0, {{{R::RequestCallKeep, 42}}}}}, {"init 0#1 over -1", "update 0#1"}, 42},
    {"RequestsChainWithinOneFrame", {{0, {{{R::RequestJump, 1}}}}, {1, {{{R::RequestJump, 2}}}}},
        {"init 0#1 over -1", "update 0#1", "destroy 0#1", "init 1#2 over -1", "update 1#2", "destroy 1#2",
            "init 2#3 over -1", "update 2#3", "draw 2#3"},
        2},
    {"LaterRequestReplacesAnEarlierOne", {{0, {{{R::RequestCallKeep, 6}, {R::RequestJump, 1}}}}},
        {"init 0#1 over -1", "update 0#1", "destroy 0#1", "init 1#2 over -1", "update 1#2", "draw 1#2"}, 1},
};

TEST(SceneManager, RequestsInTheFirstFrame)
{
    // A fresh fixture per case restarts the instance numbering at 1.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ManagerFixture<CSceneManager> fixture;
        fixture.script = test.script;
        fixture.manager.Jump(0);
        fixture.RunFrame();
        EXPECT_EQ(fixture.log, test.expected);
        EXPECT_EQ(fixture.manager.GetCurrentType(), test.expectedType);
    }
}

TEST(SceneManager, ReturnFromAnUnknownTypeResumesTheCaller)
{
    ManagerFixture<CSceneManager> fixture;
    fixture.script = {{0, {{{R::RequestCallKeep, 42}}}}};
    fixture.manager.Jump(0);
    fixture.RunFrame();
    // The factory makes nothing for 42, so after the kept call there is no current scene while 0#1
    // waits below.
    EXPECT_FALSE(fixture.manager.GetCurrentScene());

    // Cleared so only the return's frame is compared. The same 0#1 resumes and is told it returns
    // from 42.
    fixture.log.clear();
    fixture.manager.Return();
    fixture.RunFrame();
    EXPECT_EQ(fixture.log, (TraceLog{"resume 0#1 from 42", "update 0#1", "draw 0#1"}));
}

TEST(SceneManager, CallBeyondTheDepthLimitEmptiesTheStack)
{
    ManagerFixture<CSceneManager> fixture;
    // With a limit of 3, states 0, 1 and 2 fill the entries. State 2 calling 3 would need a fourth
    // entry, so without an overflow choice the stack empties instead.
    fixture.manager.SetDepthLimit(3);
    // Each new state calls the next, keeping itself, within the one frame.
    fixture.script = {{0, {{{R::RequestCallKeep, 1}}}}, {1, {{{R::RequestCallKeep, 2}}}},
                      {2, {{{R::RequestCallKeep, 3}}}}};
    fixture.manager.Jump(0);
    fixture.RunFrame();
    EXPECT_TRUE(fixture.manager.IsEmpty());
    ASSERT_FALSE(fixture.log.empty());
    EXPECT_EQ(fixture.log.back(), "empty");
    // State 3 would be the fourth instance made, so this line would mark it being built.
    EXPECT_EQ(std::count(fixture.log.begin(), fixture.log.end(), "init 3#4 over 2"), 0) << "never made";
}

TEST(SceneManager, CallBeyondTheDepthLimitCanResumeTheCaller)
{
    struct Case {
        const char* name;
        int callCode;           // how the third entry calls the one beyond the limit
        TraceLog expectedTail;  // from the third entry's update
    };
    const Case cases[] = {
        {"kept caller", R::RequestCallKeep, {"update 2#3", "resume 2#3 from 3", "update 2#3", "draw 2#3"}},
        {"released caller", R::RequestCall,
            {"update 2#3", "destroy 2#3", "init 2#4 over 1", "resume 2#4 from 3", "update 2#4", "draw 2#4"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ManagerFixture<CSceneManager> fixture;
        // ResumeCaller refuses the overflowing call and answers the third entry as if 3 had
        // returned. A caller released by RequestCall is rebuilt first, as 2#4 over entry 1.
        fixture.manager.SetDepthLimit(3, CSceneManager::DepthOverflow::ResumeCaller);
        fixture.script = {{0, {{{R::RequestCallKeep, 1}}}}, {1, {{{R::RequestCallKeep, 2}}}}, {2, {{{test.callCode, 3}}}}};
        fixture.manager.Jump(0);
        fixture.RunFrame();
        // The lines before the third entry's update are the same in both cases, so only the tail
        // is compared.
        const auto from = std::find(fixture.log.begin(), fixture.log.end(), "update 2#3");
        EXPECT_EQ(TraceLog(from, fixture.log.end()), test.expectedTail);
        EXPECT_EQ(fixture.manager.GetCurrentType(), 2);
    }
}

TEST(SceneManager, StateThatKeepsCallingBeyondTheLimitEndsTheStackWithinTheFrame)
{
    ManagerFixture<CSceneManager> fixture;
    // Limit 2: state 1 sits in the second entry and asks for 2 on each of up to 50 updates. Each
    // refused call resumes it, which lets it update again in the same frame.
    fixture.manager.SetDepthLimit(2, CSceneManager::DepthOverflow::ResumeCaller);
    // The second entry calls a third on every update, and each answer lets it
    // update again.
    fixture.script = {{0, {{{R::RequestCallKeep, 1}}}}, {1, std::deque<std::vector<Request>>(50, {{R::RequestCallKeep, 2}})}};
    fixture.manager.Jump(0);
    fixture.RunFrame();
    EXPECT_TRUE(fixture.manager.IsEmpty());
    // Only two resumes happen before the stack empties, so the frame ends without working through
    // all 50 requests.
    EXPECT_EQ(std::count(fixture.log.begin(), fixture.log.end(), "resume 1#2 from 2"), 2) << "one answer per entry of the limit";
}

TEST(SceneManager, StatesLinkToTheManagerAndItsParent)
{
    ManagerFixture<CSceneManager> fixture;
    CNode owner;
    // owner lives on the test's stack for the whole test.
    fixture.manager.SetParent(CSmartPointer<CNode>::Link(&owner));
    fixture.manager.Jump(0);
    fixture.RunFrame();
    const CSmartPointer<CCompositeNode> state = fixture.manager.GetCurrentScene();
    ASSERT_TRUE(state);
    // A state made by the manager points back at that manager and takes the manager's own parent
    // as its parent.
    EXPECT_EQ(state->GetManager().get(), &fixture.manager);
    EXPECT_EQ(state->GetParent().get(), &owner);
}

TEST(SceneManager, DestructionReleasesFromTheBottomUp)
{
    TraceLog log;
    RequestScript script{{0, {{{R::RequestCallKeep, 6}}}}};
    CSceneContext context;
    // pass set to true makes the dispatch an update, so 0 runs its request and calls 6 while
    // keeping itself.
    context.pass = true;
    {
        CSceneManager manager(CSmartPointer<CStateFactory>(new CTraceFactory(log, script)));
        manager.Jump(0);
        manager.Dispatch(context);
        // Cleared so the log holds only what the manager's destruction does.
        log.clear();
    }
    // The bottom state 0#1 is released before the top one, 6#2.
    EXPECT_EQ(log, (TraceLog{"destroy 0#1", "destroy 6#2"}));
}

// A scene whose own Update and whose child each push a value, onto the
// context they are given.
class CPushingScene : public CScene {
public:
    // Pushes 2 onto whatever context it is handed, which shows which context the scene gives its
    // children.
    class CPushingChild : public CNode {
        void Update(CSceneContext& context) override { context.PushValue(2); }
    };

    // The child is added under key 0 when the scene is built.
    CPushingScene() { AddChild(std::make_unique<CPushingChild>(), 0); }
    void Update(CSceneContext& context) override { context.PushValue(1); }
};

TEST(Scene, ChildrenWorkOnTheScenesOwnContext)
{
    CSceneContext root;
    root.pass = true;
    CPushingScene scene;
    // InheritContext fills the scene's own context from root before the dispatch.
    scene.InheritContext(root);
    scene.SetActive(false);   // a scene tests neither flag
    scene.Dispatch(root);

    // The scene's own Update was given root and pushed its 1 there.
    EXPECT_EQ(root.TopValue(), 1);
    root.PopValue();
    EXPECT_EQ(root.TopValue(), 0) << "a child's value reached the root context";
    // The child's 2 went to the scene's context. That context also took root's pass flag and names
    // the scene as its owner.
    EXPECT_EQ(scene.GetContext().TopValue(), 2);
    EXPECT_TRUE(scene.GetContext().pass);
    EXPECT_EQ(scene.GetContext().owner, &scene);
}

TEST(Scene, InheritsTheSharedLinks)
{
    CSceneContext root;
    CSmartPointer<CFastPlane> screen(new CFastPlane(4, 4));
    // screen stores the address of the smart pointer, so the scene's context must hold that same
    // address.
    root.screen = &screen;
    root.PushValue(7);
    root.GetVariable(3) = 9;

    CScene scene;
    scene.InheritContext(root);
    const CSceneContext& own = scene.GetContext();
    EXPECT_EQ(own.screen, &screen);
    EXPECT_EQ(own.TopValue(), 0) << "the value stack is the scene's own";
    EXPECT_EQ(scene.GetContext().GetVariable(3), 0) << "the variables are the scene's own";
}

} // namespace
} // namespace QLN::test
