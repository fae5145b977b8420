// Cost of the first franchise as a whole: one frame of the fully unlocked restaurant once customers
// and cars are on their way, as it stands and with every worker hired, with the allocations such a
// frame makes; and the load of the franchise's scene on a fresh save and on a finished one.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameSession.h"
#include "app/UnlockAll.h"
#include "bench/AllocationCounter.h"
#include "core/EventManager.h"
#include "economy/CustomerStandWorkerUnlocker.h"
#include "economy/PayableBaseClass.h"
#include "economy/PrepareStandWorkerUnlock.h"
#include "platform/Runtime.h"
#include "platform/scene/SceneManager.h"

namespace {

constexpr int harborIndex = 1;
constexpr float frameTime = 1.0f / 60;
constexpr int padsSettleFrames = 30;   // the worker pads read their saved state 0.1 s in
constexpr int workersToHire = 5;

bool StartHarbor(GameSession& session, bool unlockAll, benchmark::State& state) {
    AppOptions options;
    options.scene = harborIndex;
    options.unlockAll = unlockAll;
    std::string problem;
    if (session.Start(options, "", &problem)) return true;
    state.SkipWithError(problem.c_str());
    return false;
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

// The unlocked harbor after a warm-up of range(0) frames, unstaffed (range(1) = 0) or staffed: the
// lines fill, the cars drive up, the workers walk their rounds.
void FranchiseFrame(benchmark::State& state) {
    GameSession session;
    if (!StartHarbor(session, true, state)) return;
    engine::Runtime& runtime = session.runtime();
    const bool staffed = state.range(1) != 0;
    runtime.StepFrames(padsSettleFrames, frameTime);
    if (staffed) Staff(runtime);
    runtime.StepFrames(int(state.range(0)), frameTime);
    long before = AllocationCount();
    for (auto _ : state) TimedFrame(runtime);
    long made = AllocationCount() - before;
    state.counters["allocs/frame"] = benchmark::Counter(double(made), benchmark::Counter::kAvgIterations);
    state.SetLabel(std::to_string(state.range(0)) + " warm-up frames, " + (staffed ? "staffed" : "unstaffed"));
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

BENCHMARK(FranchiseFrame)->ArgsProduct({{300, 3600}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(FranchiseLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FranchiseLoadAndFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
