/*
 * Drives CFrameTimer with a CFakeClock, whose time moves only by Advance and by the timer's own
 * waits, to pin down skipping, sleeping and recovery after a stall.
 */
#include "platform/frame_timer.h"

#include <gtest/gtest.h>

namespace QLN {
namespace {

TEST(FrameTimer, SkipsOnlyFromThreeIntervalsLate)
{
    struct Case {
        int framesPerSecond;
        uint32_t lateMs;
        bool skip;
    };
    // At 30 fps an interval is 1000 / 30 ≈ 33.3 ms, so 100 ms late is exactly three intervals and
    // 99 ms is 2.97.
    const Case cases[] = {
        {30, 99, false},  // 2.97 intervals
        {30, 100, true},  // exactly 3
        {60, 49, false},  // 2.94
        {60, 50, true},   // 3.0
        {30, 0, false},
    };
    for (const Case& c : cases) {
        CFakeClock clock;
        CFrameTimer timer(clock);
        timer.SetFPS(c.framesPerSecond);
        clock.Advance(c.lateMs);
        EXPECT_EQ(timer.ToBeSkip(), c.skip) << c.framesPerSecond << " fps, " << c.lateMs << " ms late";
    }
}

TEST(FrameTimer, WaitFrameSleepsOutTheInterval)
{
    CFakeClock clock;
    CFrameTimer timer(clock);
    timer.SetFPS(30);
    for (int frame = 0; frame < 30; ++frame) timer.WaitFrame();
    EXPECT_EQ(clock.NowMs(), 1000u);
    clock.Advance(10);
    timer.WaitFrame();
    // Thirty-one intervals end at 1033.3 ms and the clock reads 1033, so the 10 ms the frame spent
    // counts toward its wait.
    EXPECT_EQ(clock.NowMs(), 1033u) << "a frame that took 10 ms waits only for the rest";
}

TEST(FrameTimer, LongStallResynchronisesInsteadOfSkippingForEver)
{
    CFakeClock clock;
    CFrameTimer timer(clock);
    timer.SetFPS(30);
    clock.Advance(60'000);
    EXPECT_TRUE(timer.ToBeSkip());
    timer.WaitFrame();
    // One WaitFrame after the stall restarts the schedule from the present instead of chasing 1800
    // missed frames, so the next frame is due 33 ms later.
    EXPECT_FALSE(timer.ToBeSkip());
    timer.WaitFrame();
    EXPECT_EQ(clock.NowMs(), 60'033u);
}

} // namespace
} // namespace QLN
