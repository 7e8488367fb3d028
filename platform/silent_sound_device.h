// The headless sound factory: nothing is heard, every call is written to a
// journal, and each sound "plays" for a set number of frames so that tests
// and scripted runs can wait on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace QLN {

// The frames a silent sound plays unless the device is told otherwise:
// a short effect's length at 30 frames per second.
constexpr int DefaultSilentSoundFrames = 15;

struct SilentSoundJournal {
    int frame = 0;
    // One line per call: "<frame> <file name> <call>", e.g. "3 se\ok.wav Play".
    std::vector<std::string> lines;
};

class CSilentSound : public CSoundInterface {
public:
    CSilentSound(std::string fileName, int frames, std::shared_ptr<SilentSoundJournal> journal);

    void Play() override;
    void Pause() override;
    void Replay() override;
    void Stop() override;
    void SetLoopPlay(bool loop) override;
    void SetVolume(int volume) override;
    bool IsPlay() const override { return playing_ && !paused_; }

    int GetVolume() const { return volume_; }
    bool IsLoopPlay() const { return loop_; }
    // One frame of playing time passes.
    void AdvanceFrame();

private:
    void Record(const std::string& call);

    std::string fileName_;
    int frames_;
    std::shared_ptr<SilentSoundJournal> journal_;
    int remainingFrames_ = 0;
    int volume_ = FullVolume;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
};

class CSilentSoundDevice : public CSoundFactory {
public:
    explicit CSilentSoundDevice(int framesPerSound = DefaultSilentSoundFrames);

    // A silent sound for a sound file's suffix and some bytes; otherwise the
    // null sound, as the mixer would give.
    CSmartPointer<CSoundInterface> CreateSound(
        const std::string& fileName, std::vector<uint8_t> bytes, SoundUse use) override;
    void AdvanceFrame() override;

    const std::vector<std::string>& Journal() const { return journal_->lines; }

private:
    int framesPerSound_;
    std::shared_ptr<SilentSoundJournal> journal_ = std::make_shared<SilentSoundJournal>();
    std::vector<std::weak_ptr<CSilentSound>> sounds_;
};

std::unique_ptr<CSilentSoundDevice> CreateSilentSoundDevice(int framesPerSound = DefaultSilentSoundFrames);

} // namespace QLN
