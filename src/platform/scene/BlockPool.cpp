#include "platform/scene/BlockPool.h"

#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TATER_POISON(pointer, size) ASAN_POISON_MEMORY_REGION(pointer, size)
#define TATER_UNPOISON(pointer, size) ASAN_UNPOISON_MEMORY_REGION(pointer, size)
#else
#define TATER_POISON(pointer, size) ((void)(pointer), (void)(size))
#define TATER_UNPOISON(pointer, size) ((void)(pointer), (void)(size))
#endif

namespace engine::blockpool {

namespace {

constexpr std::size_t grain = 16;   // every piece keeps the alignment operator new gives
constexpr std::size_t largest = 2048;   // bigger pieces come from the heap
constexpr std::size_t blockBytes = 64 * 1024;

struct FreePiece {
    FreePiece* next;
};

struct SizeClass {
    FreePiece* free = nullptr;
    char* next = nullptr;   // the rest of the newest block
    char* end = nullptr;
};

// Never destroyed: objects may be freed after static destructors have run.
SizeClass* Classes() {
    static SizeClass* classes = new SizeClass[largest / grain];
    return classes;
}

// Every block stays known from its start, so that a leak checker sees the blocks as held.
std::vector<void*>& Blocks() {
    static auto* blocks = new std::vector<void*>;
    return *blocks;
}

std::size_t ClassOf(std::size_t size) { return (size + grain - 1) / grain - 1; }

}  // namespace

void* Allocate(std::size_t size) {
    if (size == 0 || size > largest) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    const std::size_t rounded = (index + 1) * grain;
    SizeClass& pool = Classes()[index];
    if (FreePiece* piece = pool.free) {
        TATER_UNPOISON(piece, rounded);
        pool.free = piece->next;
        return piece;
    }
    if (std::size_t(pool.end - pool.next) < rounded) {
        const std::size_t bytes = blockBytes / rounded * rounded;
        pool.next = static_cast<char*>(::operator new(bytes, std::align_val_t(grain)));
        Blocks().push_back(pool.next);
        pool.end = pool.next + bytes;
    }
    void* piece = pool.next;
    pool.next += rounded;
    return piece;
}

void Release(void* pointer, std::size_t size) {
    if (!pointer) return;
    if (size == 0 || size > largest) {
        ::operator delete(pointer);
        return;
    }
    const std::size_t index = ClassOf(size);
    SizeClass& pool = Classes()[index];
    pool.free = new (pointer) FreePiece{pool.free};
    TATER_POISON(pointer, (index + 1) * grain);
}

}  // namespace engine::blockpool
