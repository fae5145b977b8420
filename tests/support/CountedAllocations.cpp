/*
 * Replaces the program's global operator new and delete with versions that count each call and
 * pass the work to the C allocator. The forms of new go through one of two counting helpers, and
 * the throwing ones add a check for null; the forms of delete all end in one release function.
 * Both counters only grow, so a caller measures a stretch of code by reading them before and after
 * it and subtracting.
 */
#include "support/CountedAllocations.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

// Every plain, nothrow and aligned form is replaced together, so what one form allocates any other
// may free.
static std::atomic<long> allocations{0};
// Both counters are initialised at compile time, so allocations made by other files' static
// constructors are counted too.
static std::atomic<long> releases{0};

// A request for zero bytes asks for one, because malloc may answer zero with null and the throwing
// forms would take that as a failure.
static void* CountedAllocation(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

static void* CountedAlignedAllocation(std::size_t size, std::align_val_t alignment) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    void* memory = nullptr;
    // posix_memalign refuses alignments below the size of a pointer, so a smaller one is raised: 4
    // becomes 8 on a 64-bit system. Its memory is freed with plain free, which lets both kinds
    // share Release.
    std::size_t align = std::max(std::size_t(alignment), sizeof(void*));
    return posix_memalign(&memory, align, size ? size : 1) == 0 ? memory : nullptr;
}

// Out of line, so the compiler does not pair an inlined free with the new it cannot see is ours.
[[gnu::noinline]] static void Release(void* memory) noexcept {
    // Deleting null is legal and frees nothing, so it is not counted.
    if (memory) releases.fetch_add(1, std::memory_order_relaxed);
    std::free(memory);
}

static void* OrThrow(void* memory) {
    if (!memory) throw std::bad_alloc();
    return memory;
}

void* operator new(std::size_t size) { return OrThrow(CountedAllocation(size)); }
void* operator new[](std::size_t size) { return OrThrow(CountedAllocation(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return OrThrow(CountedAlignedAllocation(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return OrThrow(CountedAlignedAllocation(size, alignment));
}
void operator delete(void* memory) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { Release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { Release(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { Release(memory); }

namespace counted_allocations {

long Allocations() { return allocations.load(); }
long Releases() { return releases.load(); }

}  // namespace counted_allocations
