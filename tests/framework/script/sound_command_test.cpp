// The music and sound-effect commands, the keyframe's sound wait under both
// runners, the two wait states and the helpers that append sound commands.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/script/command_list.h"
#include "framework/script/keyframe_command.h"
#include "framework/script/sound_command.h"
#include "framework/script/wait_state.h"
#include "tests/framework/script/block_text.h"
#include "tests/framework/sound/sound_test_world.h"
#include "tests/framework/trace_states.h"

namespace QLN::test {
namespace {

// Title and Battle are used as music numbers and OkSound as a sound-effect number of the lists the
// world loads.
constexpr int Title = 0;
constexpr int Battle = 1;
constexpr int OkSound = 0;

// A sound world whose context reaches the music manager and the sound list.
struct ScriptSoundWorld : SoundTestWorld {
    ScriptSoundWorld()
    {
        // The context links to the world's music manager and sound list and stays in the update
        // pass. It starts with the marker so DrainValues can stop there.
        LoadLists();
        context.music = &bgm;
        context.soundEffects = &se;
        context.pass = true;
        context.PushValue(StackBottom);
    }

    // Runs one update of the runner over the block and returns its counter.
    int RunOnce(const std::string& block, const std::vector<int>& pushes)
    {
        // The pushes land above the marker in order, so the last one is on top, where a command
        // reads first.
        for (int value : pushes) context.PushValue(value);
        // A fresh runner on each call means every RunOnce starts the block at counter 0.
        CCommandList runner;
        runner.SetBlock(MakeBlock(block));
        runner.Dispatch(context);
        return runner.GetProgramCounter();
    }

    CSceneContext context;
};

TEST(BgmCommand, TakesItsOperandsFromTheStackAndAlwaysEndsTheTurn)
{
    // Each case pushes 7 below its operands as a guard: a ctrl that took too many values would pop
    // it. Play takes the music number and FadeOut the frame count. FadeIn takes the frames from
    // the top and then the number. Stop, Pause and Replay take nothing, and PlayLoop, PlayNew and
    // Wait take nothing either, leaving 8.
    struct Case {
        int ctrl;
        std::vector<int> pushes;
        int state;
        int number;
        std::vector<int> leftOnStack;
    };
    // The music starts selected (TITLE) and playing.
    const Case cases[] = {
        {SoundCtrlStop, {7}, CBgmManager::Stopped, -1, {7}},
        {SoundCtrlPlay, {7, Battle}, CBgmManager::Playing, Battle, {7}},
        {SoundCtrlPause, {7}, CBgmManager::Paused, Title, {7}},
        {SoundCtrlReplay, {7}, CBgmManager::Playing, Title, {7}},
        {SoundCtrlFadeOut, {7, 30}, CBgmManager::FadingOut, Title, {7}},
        {SoundCtrlFadeIn, {7, Battle, 30}, CBgmManager::FadingIn, Battle, {7}},
        {SoundCtrlPlayLoop, {7, 8}, CBgmManager::Playing, Title, {7, 8}},
        {SoundCtrlPlayNew, {7, 8}, CBgmManager::Playing, Title, {7, 8}},
        {SoundCtrlWait, {7, 8}, CBgmManager::Playing, Title, {7, 8}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("ctrl " + std::to_string(test.ctrl));
        ScriptSoundWorld world;
        world.bgm.Select(Title);
        world.bgm.Play();
        // PUSH 99 follows BGM, so a counter of 1 shows the turn ended before it ran.
        const int counter = world.RunOnce("BGM " + std::to_string(test.ctrl) + ", PUSH 99", test.pushes);
        EXPECT_EQ(counter, 1) << "the turn ends after the music command";
        EXPECT_EQ(world.bgm.GetState(), test.state);
        // Stop clears the number to -1, Play and FadeIn switch to Battle, and the other ctrls keep
        // Title.
        EXPECT_EQ(world.bgm.GetNumber(), test.number);
        EXPECT_EQ(DrainValues(world.context), test.leftOnStack);
    }
}

TEST(BgmCommand, FadeInTakesTheFramesFromTheTop)
{
    ScriptSoundWorld world;
    // Battle is pushed first, so 2 is on top as the fade's frame count.
    world.RunOnce("BGM 5", {Battle, 2});
    world.EndFrame();
    EXPECT_EQ(world.bgm.GetState(), CBgmManager::FadingIn);
    // The first frame end leaves the music fading, and the second completes the 2-frame fade.
    world.EndFrame();
    EXPECT_EQ(world.bgm.GetState(), CBgmManager::Playing);
}

TEST(SeCommand, PopsTheSoundForEveryCtrlAndPlaysByIt)
{
    // Play on a sound that has played for 6 frames does not start it again (one Play line), while
    // PlayNew starts a second (two). PlayLoop sets looping. Pause, Replay, FadeOut, FadeIn and
    // Wait leave a silent sound silent, yet every ctrl still pops the number.
    struct Case {
        int ctrl;
        bool alreadyPlaying;   // started 6 frames before, past the merge window
        int starts;            // "Play" lines of the sound in the journal
        bool playing;
        bool loop;
    };
    const Case cases[] = {
        {SoundCtrlStop, true, 1, false, false},
        {SoundCtrlPlay, false, 1, true, false},
        {SoundCtrlPlay, true, 1, true, false},
        {SoundCtrlPlayNew, true, 2, true, false},
        {SoundCtrlPlayLoop, false, 1, true, true},
        {SoundCtrlPause, false, 0, false, false},
        {SoundCtrlReplay, false, 0, false, false},
        {SoundCtrlFadeOut, false, 0, false, false},
        {SoundCtrlFadeIn, false, 0, false, false},
        {SoundCtrlWait, false, 0, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("ctrl " + std::to_string(test.ctrl) + (test.alreadyPlaying ? " while playing" : ""));
        ScriptSoundWorld world;
        if (test.alreadyPlaying) {
            world.seList.Play(OkSound);
            // Six frame ends pass, so the sound has started and is beyond the merge window when SE
            // runs.
            for (int frame = 0; frame < 6; ++frame) world.EndFrame();
        }
        EXPECT_EQ(world.RunOnce("SE " + std::to_string(test.ctrl) + ", PUSH 99", {7, OkSound}), 1);
        // Only the guard 7 stays, because the sound number is popped whatever the ctrl.
        EXPECT_EQ(DrainValues(world.context), std::vector<int>{7});
        // A start asked for in the update only appears in the journal after a frame end.
        world.EndFrame();
        EXPECT_EQ(world.CountCalls("se\\ok.wav Play"), test.starts);
        EXPECT_EQ(world.seList.IsPlaying(OkSound), test.playing);
        // The reference dynamic_cast throws std::bad_cast if the list holds another sound type,
        // which fails the test.
        auto& sound = dynamic_cast<CSilentSound&>(*world.seList.GetSound(OkSound));
        EXPECT_EQ(sound.IsLoopPlay(), test.loop);
    }
}

TEST(SeCommand, AnUnknownSoundPlaysNothing)
{
    ScriptSoundWorld world;
    // -1 names no sound. It is still popped, and nothing reaches the device.
    world.RunOnce("SE 1", {-1});
    world.EndFrame();
    EXPECT_TRUE(world.device.Journal().empty());
    EXPECT_TRUE(DrainValues(world.context).empty());
}

// The runner of a wait keyframe, with the keyframe as its parent.
template <typename Runner>
struct HeldKeyframe {
    // EmitSeWaitCommands fills the block with HOLD then SEWAIT for the sound. The plain keyframe
    // node is set as the runner's parent so those commands have a keyframe to change.
    HeldKeyframe(int sound)
    {
        CSmartPointer<CCommandBlock> block(new CCommandBlock);
        EmitSeWaitCommands(sound, *block);
        runner.SetBlock(block);
        runner.SetParent(CSmartPointer<CNode>::Link(&keyframe));
    }

    // "<program counter>/<keyframe duration>" after each of the updates, one
    // frame apart.
    std::vector<std::string> Run(ScriptSoundWorld& world, int updates)
    {
        std::vector<std::string> trace;
        for (int update = 0; update < updates; ++update) {
            runner.Dispatch(world.context);
            // The keyframe's GetState is what the trace calls its duration: -1 while held, 1 once
            // released.
            trace.push_back(std::to_string(runner.GetProgramCounter()) + "/" + std::to_string(keyframe.GetState()));
            // A frame end after each update lets the sound start, play and end in step with the
            // updates.
            world.EndFrame();
        }
        return trace;
    }

    CNode keyframe;
    Runner runner;
};

// The sound plays for SoundTestWorld::SoundFrames (10) frames: it is asked
// for before the first update, starts at that frame's end and has ended by
// the eleventh update.
TEST(SeWaitCommand, HoldsTheKeyframeWhileTheSoundPlaysUnderTheRetryRunner)
{
    ScriptSoundWorld world;
    HeldKeyframe<CRetryCommandList> held(OkSound);
    world.seList.Play(OkSound);
    // Updates 1 to 10 stay at counter 1 with the keyframe held, because the retry runner does not
    // move past SEWAIT while the sound plays. By update 11 the sound has ended, so the counter
    // reaches 2 and the duration becomes 1, after which nothing changes.
    const std::vector<std::string> trace = held.Run(world, 13);
    const std::vector<std::string> expected = {"1/-1", "1/-1", "1/-1", "1/-1", "1/-1", "1/-1", "1/-1", "1/-1", "1/-1",
        "1/-1", "2/1", "2/1", "2/1"};
    EXPECT_EQ(trace, expected);

    // Rewind puts the counter back, so the next update runs HOLD again and holds the keyframe once
    // more.
    held.runner.Rewind();
    EXPECT_EQ(held.Run(world, 1), std::vector<std::string>{"1/-1"}) << "a rewound runner starts again";
}

TEST(SeWaitCommand, EndsAtOnceForASoundThatIsNotPlaying)
{
    struct Case {
        const char* name;
        int sound;
    };
    // -1 and 42 name no sound in the list, and both count as not playing.
    const Case cases[] = {{"a known sound at rest", OkSound}, {"an unknown sound", -1}, {"a number past the list", 42}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ScriptSoundWorld world;
        HeldKeyframe<CRetryCommandList> held(test.sound);
        // HOLD runs first. SEWAIT then finds nothing playing and releases the keyframe on the next
        // update.
        EXPECT_EQ(held.Run(world, 2), (std::vector<std::string>{"1/-1", "2/1"}));
    }
}

TEST(SeWaitCommand, ThePlainRunnerDoesNotRunItAgain)
{
    ScriptSoundWorld world;
    HeldKeyframe<CCommandList> held(OkSound);
    world.seList.Play(OkSound);
    // The plain runner moves past SEWAIT on its second update though the sound still plays, so the
    // keyframe stays held at -1.
    EXPECT_EQ(held.Run(world, 3), (std::vector<std::string>{"1/-1", "2/-1", "2/-1"}));
}

TEST(KeyframeCommands, WithoutAKeyframeAboveThemChangeNothing)
{
    ScriptSoundWorld world;
    CRetryCommandList runner;
    CSmartPointer<CCommandBlock> block(new CCommandBlock);
    EmitSeWaitCommands(OkSound, *block);
    runner.SetBlock(block);
    // With no parent, two updates run HOLD and SEWAIT, and the counter still reaches 2.
    runner.Dispatch(world.context);
    runner.Dispatch(world.context);
    EXPECT_EQ(runner.GetProgramCounter(), 2);

    CEndCommand loneEnd;
    loneEnd.Dispatch(world.context);
    CNode keyframe;
    CEndCommand endOutsideAClip;
    endOutsideAClip.SetParent(CSmartPointer<CNode>::Link(&keyframe));
    endOutsideAClip.Dispatch(world.context);
    // An END whose parent is a plain node outside a clip leaves that node's state at 0.
    EXPECT_EQ(keyframe.GetState(), 0);
}

class CWaitFactory : public CStateFactory {
public:
    // Type 3 makes the music wait and type 4 the sound wait. Any other type leaves state
    // untouched.
    void Create(CSmartPointer<CCompositeNode>& state, int type) override
    {
        if (type == 3) state = CSmartPointer<CCompositeNode>(new CWaitBgmState);
        if (type == 4) state = CSmartPointer<CCompositeNode>(new CWaitSoundState);
    }
};

TEST(WaitStates, ReturnOnceTheSoundHasSettled)
{
    struct Case {
        const char* name;
        int type;
        std::function<void(ScriptSoundWorld&)> setUp;
        int frames;   // the frame in which the state returns
    };
    // A fade over n frames returns in frame n + 1, e.g. fading in over 3 returns in frame 4. Music
    // that is playing, stopped or paused returns in frame 1, as does a sound effect at rest or an
    // unknown one. A playing sound holds the state until frame 10.
    const Case cases[] = {
        {"music playing", 3, [](ScriptSoundWorld& w) { w.bgm.Play(); }, 1},
        {"music stopped", 3, [](ScriptSoundWorld&) {}, 1},
        {"music paused: nothing would resume it", 3, [](ScriptSoundWorld& w) { w.bgm.Pause(); }, 1},
        {"music fading in over 3 frames", 3, [](ScriptSoundWorld& w) { w.bgm.FadeIn(3); }, 4},
        {"music fading out over 2 frames", 3, [](ScriptSoundWorld& w) { w.bgm.FadeOut(2); }, 3},
        {"sound effect playing", 4,
            [](ScriptSoundWorld& w) {
                w.seList.Play(OkSound);
                w.EndFrame();
                // The number is pushed after the play and one frame end, so the sound has started
                // and the state finds its number on top.
                w.context.PushValue(OkSound);
            },
            10},
        {"sound effect at rest", 4, [](ScriptSoundWorld& w) { w.context.PushValue(OkSound); }, 1},
        {"unknown sound effect", 4, [](ScriptSoundWorld& w) { w.context.PushValue(-1); }, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ScriptSoundWorld world;
        world.bgm.Select(Title);
        test.setUp(world);
        TraceLog log;
        CTracedManager<CSceneManager> manager(log);
        manager.SetFactory(CSmartPointer<CStateFactory>(new CWaitFactory));
        manager.Jump(test.type);
        // 0 means no return was seen. The loop stops at the first frame that logs anything, or
        // after 20 frames.
        int returnedIn = 0;
        for (int frame = 1; frame <= 20 && returnedIn == 0; ++frame) {
            manager.Dispatch(world.context);
            // Any log entry from the traced manager is taken as the state's return in this frame.
            if (!log.empty()) returnedIn = frame;
            // Ending the frame after each dispatch moves fades and sounds one step between
            // updates.
            world.EndFrame();
        }
        EXPECT_EQ(returnedIn, test.frames);
        if (test.type == 4) {
            EXPECT_TRUE(DrainValues(world.context).empty()) << "the state pops its sound number";
        }
    }
}

TEST(EmitSoundCommands, AppendThePushesEachCtrlConsumes)
{
    struct Case {
        const char* name;
        std::function<void(CCommandBlock&)> emit;
        const char* block;
    };
    // Each helper pushes only what its ctrl takes: Play the number, FadeOut the frames, FadeIn the
    // number then the frames, and Stop and Wait nothing. So the unused 30 never appears for Play.
    const Case cases[] = {
        {"music play", [](CCommandBlock& b) { EmitBgmCommand(SoundCtrlPlay, 3, 30, b); }, "PUSH 3, BGM 1"},
        {"music fade out", [](CCommandBlock& b) { EmitBgmCommand(SoundCtrlFadeOut, 3, 30, b); }, "PUSH 30, BGM 4"},
        {"music fade in", [](CCommandBlock& b) { EmitBgmCommand(SoundCtrlFadeIn, 3, 30, b); },
            "PUSH 3, PUSH 30, BGM 5"},
        {"music stop", [](CCommandBlock& b) { EmitBgmCommand(SoundCtrlStop, 3, 30, b); }, "BGM 0"},
        {"music wait", [](CCommandBlock& b) { EmitBgmCommand(SoundCtrlWait, 3, 30, b); }, "BGM 8"},
        {"music by name", [](CCommandBlock& b) { EmitBgmCommandByName({SoundCtrlFadeIn, "BATTLE", 15}, b); },
            "PUSH 1, PUSH 15, BGM 5"},
        {"unknown music", [](CCommandBlock& b) { EmitBgmCommandByName({SoundCtrlPlay, "NONE", 0}, b); },
            "PUSH -1, BGM 1"},
        {"sound effect", [](CCommandBlock& b) { EmitSeCommand(SoundCtrlPlayNew, 12, b); }, "PUSH 12, SE 7"},
        {"sound effect by name", [](CCommandBlock& b) { EmitSeCommandByName({SoundCtrlStop, "CURE"}, b); },
            "PUSH 1, SE 0"},
        {"unknown sound effect", [](CCommandBlock& b) { EmitSeCommandByName({SoundCtrlPlay, "NONE"}, b); },
            "PUSH -1, SE 1"},
        {"sound wait", [](CCommandBlock& b) { EmitSeWaitCommands(4, b); }, "HOLD, SEWAIT 4"},
    };
    ScriptSoundWorld world;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh block per case means the text holds only what that helper appended.
        CCommandBlock block;
        // By name, BATTLE becomes 1 and CURE 1. An unknown name still pushes, with -1 in place of
        // a number.
        test.emit(block);
        EXPECT_EQ(BlockText(block), test.block);
    }
}

} // namespace
} // namespace QLN::test
