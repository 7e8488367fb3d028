// Every allocation of the benchmark program is counted (the counting
// operator new lives in tests/support/allocation_counter.cpp), so a
// benchmark can tell how many its loop made.
#pragma once

#include <benchmark/benchmark.h>

#include "tests/support/allocation_counter.h"

namespace QLN::Bench {

using Testing::CountAllocations;

// Runs one frame per iteration and reports the allocations per frame.
template <typename RunFrame>
void MeasureFrames(benchmark::State& state, RunFrame&& runFrame)
{
    const long before = CountAllocations();
    long frames = 0;
    for (auto _ : state) {
        runFrame();
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(CountAllocations() - before) / frames;
}

} // namespace QLN::Bench
