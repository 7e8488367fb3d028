// Every allocation of the benchmark program is counted (the counting
// operator new lives in adventure_bench.cpp), so a benchmark can tell how
// many its loop made.
#pragma once

namespace QLN::Bench {

long CountAllocations();

} // namespace QLN::Bench
