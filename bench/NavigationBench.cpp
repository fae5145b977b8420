// Navigation costs: rebuilding the walkable mesh of a 40 m by 40 m floor with 40 obstacles, planning
// one path across it, and one frame of 100 agents walking over it.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Runtime.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavFloor.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

constexpr float floorSize = 40;
constexpr int obstacleCount = 40;

// A floor with obstacles on an 8 by 5 grid, every other one turned, like tables and stations.
struct BenchWorld {
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Bench", 1);
    NavigationSystem& navigation = *runtime.Get<NavigationSystem>();

    BenchWorld() {
        scene.CreateObject("Floor")->AddComponent<NavFloor>()->size = {floorSize, floorSize};
        for (int i = 0; i < obstacleCount; ++i) {
            auto* object = scene.CreateObject("Obstacle");
            object->transform()->SetPosition({-15.75f + (i % 8) * 4.5f, 0.5f, -14 + (i / 8) * 7.0f});
            object->transform()->SetEulerAngles({0, i % 2 == 0 ? 0.0f : 30.0f, 0});
            object->AddComponent<NavObstacle>()->size = {2, 1, 1.5f};
        }
    }
};

void NavigationBake(benchmark::State& state) {
    BenchWorld world;
    for (auto _ : state) benchmark::DoNotOptimize(world.navigation.Bake());
}
BENCHMARK(NavigationBake)->Unit(benchmark::kMillisecond);

void NavigationFindPath(benchmark::State& state) {
    BenchWorld world;
    world.navigation.Bake();
    std::vector<glm::vec3> corners;
    corners.reserve(NavPath::maxCorners);
    for (auto _ : state) benchmark::DoNotOptimize(world.navigation.FindPath({-19, 0, -19}, {19, 0, 19}, corners));
    state.counters["corners"] = double(corners.size());
}
BENCHMARK(NavigationFindPath)->Unit(benchmark::kMicrosecond);

// Agents walk between the floor's west and east edges; one that arrives turns back, so the frame
// also pays for the re-plans of a busy level.
void NavigationAgentsFrame(benchmark::State& state) {
    BenchWorld world;
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        auto* object = world.scene.CreateObject("Agent");
        float z = -18 + (i % 25) * 1.5f;
        object->transform()->SetPosition({i < 50 ? -18.0f : 18.0f, 0, z});
        auto* agent = object->AddComponent<NavAgent>();
        agent->SetDestination({i < 50 ? 18.0f : -18.0f, 0, -z});
        agents.push_back(agent);
    }
    world.runtime.Step(1.0f / 60);   // the first frame bakes
    for (auto _ : state) {
        world.navigation.Frame(1.0f / 60);
        for (NavAgent* agent : agents)
            if (agent->remainingDistance() <= agent->stoppingDistance) {
                glm::vec3 there = agent->destination();
                agent->SetDestination({-there.x, 0, there.z});
            }
    }
}
BENCHMARK(NavigationAgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
