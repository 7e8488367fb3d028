// Every allocation of the benchmark program is counted (the counting
// operator new lives in tests/support/allocation_counter.cpp), so a
// benchmark can tell how many its loop made.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "tests/support/allocation_counter.h"

namespace QLN::Bench {

using Testing::CountAllocations;

// The figures of a run of frames: the worst frame's CPU time, the
// allocations per frame and how many frames allocated at all. A frame's
// time is its thread's CPU time, so other programs on a shared machine do
// not make a frame look slow.
class CFrameMeter {
public:
    void BeginFrame()
    {
        allocationsBefore_ = CountAllocations();
        startMicroseconds_ = ThreadMicroseconds();
    }
    void EndFrame()
    {
        worstMicroseconds_ = std::max(worstMicroseconds_, ThreadMicroseconds() - startMicroseconds_);
        const long made = CountAllocations() - allocationsBefore_;
        allocations_ += made;
        framesAllocating_ += made > 0;
        ++frames_;
    }
    template <typename RunFrame>
    void Measure(RunFrame&& runFrame)
    {
        BeginFrame();
        runFrame();
        EndFrame();
    }

    void Report(benchmark::State& state) const
    {
        state.counters["worst_frame_us"] = worstMicroseconds_;
        state.counters["allocations_per_frame"] = frames_ > 0 ? static_cast<double>(allocations_) / frames_ : 0;
        state.counters["frames_allocating"] = static_cast<double>(framesAllocating_);
        state.counters["frames"] = static_cast<double>(frames_);
    }

private:
    static double ThreadMicroseconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
    }

    long allocationsBefore_ = 0;
    double startMicroseconds_ = 0;
    double worstMicroseconds_ = 0;
    long allocations_ = 0;
    long framesAllocating_ = 0;
    long frames_ = 0;
};

// Runs one frame per iteration and reports the frames' figures.
template <typename RunFrame>
void MeasureFrames(benchmark::State& state, RunFrame&& runFrame)
{
    CFrameMeter meter;
    for (auto _ : state) meter.Measure(runFrame);
    meter.Report(state);
}

} // namespace QLN::Bench
