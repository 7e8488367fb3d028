// Time as the frame loop sees it: a millisecond counter and a sleep. The real
// clock is monotonic; tests and the headless backend use one that only moves
// when told to, so frame timing is exact and never waits.
#pragma once

#include <cstdint>

namespace QLN {

class IClock {
public:
    virtual ~IClock() = default;
    virtual uint32_t NowMs() = 0;
    virtual void SleepMs(uint32_t milliseconds) = 0;
};

class CSystemClock : public IClock {
public:
    uint32_t NowMs() override;
    void SleepMs(uint32_t milliseconds) override;
};

// Advances by exactly the requested time on every sleep.
class CFakeClock : public IClock {
public:
    uint32_t NowMs() override { return now_; }
    void SleepMs(uint32_t milliseconds) override { now_ += milliseconds; }
    void Advance(uint32_t milliseconds) { now_ += milliseconds; }

private:
    uint32_t now_ = 0;
};

// Milliseconds since an arbitrary start, from the monotonic clock.
uint32_t GetTickCount();

} // namespace QLN
