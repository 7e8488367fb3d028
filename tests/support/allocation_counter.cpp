// The counting operator new behind CountAllocations, linked into the
// programs that count (the benchmarks, the battle tests). Every other form
// of new ends here or in malloc; every delete frees what malloc gave.
#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// GCC warns when it pairs an inlined std::free with the operator new it
// sees; both go through malloc.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

std::atomic<long> Allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    ++Allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// The sanitizers bring their own nothrow new, which the delete below could not
// free; std::stable_sort's buffer takes this form.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++Allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

long QLN::Testing::CountAllocations() { return Allocations.load(); }
