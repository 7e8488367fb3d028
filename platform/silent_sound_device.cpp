/*
 * Silent sounds and their device share one journal: each call on a sound adds a line stamped with
 * the journal's current frame, and the device's AdvanceFrame counts down each live sound's playing
 * time, then moves that frame on.
 */
#include "platform/silent_sound_device.h"

#include <algorithm>
#include <utility>

namespace QLN {

CSilentSound::CSilentSound(std::string fileName, int frames, std::shared_ptr<SilentSoundJournal> journal)
    : fileName_(std::move(fileName)), frames_(frames), journal_(std::move(journal))
{
}

void CSilentSound::Record(const std::string& call)
{
    journal_->lines.push_back(std::to_string(journal_->frame) + " " + fileName_ + " " + call);
}

void CSilentSound::Play()
{
    Record("Play");
    playing_ = true;
    paused_ = false;
    // Play restarts the countdown from the full length, even while already playing.
    remainingFrames_ = frames_;
}

void CSilentSound::Pause()
{
    Record("Pause");
    // Pausing a stopped sound is journalled but changes nothing.
    if (playing_) paused_ = true;
}

void CSilentSound::Replay()
{
    Record("Replay");
    // Only lifts a pause; a stopped sound stays stopped.
    paused_ = false;
}

void CSilentSound::Stop()
{
    Record("Stop");
    playing_ = false;
    paused_ = false;
}

void CSilentSound::SetLoopPlay(bool loop)
{
    Record(loop ? "SetLoopPlay 1" : "SetLoopPlay 0");
    loop_ = loop;
}

void CSilentSound::SetVolume(int volume)
{
    Record("SetVolume " + std::to_string(volume));
    volume_ = volume;
}

void CSilentSound::AdvanceFrame()
{
    // Paused, stopped and looping sounds keep their remaining frames; with 15 frames, the 15th
    // advance after Play stops it.
    if (!IsPlay() || loop_) return;
    if (--remainingFrames_ <= 0) playing_ = false;
}

CSilentSoundDevice::CSilentSoundDevice(int framesPerSound) : framesPerSound_(framesPerSound) {}

CSmartPointer<CSoundInterface> CSilentSoundDevice::CreateSound(
    const std::string& fileName, std::vector<uint8_t> bytes, SoundUse)
{
    if (bytes.empty() || !IsSoundSuffix(SoundSuffix(fileName))) return NullSound();
    auto sound = std::make_shared<CSilentSound>(fileName, framesPerSound_, journal_);
    // Only weak references are kept, so a sound ends with its last smart pointer.
    sounds_.push_back(sound);
    return CSmartPointer<CSoundInterface>(std::shared_ptr<CSoundInterface>(sound));
}

void CSilentSoundDevice::AdvanceFrame()
{
    std::erase_if(sounds_, [](const std::weak_ptr<CSilentSound>& sound) { return sound.expired(); });
    for (const auto& weak : sounds_)
        if (auto sound = weak.lock()) sound->AdvanceFrame();
    ++journal_->frame;
}

std::unique_ptr<CSilentSoundDevice> CreateSilentSoundDevice(int framesPerSound)
{
    return std::make_unique<CSilentSoundDevice>(framesPerSound);
}

} // namespace QLN
