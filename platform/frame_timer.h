// Paces the frame loop: sleeps out the rest of each frame interval and tells
// the loop when it is so late that drawing should be skipped.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace QLN {

class CFrameTimer {
public:
    explicit CFrameTimer(IClock& clock);

    void SetFPS(int framesPerSecond);
    // Sleeps until the next frame is due.
    void WaitFrame();
    // True when the current frame is three or more intervals late.
    bool ToBeSkip() const;

private:
    // Milliseconds from the start of the pacing to the start of `frame`.
    uint64_t FrameStart(uint64_t frame) const { return frame * 1000 / framesPerSecond_; }
    void Restart();

    IClock& clock_;
    int framesPerSecond_ = 30;
    uint32_t start_ = 0;   // clock time of frame 0
    uint64_t frame_ = 0;   // frames since start_
};

} // namespace QLN
