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
#include "bench/AllocationCounter.h"
#include "platform/Runtime.h"
#include "platform/scene/SceneManager.h"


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
    long before = AllocationCount();
    for (auto _ : state) runtime.Step(frameTime);
    long made = AllocationCount() - before;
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
