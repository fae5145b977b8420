// Frame-loop costs of the engine core: active components beside many inactive objects, next to the
// bare loop of virtual calls over the same components (the floor the frame loop is held against),
// routine resumes, live tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Runtime.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

using namespace engine;

namespace {

constexpr int idleObjects = 100000;

class Spinner : public Component {
public:
    float angle = 0;
    void OnFrame() override { angle += 1.0f; }
};

class Waiter : public Component {
public:
    Routine EveryFrame() {
        while (true) co_await NextFrame();
    }
};

// range(0) active spinners after 100,000 inactive ones, as a level keeps its pooled objects.
std::vector<Spinner*> SpinnerScene(Scene& scene, long active) {
    for (int i = 0; i < idleObjects; ++i) scene.CreateObject("idle", nullptr, false)->AddComponent<Spinner>();
    std::vector<Spinner*> spinners;
    for (long i = 0; i < active; ++i) spinners.push_back(scene.CreateObject("active")->AddComponent<Spinner>());
    return spinners;
}

}  // namespace

static void BM_FrameWithActiveComponents(benchmark::State& state) {
    Runtime runtime;
    SpinnerScene(runtime.NewActiveScene("Bench", 1), state.range(0));
    runtime.Step(1.0f / 60);
    for (auto _ : state) runtime.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithActiveComponents)->Arg(100)->Arg(1000)->Arg(10000);

// The same components' OnFrame called in a plain loop through a pointer to the virtual member, which
// the compiler cannot resolve ahead: what a frame loop with no bookkeeping at all would cost.
static void BM_BareVirtualCalls(benchmark::State& state) {
    Runtime runtime;
    std::vector<Spinner*> spinners = SpinnerScene(runtime.NewActiveScene("Bench", 1), state.range(0));
    runtime.Step(1.0f / 60);
    void (Spinner::*turn)() = &Spinner::OnFrame;
    benchmark::DoNotOptimize(turn);
    for (auto _ : state) {
        for (Spinner* spinner : spinners) (spinner->*turn)();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareVirtualCalls)->Arg(100)->Arg(1000)->Arg(10000);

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

// range(0) items each moving back and forth for good: one tween-frame per item and frame.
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
BENCHMARK(BM_LiveTweens)->Arg(1000)->Arg(10000)->Arg(64000);

// The same with the mix a level shows: jumps, scales, turns, fades and delayed calls.
static void BM_LiveTweensMixed(benchmark::State& state) {
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Bench", 1);
    std::vector<float> values(size_t(state.range(0)));
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* item = scene.CreateObject("item");
        Transform* transform = item->transform();
        switch (i % 5) {
            case 0: Tweens::Jump(transform, {1, 0, 1}, 1, 1, 0.7f).SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tweens::Scale(transform, 1.2f, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
            case 2: Tweens::LocalRotate(transform, {0, 90, 0}, 0.9f).SetLoops(-1); break;
            case 3: Tweens::Float(item, &values[size_t(i)], 1, 0.4f).SetEase(Ease::InOutQuad).SetLoops(-1); break;
            default: Tweens::LocalMove(transform, {0, 1, 0}, 1.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
        }
    }
    for (auto _ : state) runtime.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LiveTweensMixed)->Arg(10000);
