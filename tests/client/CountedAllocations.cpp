#include "CountedAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Counts the program's allocations, so a test can tell that a steady frame makes none. Every plain
// form is replaced together, so what one form allocates any other may free.
static std::atomic<long> allocations{0};
static std::atomic<long> releases{0};

static void* CountedAllocation(std::size_t size) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}

// Out of line, so the compiler does not pair an inlined free with the new it cannot see is ours.
[[gnu::noinline]] static void Release(void* memory) noexcept {
    if (memory) ++releases;
    std::free(memory);
}

void* operator new(std::size_t size) {
    if (void* memory = CountedAllocation(size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* memory = CountedAllocation(size)) return memory;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* memory) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { Release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { Release(memory); }

namespace counted_allocations {

long Allocations() { return allocations.load(); }
long Releases() { return releases.load(); }

}  // namespace counted_allocations
