// Cost of a franchise as a whole: one frame of the fully unlocked restaurant once customers and cars
// are on their way, as it stands and with every worker hired, with the allocations such a frame
// makes; the load of the first franchise's scene on a fresh save and on a finished one; and a switch
// from one finished franchise to the next, as the chain makes it.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameSession.h"
#include "app/UnlockAll.h"
#include "tests/support/CountedAllocations.h"
#include "core/EventManager.h"
#include "economy/CustomerStandWorkerUnlocker.h"
#include "economy/PayableBaseClass.h"
#include "economy/PrepareStandWorkerUnlock.h"
#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

constexpr int harborIndex = 1;
constexpr float frameTime = 1.0f / 60;
constexpr int padsSettleFrames = 30;   // the worker pads read their saved state 0.1 s in
constexpr int workersToHire = 5;

constexpr int franchiseCount = 3;

bool StartFranchise(GameSession& session, int buildIndex, bool unlockAll, benchmark::State& state) {
    AppOptions options;
    options.scene = buildIndex;
    options.unlockAll = unlockAll;
    std::string problem;
    if (session.Start(options, "", &problem)) return true;
    state.SkipWithError(problem.c_str());
    return false;
}

bool StartHarbor(GameSession& session, bool unlockAll, benchmark::State& state) {
    return StartFranchise(session, harborIndex, unlockAll, state);
}

// Out of line so that a profiler can collect the timed frames alone
// (valgrind --tool=callgrind --toggle-collect='*TimedFrame*').
[[gnu::noinline]] void TimedFrame(engine::Runtime& runtime) { runtime.Step(frameTime); }

// What a player keeps buying after the last pad: the counter's cashier, the drive-thru worker and
// every worker of the office, bought through the game's own operations.
void Staff(engine::Runtime& runtime) {
    runtime.ForEachComponent([](engine::Component* component) {
        if (dynamic_cast<CustomerStandWorkerUnlocker*>(component) || dynamic_cast<PrepareStandWorkerUnlock*>(component))
            static_cast<PayableBaseClass*>(component)->GetActComplete();
    });
    if (EventManager* hub = EventManager::Instance()) hub->OnUpgradeEmployeeWorkersBought(float(workersToHire));
}

// Franchise range(0), unlocked, after a warm-up of range(1) frames, unstaffed (range(2) = 0) or
// staffed: the lines fill, the cars drive up, the workers walk their rounds.
void FranchiseFrame(benchmark::State& state) {
    GameSession session;
    if (!StartFranchise(session, int(state.range(0)), true, state)) return;
    engine::Runtime& runtime = session.runtime();
    const bool staffed = state.range(2) != 0;
    runtime.StepFrames(padsSettleFrames, frameTime);
    if (staffed) Staff(runtime);
    runtime.StepFrames(int(state.range(1)), frameTime);
    long before = counted_allocations::Allocations();
    for (auto _ : state) TimedFrame(runtime);
    long made = counted_allocations::Allocations() - before;
    state.counters["allocs/frame"] = benchmark::Counter(double(made), benchmark::Counter::kAvgIterations);
    state.SetLabel(runtime.activeScene().name() + ", " + std::to_string(state.range(1)) +
                   " warm-up frames, " + (staffed ? "staffed" : "unstaffed"));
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

// Every franchise finished, and the first one open and played for a while; each iteration replaces
// the open franchise by the next one and runs its first frame, round the chain.
void FranchiseSwitch(benchmark::State& state) {
    GameSession session;
    if (!StartHarbor(session, true, state)) return;
    std::string problem;
    for (int index = harborIndex + 1; index <= franchiseCount; ++index)
        if (!UnlockAll(index, &problem)) {
            state.SkipWithError(problem.c_str());
            return;
        }
    engine::Runtime& runtime = session.runtime();
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    runtime.StepFrames(padsSettleFrames, frameTime);
    int open = harborIndex;
    for (auto _ : state) {
        open = open % franchiseCount + 1;
        bool loaded = scenes.LoadScene(open);
        runtime.Step(frameTime);
        benchmark::DoNotOptimize(loaded);
    }
    state.SetLabel("finished saves, round the chain");
}

}  // namespace

BENCHMARK(FranchiseFrame)
    ->ArgNames({"franchise", "warmup", "staffed"})
    ->ArgsProduct({{1}, {300, 3600}, {0, 1}})
    ->ArgsProduct({{2, 3}, {3600}, {1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FranchiseLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FranchiseLoadAndFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FranchiseSwitch)->Unit(benchmark::kMillisecond);
