// What the window's client adds to a frame of the fully built restaurant, besides drawing: the scene
// drawer turning the scenes into a render list (models, piles, carried stacks, particles), with the
// allocations it makes once its buffers have grown. The game's own step runs between collections
// but is neither timed nor counted.
#if TATER_HAS_CLIENT
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameSession.h"
#include "tests/support/CountedAllocations.h"
#include "client/ClientCamera.h"
#include "client/RenderList.h"
#include "client/SceneDrawer.h"
#include "platform/Runtime.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float frameTime = 1.0f / 60;

// Franchise range(0), unlocked, after a warm-up of range(1) frames while customers and cars come.
void ClientCollect(benchmark::State& state) {
    GameSession session;
    AppOptions options;
    options.scene = int(state.range(0));
    options.unlockAll = true;
    std::string problem;
    if (!session.Start(options, "", &problem)) {
        state.SkipWithError(problem.c_str());
        return;
    }
    engine::Runtime& runtime = session.runtime();
    client::SceneDrawer drawer;
    client::ClientCamera camera;
    client::RenderList list;
    for (int frame = 0; frame < int(state.range(1)); ++frame) {
        runtime.Step(frameTime);
        drawer.clock += frameTime;
        drawer.Collect(runtime, camera, 16.0f / 9, list);
    }
    long made = 0;
    size_t items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.Step(frameTime);
        drawer.clock += frameTime;
        state.ResumeTiming();
        long before = counted_allocations::Allocations();
        drawer.Collect(runtime, camera, 16.0f / 9, list);
        made += counted_allocations::Allocations() - before;
        items = list.items.size();
    }
    state.counters["allocs/frame"] = benchmark::Counter(double(made), benchmark::Counter::kAvgIterations);
    state.counters["items"] = double(items);
    state.SetLabel(runtime.activeScene().name() + ", " + std::to_string(state.range(1)) + " warm-up frames");
}

}  // namespace

BENCHMARK(ClientCollect)->ArgNames({"franchise", "warmup"})->ArgsProduct({{1, 2, 3}, {3600}})->Unit(benchmark::kMicrosecond);
#endif
