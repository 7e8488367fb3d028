/*
 * These tests check the sound-effect manager over a SoundTestWorld, where each sound plays for
 * SoundFrames frames on the silent device. Requests are made by name, EndFrame advances one frame,
 * and CountCalls reads the device journal to see how often a file was really started. The tests
 * cover repeated requests, PlayOnce, names that are absent or whose file is missing, and the
 * shared SeVolume.
 */
#include <gtest/gtest.h>

#include "tests/framework/sound/sound_test_world.h"

namespace QLN {
namespace {

TEST(SeManager, PlayTwiceWithinFiveFramesStartsTheSoundOnce)
{
    SoundTestWorld world;
    world.LoadLists();
    // The second Play comes two frames after the first, so the journal holds a single start.
    world.se.Play("OK");
    world.EndFrame();
    world.EndFrame();
    world.se.Play("OK");
    world.EndFrame();
    EXPECT_EQ(world.CountCalls("se\\ok.wav Play"), 1);
}

TEST(SeManager, PlayOnceDoesNotRestartAPlayingSound)
{
    SoundTestWorld world;
    world.LoadLists();
    EXPECT_TRUE(world.se.PlayOnce("OK"));
    world.EndFrame();
    // Counting the EndFrame above, this loop runs SoundFrames (10) frames in all. PlayOnce refuses
    // on each of them, and by the end the first start has finished playing.
    for (int frame = 0; frame < SoundTestWorld::SoundFrames - 1; ++frame) {
        EXPECT_FALSE(world.se.PlayOnce("OK")) << "frame " << frame;
        world.EndFrame();
    }
    EXPECT_FALSE(world.se.IsPlaying("OK"));
    EXPECT_TRUE(world.se.PlayOnce("OK"));
    world.EndFrame();
    EXPECT_EQ(world.CountCalls("se\\ok.wav Play"), 2);
}

TEST(SeManager, AbsentNamesAndSoundsNeverPlayAndNeverHoldAWait)
{
    struct Case {
        const char* name;
        const char* soundName;
    };
    const Case cases[] = {
        {"name not in the name file", "NO_SUCH_SOUND"},
        {"name whose file is missing", "MISSING"},
    };
    for (const Case& c : cases) {
        SoundTestWorld world;
        world.LoadLists();
        EXPECT_FALSE(world.se.PlayOnce(c.soundName)) << c.name;
        world.se.Play(c.soundName);
        EXPECT_FALSE(world.se.IsPlaying(c.soundName)) << c.name;
        const int number = SeNames.Find(c.soundName);
        // Prepare succeeds even for these names, and the list reports nothing playing, so a script
        // waiting on the sound does not block.
        EXPECT_TRUE(world.se.Prepare(number)) << c.name;
        EXPECT_FALSE(world.seList.IsPlaying(number)) << c.name << ": a wait on it ends at once";
        world.EndFrame();
        EXPECT_TRUE(world.device.Journal().empty()) << c.name;
    }
}

TEST(SeManager, PrepareAppliesTheSoundEffectVolume)
{
    SoundTestWorld world;
    world.LoadLists();
    // SeVolume is the shared sound-effect volume, set before Play so the request applies it.
    SeVolume = -2500;
    world.se.Play("CURE");
    world.EndFrame();
    // A dynamic_cast to a reference throws std::bad_cast if the sound is not a CSilentSound.
    auto& cure = dynamic_cast<CSilentSound&>(*world.se.GetSound(SeNames.Find("CURE")));
    EXPECT_EQ(cure.GetVolume(), -2500);
    EXPECT_TRUE(cure.IsPlay());
}

} // namespace
} // namespace QLN
