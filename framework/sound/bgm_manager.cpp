/*
 * Drives one looping piece of music from the music list through a small state machine. Select
 * takes the sound, and Play, Pause, Resume and Stop set the state and pass the call on to that
 * sound. FadeIn and FadeOut arm a volume ramp that Update steps once per frame. BgmVolume is the
 * shared level that selected, resumed and faded music returns to.
 */
#include "framework/sound/bgm_manager.h"

#include <utility>

#include "framework/sound/bgm_list.h"

namespace QLN {

int BgmVolume = 0;

CBgmManager::CBgmManager(CSmartPointer<CBgmList> list) : list_(std::move(list)) {}

void CBgmManager::Select(int number)
{
    // Stop also clears number_, which is then set again to the new number.
    if (state_ != Stopped) Stop();
    sound_ = list_->GetSound(number);
    sound_->SetVolume(BgmVolume);
    sound_->SetLoopPlay(true);
    number_ = number;
}

void CBgmManager::SelectByName(std::string_view name) { Select(list_->GetNames().FindAsked(name, "tune")); }

void CBgmManager::Play()
{
    state_ = Playing;
    WithSound([](CSoundInterface& sound) { sound.Play(); });
}

void CBgmManager::Pause()
{
    state_ = Paused;
    WithSound([](CSoundInterface& sound) { sound.Pause(); });
}

void CBgmManager::Resume()
{
    state_ = Playing;
    WithSound([](CSoundInterface& sound) {
        sound.SetVolume(BgmVolume);
        // Restores BgmVolume, since pausing during a fade leaves the volume at the ramp's last
        // step.
        sound.Replay();
    });
}

void CBgmManager::Stop()
{
    state_ = Stopped;
    WithSound([](CSoundInterface& sound) { sound.Stop(); });
    number_ = -1;
}

void CBgmManager::FadeIn(int frames)
{
    // Playback starts silent and the ramp climbs from there to the current BgmVolume.
    ramp_.Set(SilentVolume, BgmVolume, frames);
    WithSound([](CSoundInterface& sound) {
        sound.SetVolume(SilentVolume);
        sound.Play();
    });
    state_ = FadingIn;
}

void CBgmManager::FadeOut(int frames)
{
    ramp_.Set(BgmVolume, SilentVolume, frames);
    WithSound([](CSoundInterface& sound) { sound.SetVolume(BgmVolume); });
    state_ = FadingOut;
}

void CBgmManager::SetVolume(int volume)
{
    WithSound([volume](CSoundInterface& sound) { sound.SetVolume(volume); });
    // The ramp keeps its own end points, so a fade that is running overrides this value at the
    // next Update.
    BgmVolume = volume;
}

void CBgmManager::Update()
{
    if (state_ != FadingOut && state_ != FadingIn) return;
    ramp_.Inc();
    const int volume = ramp_.Get();
    WithSound([volume](CSoundInterface& sound) { sound.SetVolume(volume); });
    if (!ramp_.IsEnd()) return;
    // A finished fade-out stops the music and clears the number; a finished fade-in just plays on.
    if (state_ == FadingOut)
        Stop();
    else
        state_ = Playing;
}

} // namespace QLN
