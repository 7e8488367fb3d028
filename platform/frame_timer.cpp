#include "platform/frame_timer.h"

namespace QLN {
namespace {

// Further behind than this (a debugger, a suspended laptop), the timer starts
// pacing afresh instead of skipping every drawing until it has caught up.
constexpr uint32_t ResyncAfterMs = 1000;

} // namespace

CFrameTimer::CFrameTimer(IClock& clock) : clock_(clock) { Restart(); }

void CFrameTimer::SetFPS(int framesPerSecond)
{
    framesPerSecond_ = framesPerSecond > 0 ? framesPerSecond : 1;
    Restart();
}

void CFrameTimer::Restart()
{
    start_ = clock_.NowMs();
    frame_ = 0;
}

void CFrameTimer::WaitFrame()
{
    ++frame_;
    const uint32_t elapsed = clock_.NowMs() - start_;
    const uint64_t due = FrameStart(frame_);
    if (elapsed < due)
        clock_.SleepMs(static_cast<uint32_t>(due - elapsed));
    else if (elapsed - due > ResyncAfterMs)
        Restart();
}

bool CFrameTimer::ToBeSkip() const
{
    const uint32_t elapsed = clock_.NowMs() - start_;
    const uint64_t due = FrameStart(frame_);
    // Compared times a frame rate so a fraction of an interval counts.
    return elapsed > due && (elapsed - due) * framesPerSecond_ >= 3 * 1000;
}

} // namespace QLN
