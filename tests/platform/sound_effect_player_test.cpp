/*
 * Tests CSoundEffectPlayer against the silent device, which makes a sound lasting a set number of
 * frames from a sound file with bytes and records each call in a journal. A small subclass
 * supplies sound 3 alone. Each test makes its requests, calls Tick, which starts what was
 * requested, and advances the device one frame; it then counts the Play lines in the journal to
 * learn how many times a sound really started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/silent_sound_device.h"
#include "platform/sound_effect_player.h"

namespace QLN {
namespace {

constexpr int SoundFrames = 10;
constexpr int KnownSound = 3;
constexpr int MissingSound = 7;

// A list holding one sound, number 3.
class CTestEffectList : public CSoundEffectPlayer {
public:
    // A one-byte file is enough for the silent device, which turns down an empty one.
    explicit CTestEffectList(CSilentSoundDevice& device)
        : sound_(device.CreateSound("se.wav", {1}, SoundUse::Effect))
    {
    }
    CSmartPointer<CSoundInterface> GetSound(int number) override
    {
        return number == KnownSound ? sound_ : NullSound();
    }

private:
    CSmartPointer<CSoundInterface> sound_;
};

// Matching " Play" at the line end, with its space, keeps Replay lines out of the count.
int CountCalls(const CSilentSoundDevice& device, const std::string& call)
{
    return static_cast<int>(std::count_if(device.Journal().begin(), device.Journal().end(), [&](const std::string& line) {
        return line.ends_with(" " + call);
    }));
}

// Per frame, the requests made in that frame's update: P Play, I
// PlayIfStopped, L PlayLoop, S Stop; then the list ticks and a frame passes.
struct RequestCase {
    const char* name;
    std::map<int, std::string> requests;
    int frames;
    int expectedStarts;
    bool playingAtEnd;
};

TEST(SoundEffectPlayer, RequestsStartAtTheTickAndMergeWithinFiveFrames)
{
    // Trace: requests at frames 0 and 4 merge into one start, while requests at 0 and 5 make two,
    // and a Stop in between restarts the window. The sound ends after 10 frames, so a
    // PlayIfStopped at frame 11 starts it again, and it is still going two frames later.
    const RequestCase cases[] = {
        {"twice in one frame", {{0, "PP"}}, 2, 1, true},
        {"again four frames later", {{0, "P"}, {4, "P"}}, 6, 1, true},
        {"again five frames later", {{0, "P"}, {5, "P"}}, 7, 2, true},
        {"stopped before the tick", {{0, "PS"}}, 2, 0, false},
        {"stop opens the merge window", {{0, "P"}, {1, "S"}, {2, "P"}}, 4, 2, true},
        {"if stopped, while playing", {{0, "I"}, {6, "I"}}, 8, 1, true},
        {"if stopped, after the end", {{0, "I"}, {SoundFrames + 1, "I"}}, SoundFrames + 3, 2, true},
        {"ends after its frames", {{0, "P"}}, SoundFrames + 1, 1, false},
        {"a loop plays on", {{0, "L"}}, 4 * SoundFrames, 1, true},
    };
    for (const RequestCase& c : cases) {
        CSilentSoundDevice device(SoundFrames);
        CTestEffectList list(device);
        for (int frame = 0; frame < c.frames; ++frame) {
            const auto requests = c.requests.find(frame);
            if (requests != c.requests.end()) {
                for (char request : requests->second) {
                    if (request == 'P') list.Play(KnownSound);
                    if (request == 'I') list.PlayIfStopped(KnownSound);
                    if (request == 'L') list.PlayLoop(KnownSound);
                    if (request == 'S') list.Stop(KnownSound);
                }
            }
            // Tick comes after the frame's requests and before the device advances, so a request
            // starts in its own frame.
            list.Tick();
            device.AdvanceFrame();
        }
        EXPECT_EQ(CountCalls(device, "Play"), c.expectedStarts) << c.name;
        EXPECT_EQ(list.IsPlaying(KnownSound), c.playingAtEnd) << c.name;
    }
}

// Play reports success and IsPlaying is true while the device has seen no Play yet, so
// PlayIfStopped treats the pending request as playing.
TEST(SoundEffectPlayer, RequestCountsAsPlayingBeforeItsTick)
{
    CSilentSoundDevice device(SoundFrames);
    CTestEffectList list(device);
    EXPECT_TRUE(list.Play(KnownSound));
    EXPECT_EQ(CountCalls(device, "Play"), 0);
    EXPECT_TRUE(list.IsPlaying(KnownSound));
    EXPECT_FALSE(list.PlayIfStopped(KnownSound));
}

TEST(SoundEffectPlayer, NumberWithoutSoundNeverPlays)
{
    CSilentSoundDevice device(SoundFrames);
    CTestEffectList list(device);
    EXPECT_FALSE(list.Play(MissingSound));
    EXPECT_FALSE(list.PlayIfStopped(-1));
    EXPECT_FALSE(list.PlayLoop(MissingSound));
    list.Stop(-1);
    list.Tick();
    EXPECT_FALSE(list.IsPlaying(MissingSound));
    EXPECT_FALSE(list.IsPlaying(-1));
    // The empty journal shows that no request for a missing number reached the device.
    EXPECT_TRUE(device.Journal().empty());
}

TEST(SoundEffectPlayer, MutedListIgnoresRequests)
{
    CSilentSoundDevice device(SoundFrames);
    CTestEffectList list(device);
    list.SetMute(true);
    // While muted, Play returns false and leaves nothing for the tick to start.
    EXPECT_FALSE(list.Play(KnownSound));
    list.Tick();
    EXPECT_FALSE(list.IsPlaying(KnownSound));
    list.SetMute(false);
    EXPECT_TRUE(list.Play(KnownSound));
}

TEST(SilentSoundDevice, OnlySoundFilesWithBytesMakeSounds)
{
    CSilentSoundDevice device;
    // The extension check ignores case; an empty file, a picture, or a bare name with no dot each
    // give the null sound.
    EXPECT_FALSE(device.CreateSound("bgm\\Title.OGG", {1}, SoundUse::Music) == NullSound());
    EXPECT_TRUE(device.CreateSound("bgm\\title.ogg", {}, SoundUse::Music) == NullSound());
    EXPECT_TRUE(device.CreateSound("img\\title.bmp", {1}, SoundUse::Effect) == NullSound());
    EXPECT_TRUE(device.CreateSound("ogg", {1}, SoundUse::Effect) == NullSound());
}

TEST(SilentSoundDevice, PausedSoundKeepsItsRemainingFrames)
{
    // Three frames: one passes, then ten paused frames use up none, so after Replay two more are
    // needed to end it; journal lines start with the frame number.
    CSilentSoundDevice device(3);
    auto sound = device.CreateSound("a.ogg", {1}, SoundUse::Music);
    sound->Play();
    device.AdvanceFrame();
    sound->Pause();
    for (int frame = 0; frame < 10; ++frame) device.AdvanceFrame();
    EXPECT_FALSE(sound->IsPlay());
    sound->Replay();
    EXPECT_TRUE(sound->IsPlay());
    device.AdvanceFrame();
    EXPECT_TRUE(sound->IsPlay());
    device.AdvanceFrame();
    EXPECT_FALSE(sound->IsPlay());
    EXPECT_EQ(device.Journal().front(), "0 a.ogg Play");
}

} // namespace
} // namespace QLN
