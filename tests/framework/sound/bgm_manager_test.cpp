/*
 * These tests check the music manager's state machine over a SoundTestWorld. Each test loads the
 * fixture lists, calls Select, Play, Pause, Resume, fades or SetVolume, and runs EndFrame once per
 * frame. EndFrame updates the manager, ticks the sound-effect list and advances the silent device.
 * The checks read the manager's state and selected number, and the volume and playing flags of the
 * selected silent sound. The device journal shows whether anything reached the device at all.
 */
#include <gtest/gtest.h>

#include "tests/framework/sound/sound_test_world.h"

namespace QLN {
namespace {

// These are numbers in the fixture music list; the later name lookup confirms BATTLE is 1.
constexpr int Title = 0;
constexpr int Battle = 1;

// Describes one fade: its direction, the music volume set before it, its length in frames, and
// what the test expects at the end.
struct FadeCase {
    const char* name;
    bool fadeIn;
    int bgmVolume;
    int frames;
    // The update on which the fade ends, and the state it ends in.
    int endingUpdate;
    int endState;
};

// The volume moves along a straight line from `from` to `to` and lands exactly on `to` at the last
// update. A fade of zero or negative length, or one whose start already equals its end, finishes
// on the first update.
TEST(BgmManager, FadesEndOnTheirLastUpdateInEvenSteps)
{
    const FadeCase cases[] = {
        {"fade in over 30 to full", true, 0, 30, 30, CBgmManager::Playing},
        {"fade in at the silent volume", true, SilentVolume, 30, 1, CBgmManager::Playing},
        {"fade in over 0 frames", true, -2500, 0, 1, CBgmManager::Playing},
        {"fade out over 30", false, 0, 30, 30, CBgmManager::Stopped},
        {"fade out over 0 frames", false, -2500, 0, 1, CBgmManager::Stopped},
        {"fade out over negative frames", false, 0, -7, 1, CBgmManager::Stopped},
    };
    for (const FadeCase& c : cases) {
        SoundTestWorld world;
        world.LoadLists();
        world.bgm.SetVolume(c.bgmVolume);
        world.bgm.Select(Title);
        world.bgm.Play();
        // A fade in rises from silence to the music volume. A fade out falls from the music volume
        // to silence.
        const int from = c.fadeIn ? SilentVolume : c.bgmVolume;
        const int to = c.fadeIn ? c.bgmVolume : SilentVolume;
        const int fadingState = c.fadeIn ? CBgmManager::FadingIn : CBgmManager::FadingOut;
        if (c.fadeIn)
            world.bgm.FadeIn(c.frames);
        else
            world.bgm.FadeOut(c.frames);
        // The start volume is already applied when the fade is called, before any update.
        EXPECT_EQ(world.SelectedMusic(Title).GetVolume(), from) << c.name;
        for (int update = 1; update <= c.endingUpdate; ++update) {
            EXPECT_EQ(world.bgm.GetState(), fadingState) << c.name << ", before update " << update;
            world.EndFrame();
            // At the ending update the expected value is `to`, so the division is never reached
            // for the 0- and -7-frame cases, whose ending update is 1. For 30 frames, update k
            // expects from + k * (to - from) / 30, with the integer division truncating toward
            // zero.
            const int expectedVolume = update < c.endingUpdate ? from + update * (to - from) / c.frames : to;
            EXPECT_EQ(world.SelectedMusic(Title).GetVolume(), expectedVolume) << c.name << ", update " << update;
        }
        EXPECT_EQ(world.bgm.GetState(), c.endState) << c.name;
        // Only a finished fade in leaves the music playing; a finished fade out stops it.
        EXPECT_EQ(world.SelectedMusic(Title).IsPlay(), c.endState == CBgmManager::Playing) << c.name;
        // A finished fade out also clears the selection to -1, while a fade in keeps Title
        // selected.
        EXPECT_EQ(world.bgm.GetNumber(), c.endState == CBgmManager::Stopped ? -1 : Title) << c.name;
    }
}

// FadeIn is called here without Play, from the default music volume of 0 that SoundTestWorld sets.
// Two updates must give two equal truncated steps upward from silence.
TEST(BgmManager, FadeInOver30StepsByAbout333)
{
    SoundTestWorld world;
    world.LoadLists();
    world.bgm.Select(Title);
    world.bgm.FadeIn(30);
    world.EndFrame();
    EXPECT_EQ(world.SelectedMusic(Title).GetVolume(), -9667);
    world.EndFrame();
    EXPECT_EQ(world.SelectedMusic(Title).GetVolume(), -9334);
}

// Select in the middle of a fade out ends the fade and stops the old music immediately. It changes
// the selected number but does not start the new music.
TEST(BgmManager, SelectDuringFadeOutStopsAtOnce)
{
    SoundTestWorld world;
    world.LoadLists();
    world.bgm.Select(Title);
    world.bgm.Play();
    world.bgm.FadeOut(30);
    world.EndFrame();
    world.bgm.Select(Battle);
    EXPECT_EQ(world.bgm.GetState(), CBgmManager::Stopped);
    EXPECT_FALSE(world.SelectedMusic(Title).IsPlay());
    EXPECT_FALSE(world.SelectedMusic(Battle).IsPlay()) << "Select must not start the music";
    EXPECT_EQ(world.bgm.GetNumber(), Battle);
    world.EndFrame();
    EXPECT_EQ(world.bgm.GetState(), CBgmManager::Stopped) << "the fade must not go on";
}

// Selecting the same number again still stops it, and Play starts it again in loop mode.
TEST(BgmManager, SelectingThePlayingMusicStopsItUntilPlay)
{
    SoundTestWorld world;
    world.LoadLists();
    world.bgm.Select(Title);
    world.bgm.Play();
    world.bgm.Select(Title);
    EXPECT_FALSE(world.SelectedMusic(Title).IsPlay());
    world.bgm.Play();
    EXPECT_TRUE(world.SelectedMusic(Title).IsPlay());
    EXPECT_TRUE(world.SelectedMusic(Title).IsLoopPlay());
}

// With nothing selected, each operation changes only the state. The empty journal at the end shows
// that no sound was made or played. SetVolume during FadingIn leaves the state as it is.
TEST(BgmManager, OperationsBeforeTheFirstSelectChangeOnlyTheState)
{
    SoundTestWorld world;
    world.LoadLists();
    struct Step {
        void (*operation)(CBgmManager&);
        int state;
    };
    const Step steps[] = {
        {[](CBgmManager& bgm) { bgm.Play(); }, CBgmManager::Playing},
        {[](CBgmManager& bgm) { bgm.Pause(); }, CBgmManager::Paused},
        {[](CBgmManager& bgm) { bgm.Resume(); }, CBgmManager::Playing},
        {[](CBgmManager& bgm) { bgm.FadeOut(2); }, CBgmManager::FadingOut},
        {[](CBgmManager& bgm) { bgm.FadeIn(2); }, CBgmManager::FadingIn},
        {[](CBgmManager& bgm) { bgm.SetVolume(-3000); }, CBgmManager::FadingIn},
        {[](CBgmManager& bgm) { bgm.Stop(); }, CBgmManager::Stopped},
    };
    for (const Step& step : steps) {
        step.operation(world.bgm);
        EXPECT_EQ(world.bgm.GetState(), step.state);
        world.EndFrame();
    }
    EXPECT_TRUE(world.device.Journal().empty());
    // SetVolume still stores its value in the shared BgmVolume, even with no music selected.
    EXPECT_EQ(BgmVolume, -3000);
}

// An unknown name selects the null sound. The fade out still completes after its 3 updates and
// clears the number, yet nothing reaches the device.
TEST(BgmManager, UnknownNameSelectsTheSilentNullSound)
{
    SoundTestWorld world;
    world.LoadLists();
    world.bgm.SelectByName("NO_SUCH_MUSIC");
    world.bgm.Play();
    world.bgm.FadeOut(3);
    for (int frame = 0; frame < 3; ++frame) world.EndFrame();
    EXPECT_EQ(world.bgm.GetState(), CBgmManager::Stopped);
    EXPECT_EQ(world.bgm.GetNumber(), -1);
    EXPECT_TRUE(world.device.Journal().empty());
}

// The name is looked up through BgmNames, which is filled from bgm_id.txt. The volume set before
// Play is applied when it starts.
TEST(BgmManager, SelectByNameUsesTheMusicListNames)
{
    SoundTestWorld world;
    world.LoadLists();
    world.bgm.SetVolume(-1500);
    world.bgm.SelectByName("BATTLE");
    world.bgm.Play();
    EXPECT_EQ(world.bgm.GetNumber(), Battle);
    EXPECT_TRUE(world.SelectedMusic(Battle).IsPlay());
    EXPECT_EQ(world.SelectedMusic(Battle).GetVolume(), -1500);
    EXPECT_EQ(BgmNames.Find("BATTLE"), Battle);
}

// Pause stops the sound. A volume set while paused is applied by Resume.
TEST(BgmManager, ResumeRestoresTheMusicVolume)
{
    SoundTestWorld world;
    world.LoadLists();
    world.bgm.Select(Title);
    world.bgm.Play();
    world.bgm.Pause();
    EXPECT_FALSE(world.SelectedMusic(Title).IsPlay());
    world.bgm.SetVolume(-4000);
    world.bgm.Resume();
    EXPECT_TRUE(world.SelectedMusic(Title).IsPlay());
    EXPECT_EQ(world.SelectedMusic(Title).GetVolume(), -4000);
}

} // namespace
} // namespace QLN
