/*
 * The real clock: milliseconds from the standard library's monotonic clock, and sleeps through the
 * standard thread sleep.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace QLN {

uint32_t GetTickCount()
{
    using namespace std::chrono;
    // The cast keeps only the low 32 bits, so the count wraps after about 49.7 days.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t CSystemClock::NowMs() { return GetTickCount(); }

void CSystemClock::SleepMs(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace QLN
