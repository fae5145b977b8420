// Frame-loop costs of the engine core: active components beside many inactive objects, routine
// resumes, live tweens.
#include <benchmark/benchmark.h>

#include "platform/Runtime.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    float angle = 0;

protected:
    void OnFrame() override { angle += 1.0f; }
};

class Waiter : public Component {
public:
    Routine EveryFrame() {
        while (true) co_await NextFrame();
    }
};

}  // namespace

static void BM_FrameWithActiveComponents(benchmark::State& state) {
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Bench", 1);
    for (int i = 0; i < 100000; ++i) {
        SceneObject* idle = scene.CreateObject("idle", nullptr, false);
        idle->AddComponent<Spinner>();
    }
    for (int i = 0; i < state.range(0); ++i) scene.CreateObject("active")->AddComponent<Spinner>();
    runtime.Step(1.0f / 60);
    for (auto _ : state) runtime.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithActiveComponents)->Arg(100)->Arg(1000)->Arg(10000);

static void BM_RoutineResume(benchmark::State& state) {
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Bench", 1);
    for (int i = 0; i < state.range(0); ++i) {
        auto* waiter = scene.CreateObject("waiter")->AddComponent<Waiter>();
        waiter->StartRoutine(waiter->EveryFrame());
    }
    for (auto _ : state) runtime.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

static void BM_LiveTweens(benchmark::State& state) {
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Bench", 1);
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* item = scene.CreateObject("item");
        Tweens::LocalMove(item->transform(), {1, 0, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) runtime.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LiveTweens)->Arg(10000);
