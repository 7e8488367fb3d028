// The state cache: states made once, reset whenever opened, resumed
// untouched after a call with keep.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/game_main.h"
#include "framework/scene_cache.h"
#include "platform/input_script.h"
#include "platform/silent_sound_device.h"
#include "tests/support/test_folder.h"
#include "trace_states.h"

namespace QLN::test {
namespace {

using R = CStateManager;

// The script's lists are used one per update of a state of that type, not one per frame. The first
// case below leaves it empty, so the state only updates and draws.
struct Case {
    const char* name;
    RequestScript script;   // the cache starts with Jump(0)
    TraceLog expected;      // of the first frame
    int expectedType;
};

// After a call with keep, the return logs "resume" with no reset. After a plain call, the caller
// is reset first. Returning from the only entry logs "empty" and leaves -1 as the current type,
// while exiting leaves 0. Jumping back to 0 reuses 0#1 with a reset and no second init.
const Case cases[] = {
    {"OpeningMakesThenResets", {}, {"init 0#1 over -1", "reset 0#1", "update 0#1", "draw 0#1"}, 0},
    {"ReturnAfterCallKeepingResumesWithoutReset",
        {{0, {{{R::RequestCallKeep, 1}}}}, {1, {{{R::RequestReturn}}}}},
        {"init 0#1 over -1", "reset 0#1", "update 0#1", "init 1#2 over 0", "reset 1#2", "update 1#2",
            "resume 0#1 from 1", "update 0#1", "draw 0#1"},
        0},
    {"ReturnAfterCallReleasingResetsTheCaller",
        {{0, {{{R::RequestCall, 1}}}}, {1, {{{R::RequestReturn}}}}},
        {"init 0#1 over -1", "reset 0#1", "update 0#1", "init 1#2 over 0", "reset 1#2", "update 1#2",
            "reset 0#1", "resume 0#1 from 1", "update 0#1", "draw 0#1"},
        0},
    {"ReturnFromTheLastEntryKeepsTheCurrentState", {{0, {{{R::RequestReturn}}}}},
        {"init 0#1 over -1", "reset 0#1", "update 0#1", "empty", "update 0#1", "draw 0#1"}, -1},
    {"JumpKeepsTheLeftState", {{0, {{{R::RequestJump, 1}}}}, {1, {{{R::RequestJump, 0}}}}},
        {"init 0#1 over -1", "reset 0#1", "update 0#1", "init 1#2 over -1", "reset 1#2", "update 1#2", "reset 0#1",
            "update 0#1", "draw 0#1"},
        0},
    {"ExitCallsOnEmpty", {{0, {{{R::RequestExit}}}}},
        {"init 0#1 over -1", "reset 0#1", "update 0#1", "empty", "update 0#1", "draw 0#1"}, 0},
    // The request is dropped: the caller stays current and runs again.
    {"UnknownTypeShowsNothing", {{0, {{{R::RequestCallKeep, 42}}}}},
        {"init 0#1 over -1", "reset 0#1", "update 0#1", "update 0#1", "draw 0#1"}, 0},
};

// Each case gets a fresh fixture, jumps to 0 and runs one frame.
TEST(SceneCache, RequestsInTheFirstFrame)
{
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ManagerFixture<CSceneCache> fixture;
        fixture.script = test.script;
        fixture.manager.Jump(0);
        fixture.RunFrame();
        EXPECT_EQ(fixture.log, test.expected);
        EXPECT_EQ(fixture.manager.GetCurrentType(), test.expectedType);
    }
}

// Making the state ahead logs its init then. Opening it afterwards only resets it, and the scene
// shown is the very one made ahead.
TEST(SceneCache, StateMadeAheadIsOpenedWithoutASecondInit)
{
    ManagerFixture<CSceneCache> fixture;
    const CSmartPointer<CCompositeNode> made = fixture.manager.CreateScene(0, fixture.context);
    fixture.manager.Jump(0);
    fixture.RunFrame();
    EXPECT_EQ(fixture.log, (TraceLog{"init 0#1 over -1", "reset 0#1", "update 0#1", "draw 0#1"}));
    EXPECT_EQ(fixture.manager.GetCurrentScene(), made);
}

// The second frame's call finds 1#2 kept from the first frame, so it logs a reset and no init.
TEST(SceneCache, CallingATypeAgainReusesItsStateWithAReset)
{
    ManagerFixture<CSceneCache> fixture;
    // Frame one calls 1 and returns; frame two calls 1 again.
    fixture.script = {{0, {{{R::RequestCallKeep, 1}}, {}, {{R::RequestCallKeep, 1}}}}, {1, {{{R::RequestReturn}}}}};
    fixture.manager.Jump(0);
    fixture.RunFrame();

    fixture.log.clear();
    fixture.RunFrame();
    EXPECT_EQ(fixture.log, (TraceLog{"update 0#1", "reset 1#2", "update 1#2", "draw 1#2"}));
    EXPECT_EQ(fixture.manager.GetCurrentType(), 1);
}

// After the jump from 0 to 1, both states are kept. Destroying the cache deletes both, in no set
// order. The log was cleared first, so only the destroy lines remain.
TEST(SceneCache, DestructionReleasesEveryKeptState)
{
    TraceLog log;
    RequestScript script{{0, {{{R::RequestJump, 1}}}}};
    CSceneContext context;
    context.pass = true;
    {
        CSceneCache cache(CSmartPointer<CStateFactory>(new CTraceFactory(log, script)));
        cache.Jump(0);
        cache.Dispatch(context);
        log.clear();
    }
    EXPECT_THAT(log, testing::UnorderedElementsAre("destroy 0#1", "destroy 1#2"));
}

// The game's first scene runs a plain cache whose only state returns at
// once, which empties the cache.
class CCacheOwnerScene : public CScene {
public:
    // The cache jumps to 0 before the scene takes it as its child at key 0.
    CCacheOwnerScene(TraceLog& log, RequestScript& script)
    {
        auto cache = std::make_unique<CSceneCache>(CSmartPointer<CStateFactory>(new CTraceFactory(log, script)));
        cache->Jump(0);
        AddChild(std::move(cache), 0);
    }
    // The scene's context is passed on through InheritContext.
    void OnInit(CSceneContext& context) override { InheritContext(context); }
};

// Like the root scenes, a plain cache that runs empty asks the quit
// question; answered OK, the game ends after that frame.
TEST(SceneCache, RunningEmptyAsksToQuitTheGame)
{
    for (const bool answerOk : {true, false}) {
        SCOPED_TRACE(answerOk ? "OK" : "cancel");
        const Testing::CTestFolder folder;
        CFileAccessor::SetBaseFolder(folder.Path().string());
        CFileAccessor::SetUserFolder(folder.Path().string());
        auto script = std::make_unique<CInputScript>();
        std::string error;
        // The input script answers the question in frame 1, with OK or with cancel.
        ASSERT_TRUE(script->Parse(answerOk ? "1 answer ok\n" : "1 answer cancel\n", error)) << error;
        std::unique_ptr<IPlatform> platform = CreateHeadlessPlatform(std::move(script));
        std::unique_ptr<CSilentSoundDevice> sound = CreateSilentSoundDevice();
        TraceLog log;
        RequestScript requests{{0, {{{R::RequestReturn}}}}};
        CGameMain::RunOptions run;
        run.sceneFactory = CSmartPointer<CSceneFactory>(new CSceneFactory);
        run.sceneFactory->Register(SceneDataLoad, [&] {
            return CSmartPointer<CCompositeNode>(new CCacheOwnerScene(log, requests));
        });
        int lastFrame = 0;
        // Closing the app at frame 5 bounds the cancel run. lastFrame records which frame ran
        // last.
        run.afterFrame = [&lastFrame](int number, CGameMain& game) {
            lastFrame = number;
            if (number >= 5) game.CloseApp();
        };
        ::testing::internal::CaptureStdout();
        CGameApp app(*platform, *sound, run);
        RunApplication(app);
        ::testing::internal::GetCapturedStdout();
        EXPECT_NE(std::find(log.begin(), log.end(), "update 0#1"), log.end()) << "the cache ran";
        // With OK, frame 1, which asked the question, is the last frame. With cancel, the run goes
        // on until the close at frame 5.
        EXPECT_EQ(lastFrame, answerOk ? 1 : 5) << "OK ends the game after the frame that asked";
    }
}

} // namespace
} // namespace QLN::test
