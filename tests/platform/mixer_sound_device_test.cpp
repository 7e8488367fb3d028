/*
 * Plays generated WAV, Ogg and MIDI sounds through the mixer device while SDL writes its output to
 * a file, then measures the loudest sample so each case shows the sound came out at about the
 * expected level. Files that fail to decode, or whose extension the device does not take, must
 * give the null sound. When a second music sound takes over, the first reports stopped, and the
 * first's Stop must not reach the new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound.h"
#include "tests/support/test_folder.h"
#include "tests/platform/generated_sounds.h"

namespace QLN {
namespace {

namespace fs = std::filesystem;

// SDL's disk audio driver writes the mixed output (16-bit stereo, as the
// device opens it) to a file instead of a sound card.
class DiskAudio {
public:
    // SDL reads these variables when it opens audio, so a DiskAudio must be made before the
    // device; each test declares it first.
    DiskAudio()
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    }

    // The largest sample magnitude written.
    int Peak() const
    {
        std::ifstream in(path_, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        int peak = 0;
        // Reads the bytes as little-endian signed 16-bit samples, both channels alike; an odd last
        // byte is ignored.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return peak;
    }

private:
    // Declared before path_ so it is constructed before path_ is built from it.
    Testing::CTestFolder folder_;
    fs::path path_ = folder_ / "audio.raw";
};

// Waits, within a generous bound, for a sound to end.
void WaitUntilEnded(const CSoundInterface& sound)
{
    // Returns after ten seconds even if the sound still plays; the caller's IsPlay check then
    // fails.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sound.IsPlay() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

struct PlayCase {
    const char* name;
    const char* fileName;
    std::function<std::vector<uint8_t>()> makeFile;
    SoundUse use;
    int volume;
    int minPeak;
    int maxPeak;
};

TEST(MixerSoundDevice, PlaysEachFormatAudiblyThroughTheMixer)
{
    const PlayCase cases[] = {
        {"wav effect", "se\\tone.wav", [] { return TestSounds::SineWav(0.3, 16000); }, SoundUse::Effect, 0, 8000, 32767},
        {"wav effect at -60 dB stays audible", "tone.wav", [] { return TestSounds::SineWav(0.3, 16000); },
         SoundUse::Effect, -6000, 4, 64},
        {"wav effect at the silent volume", "tone.wav", [] { return TestSounds::SineWav(0.3, 16000); },
         SoundUse::Effect, SilentVolume, 0, 0},
        {"ogg effect", "tone.ogg", [] { return TestSounds::SineOgg(0.3, 0.5f); }, SoundUse::Effect, 0, 8000, 32767},
        {"ogg music", "bgm\\tone.ogg", [] { return TestSounds::SineOgg(0.3, 0.5f); }, SoundUse::Music, 0, 8000, 32767},
        {"ogg music at -60 dB stays audible", "tone.ogg", [] { return TestSounds::SineOgg(0.3, 0.5f); },
         SoundUse::Music, -6000, 1, 400},
        {"midi music through the soundfont", "note.mid", TestSounds::OneNoteMidi, SoundUse::Music, 0, 100, 32767},
    };
    for (const PlayCase& c : cases) {
        DiskAudio output;
        {
            std::unique_ptr<CSoundFactory> device = CreateMixerSoundDevice();
            CSmartPointer<CSoundInterface> sound = device->CreateSound(c.fileName, c.makeFile(), c.use);
            ASSERT_FALSE(sound == NullSound()) << c.name;
            sound->SetVolume(c.volume);
            sound->Play();
            EXPECT_TRUE(sound->IsPlay()) << c.name;
            WaitUntilEnded(*sound);
            EXPECT_FALSE(sound->IsPlay()) << c.name;
        }
        const int peak = output.Peak();
        EXPECT_GE(peak, c.minPeak) << c.name;
        EXPECT_LE(peak, c.maxPeak) << c.name;
    }
}

// The .txt case holds a whole WAV, so its refusal comes from the extension alone.
TEST(MixerSoundDevice, DamagedOrUnknownFilesGiveTheNullSound)
{
    DiskAudio output;
    std::unique_ptr<CSoundFactory> device = CreateMixerSoundDevice();
    std::vector<uint8_t> truncated = TestSounds::SineWav(0.1, 1000);
    truncated.resize(20);
    EXPECT_TRUE(device->CreateSound("a.wav", truncated, SoundUse::Effect) == NullSound());
    EXPECT_TRUE(device->CreateSound("a.ogg", {'O', 'g', 'g'}, SoundUse::Music) == NullSound());
    EXPECT_TRUE(device->CreateSound("a.txt", TestSounds::SineWav(0.1, 1000), SoundUse::Effect) == NullSound());
}

TEST(MixerSoundDevice, NewMusicTakesOverAndTheOldOneReportsStopped)
{
    DiskAudio output;
    std::unique_ptr<CSoundFactory> device = CreateMixerSoundDevice();
    auto first = device->CreateSound("a.ogg", TestSounds::SineOgg(0.5, 0.5f), SoundUse::Music);
    auto second = device->CreateSound("b.ogg", TestSounds::SineOgg(0.5, 0.5f), SoundUse::Music);
    first->SetLoopPlay(true);
    first->Play();
    second->Play();
    EXPECT_FALSE(first->IsPlay());
    EXPECT_TRUE(second->IsPlay());
    first->Stop();  // must not stop the music that took over
    EXPECT_TRUE(second->IsPlay());
    second->Pause();
    EXPECT_FALSE(second->IsPlay());
    second->Replay();
    EXPECT_TRUE(second->IsPlay());
}

} // namespace
} // namespace QLN
