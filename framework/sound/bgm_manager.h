// The music manager: one selected piece of music from the music list, with
// play, pause, resume, stop and volume fades stepped once per frame.
#pragma once

#include <string_view>

#include "platform/interpolation_counter.h"
#include "platform/smart_pointer.h"
#include "platform/sound.h"

namespace QLN {

class CBgmList;

// The music volume in hundredths of a decibel (-10000 silent, 0 full).
// Written only by CBgmManager::SetVolume.
extern int BgmVolume;

class CBgmManager {
public:
    enum State { Stopped = 0, Playing = 1, Paused = 2, FadingOut = 4, FadingIn = 5 };

    explicit CBgmManager(CSmartPointer<CBgmList> list);

    // Stops what plays and takes the list's music for `number` (the null
    // sound when the list has none), looping at BgmVolume. Does not start it.
    void Select(int number);
    void SelectByName(std::string_view name);
    void Play();
    void Pause();
    void Resume();
    void Stop();
    void FadeIn(int frames);
    void FadeOut(int frames);
    void SetVolume(int volume);
    // The per-frame fade step.
    void Update();

    // Read by the music wait and by scenes that wait for a fade.
    int GetState() const { return state_; }
    int GetNumber() const { return number_; }

private:
    // Operations before the first Select find no sound; they change only the
    // state, never a sound.
    template <typename Action>
    void WithSound(Action action)
    {
        if (sound_) action(*sound_);
    }

    int state_ = Stopped;
    int number_ = -1;
    CSmartPointer<CSoundInterface> sound_;
    CInterpolationCounter ramp_;
    CSmartPointer<CBgmList> list_;
};

} // namespace QLN
