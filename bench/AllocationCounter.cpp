// The counting allocator of the bench binary. Kept out of line so the compiler does not pair an
// inlined malloc and free against the new and delete it replaced.
#include "bench/AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Replaces the global operator new and delete so that the plain and the aligned forms raise one
// shared counter before they ask the C heap for memory. Both paths yield blocks that std::free
// accepts, so the delete forms can all make the same call. Frees never lower the total, so the
// difference of two readings counts allocations, not live blocks.
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // A request for 0 bytes becomes 1: operator new must return a non-null pointer, while
    // malloc(0) may return null and would be taken here for exhausted memory.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // posix_memalign rejects an alignment below the size of a pointer, so with 8-byte pointers a
    // request for 4 is raised to 8.
    std::size_t align = std::max(std::size_t(alignment), sizeof(void*));
    void* memory = nullptr;
    if (posix_memalign(&memory, align, size ? size : 1) == 0) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

long AllocationCount() { return allocations.load(std::memory_order_relaxed); }
