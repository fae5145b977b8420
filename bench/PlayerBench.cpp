// Cost of one frame of the walking character carrying a stack of bottles on its bending curve: the
// counts, the handles easing, the items placed along the curve and the body moved, for an empty
// stack, a short one and the longest (199 bottles).
#include <benchmark/benchmark.h>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/GamePrefabs.h"
#include "core/IdleLevelDataManager.h"
#include "franchise/FranchiseProgress.h"
#include "core/LevelSpawner.h"
#include "platform/Runtime.h"
#include "platform/data/Prefab.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/scene/Scene.h"
#include "player/PlayerControllerManager.h"
#include "stations/Bottle.h"

namespace {

void PlayerFrame(benchmark::State& state) {
    static const bool registered = [] {
        RegisterGamePrefabs();
        return true;
    }();
    (void)registered;
    engine::Runtime runtime;
    engine::Scene& scene = runtime.NewActiveScene("Harbor", 1);
    scene.CreateObject("EventManager")->AddComponent<EventManager>();
    engine::SceneObject* levelObject = scene.CreateObject("LevelData");
    levelObject->AddComponent<IdleLevelDataManager>();
    levelObject->AddComponent<FranchiseProgress>();
    scene.CreateObject("GameManager")->AddComponent<GameManager>();
    scene.CreateObject("LevelSpawner")->AddComponent<LevelSpawner>();
    auto* player = engine::Instantiate({"Player"})->GetComponent<PlayerControllerManager>();
    runtime.StepFrames(2);
    state.SetLabel(std::to_string(state.range(0)) + " bottles");
    for (int i = 0; i < int(state.range(0)); ++i) player->bottles[size_t(i)]->gameObject()->SetActive(true);
    player->ToggleBottleSpline(true);
    engine::Input::Source().SetJoystick(0.6f, 0.8f, true);
    runtime.StepFrames(30);
    for (auto _ : state) runtime.Step(1.0f / 60);
}

}  // namespace

BENCHMARK(PlayerFrame)->Arg(0)->Arg(10)->Arg(199)->Unit(benchmark::kMicrosecond);
