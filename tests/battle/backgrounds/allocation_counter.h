// Counts every allocation of the battle tests' program (the counting
// operator new lives in allocation_counter.cpp), so a test can tell that a
// loop allocated nothing.
#pragma once

namespace QLN::Testing {

long CountAllocations();

} // namespace QLN::Testing
