// Counts every allocation of the program that links allocation_counter.cpp
// (its counting operator new), so a test or benchmark can tell how many a
// loop made.
#pragma once

namespace QLN::Testing {

long CountAllocations();

} // namespace QLN::Testing
