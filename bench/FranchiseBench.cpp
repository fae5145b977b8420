// Cost of the first franchise as a whole: one frame of the fully unlocked restaurant once customers
// and cars are on their way, with the allocations such a frame makes, and the load of the franchise's
// scene on a fresh save and on a finished one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "app/GameSession.h"
#include "app/UnlockAll.h"
#include "core/GamePrefabs.h"
#include "platform/Runtime.h"
#include "platform/scene/SceneManager.h"

// Every allocation of the process is counted, so a benchmark can tell what its timed part allocates.
namespace {

std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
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

namespace {

constexpr int harborIndex = 1;
constexpr float frameTime = 1.0f / 60;

bool StartHarbor(GameSession& session, bool unlockAll, benchmark::State& state) {
    AppOptions options;
    options.scene = harborIndex;
    options.unlockAll = unlockAll;
    std::string problem;
    if (session.Start(options, "", &problem)) return true;
    state.SkipWithError(problem.c_str());
    return false;
}

// The unlocked harbor after the warm-up given in frames: the queues fill and the cars drive on.
void FranchiseFrame(benchmark::State& state) {
    GameSession session;
    if (!StartHarbor(session, true, state)) return;
    engine::Runtime& runtime = session.runtime();
    runtime.StepFrames(int(state.range(0)), frameTime);
    long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) runtime.Step(frameTime);
    long made = allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs/frame"] = benchmark::Counter(double(made), benchmark::Counter::kAvgIterations);
    state.SetLabel(std::to_string(state.range(0)) + " warm-up frames");
}

// SceneManager::LoadScene of the franchise again and again on one runtime: read, check, build and
// bring to life, replacing the previous copy. With `withFirstFrame` the first frame (every OnStart,
// the save replayed) is timed too.
void LoadHarbor(benchmark::State& state, bool withFirstFrame) {
    GameSession session;
    const bool unlocked = state.range(0) != 0;
    if (!StartHarbor(session, unlocked, state)) return;
    engine::Runtime& runtime = session.runtime();
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    for (auto _ : state) {
        bool loaded = scenes.LoadScene(harborIndex);
        if (withFirstFrame) runtime.Step(frameTime);
        benchmark::DoNotOptimize(loaded);
    }
    state.SetLabel(unlocked ? "finished save" : "fresh save");
}

void FranchiseLoad(benchmark::State& state) { LoadHarbor(state, false); }
void FranchiseLoadAndFirstFrame(benchmark::State& state) { LoadHarbor(state, true); }

}  // namespace

BENCHMARK(FranchiseFrame)->Arg(300)->Arg(3600)->Unit(benchmark::kMicrosecond);
BENCHMARK(FranchiseLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FranchiseLoadAndFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
