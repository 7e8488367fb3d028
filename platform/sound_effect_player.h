// The play requests of a numbered sound-effect list: a request starts its
// sound at the next Tick, and requests for one number that come within a
// few frames of each other start it only once.
#pragma once

#include <cstdint>
#include <map>

#include "platform/sound.h"

namespace QLN {

class CSoundEffectPlayer {
public:
    // Requests for one number this many frames apart or closer merge.
    static constexpr int MergeFrames = 5;

    virtual ~CSoundEffectPlayer() = default;

    // The sound for a number; the null sound when the list has none.
    virtual CSmartPointer<CSoundInterface> GetSound(int number) = 0;

    // Each answers false when the number has no sound (or sound is muted),
    // true when the sound will start or a recent request already covers it.
    bool Play(int number) { return Request(number, false); }
    bool PlayLoop(int number) { return Request(number, true); }
    // As Play, but false and nothing more while the sound plays.
    bool PlayIfStopped(int number);
    // Stops the sound and drops its pending request.
    void Stop(int number);
    // True from the request until the sound has ended.
    bool IsPlaying(int number);
    // Once per frame: starts the sounds requested since the last Tick.
    void Tick();

    // While muted, requests are refused.
    void SetMute(bool mute) { mute_ = mute; }

private:
    enum class Pending { None, Once, Loop };
    struct Channel {
        Pending pending = Pending::None;
        int64_t startedFrame = INT64_MIN / 2;
    };

    bool Request(int number, bool loop);

    std::map<int, Channel> channels_;
    int64_t frame_ = 0;
    bool mute_ = false;
};

} // namespace QLN
