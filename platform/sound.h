// The sound objects the game plays (music and sound effects) and the factory
// that makes them from a file's bytes. Two factories exist: SDL2_mixer for
// play and a silent one for tests and headless runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/smart_pointer.h"

namespace QLN {

// Volumes are hundredths of a decibel: 0 is full, -10000 and below silent.
constexpr int SilentVolume = -10000;
constexpr int FullVolume = 0;

// The linear gain of a volume: 10^(volume / 2000), 0 at SilentVolume.
double VolumeToGain(int volume);

class CSoundInterface {
public:
    virtual ~CSoundInterface() = default;

    // Starts from the beginning, restarting a sound that plays.
    virtual void Play() = 0;
    // Holds the sound where it is; Replay lets it play on from there.
    virtual void Pause() = 0;
    virtual void Replay() = 0;
    virtual void Stop() = 0;
    // Takes effect at the next Play.
    virtual void SetLoopPlay(bool loop) = 0;
    virtual void SetVolume(int volume) = 0;
    // False while paused or stopped.
    virtual bool IsPlay() const = 0;
};

// What a list gives for a number without a sound: it never plays, so a wait
// for it ends at once.
class CNullSound : public CSoundInterface {
public:
    void Play() override {}
    void Pause() override {}
    void Replay() override {}
    void Stop() override {}
    void SetLoopPlay(bool) override {}
    void SetVolume(int) override {}
    bool IsPlay() const override { return false; }
};

// The one shared null sound.
CSmartPointer<CSoundInterface> NullSound();

// How a sound is used: music is streamed and plays one at a time; sound
// effects are decoded whole and may overlap.
enum class SoundUse { Effect, Music };

class CSoundFactory {
public:
    virtual ~CSoundFactory() = default;

    // Makes a sound from a file's bytes; the suffix of `fileName` picks the
    // format (ogg, wav, mp3, mid). Anything that cannot be played gives the
    // null sound, never an error.
    virtual CSmartPointer<CSoundInterface> CreateSound(
        const std::string& fileName, std::vector<uint8_t> bytes, SoundUse use) = 0;
    // Called once per frame after the frame's sound requests.
    virtual void AdvanceFrame() {}
};

// The lower-case suffix of a file name without the dot ("" when none).
std::string SoundSuffix(std::string_view fileName);
// True for the suffixes a factory can make a sound from.
bool IsSoundSuffix(std::string_view suffix);

// Plays through SDL2_mixer; when no audio device opens, every sound is the
// null sound and the game runs on silently.
std::unique_ptr<CSoundFactory> CreateMixerSoundDevice();

} // namespace QLN
