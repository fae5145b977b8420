// Cost of one physics step: static colliders spread over a restaurant floor (solid walls and props,
// station trigger volumes) and bodies walking in circles among them, each with a solid ball and a
// trigger volume of its own, as the player and the workers have. The floor grows with the number
// of colliders so that the crowding stays the same: the cost should grow with the colliders, not
// with their square. Also counts heap allocations per step, zero once the world has settled.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/Runtime.h"
#include "platform/physics/Body.h"
#include "tests/support/CountedAllocations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"


using namespace engine;

namespace {

class ContactCounter : public Component {
public:
    long calls = 0;

protected:
    void OnTriggerEnter(Collider*) override { ++calls; }
    void OnTriggerStay(Collider*) override { ++calls; }
    void OnTriggerExit(Collider*) override { ++calls; }
};

constexpr float floorPerCollider = 20;   // square units: 500 colliders on a 100 by 100 floor

glm::vec3 AnywhereOnTheFloor(float floorSize) {
    return {Random::Range(-floorSize / 2, floorSize / 2), 0, Random::Range(-floorSize / 2, floorSize / 2)};
}

void AddStaticCollider(Scene& scene, int index, float floorSize) {
    SceneObject* object = scene.CreateObject("Static");
    object->transform()->SetPosition(AnywhereOnTheFloor(floorSize));
    object->transform()->SetLocalEulerAngles({0, Random::Range(0.0f, 90.0f), 0});
    switch (index % 10) {
    case 0: object->AddComponent<SphereCollider>()->radius = Random::Range(0.3f, 1.0f); break;
    case 1: object->AddComponent<CapsuleCollider>()->radius = Random::Range(0.3f, 0.8f); break;
    case 2:
    case 3: {
        auto* station = object->AddComponent<BoxCollider>();
        station->size = {Random::Range(2.0f, 4.0f), 2, Random::Range(2.0f, 4.0f)};
        station->isTrigger = true;
        object->AddComponent<ContactCounter>();
        break;
    }
    default:
        object->AddComponent<BoxCollider>()->size = {Random::Range(0.5f, 3.0f), 2, Random::Range(0.5f, 3.0f)};
    }
}

Body* AddWalker(Scene& scene, float floorSize) {
    SceneObject* object = scene.CreateObject("Walker");
    object->transform()->SetPosition(AnywhereOnTheFloor(floorSize));
    object->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* reach = object->AddComponent<SphereCollider>();
    reach->radius = 1.0f;
    reach->isTrigger = true;
    object->AddComponent<ContactCounter>();
    return object->AddComponent<Body>();
}

// Each walker turns slowly, so the crowd keeps moving through the same stretch of floor.
void Steer(std::vector<Body*>& walkers, float time) {
    for (size_t i = 0; i < walkers.size(); ++i) {
        float heading = time * 0.5f + float(i);
        walkers[i]->velocity = {4 * std::cos(heading), 0, 4 * std::sin(heading)};
    }
}

}  // namespace

static void BM_PhysicsStep(benchmark::State& state) {
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Bench", 1);
    float floorSize = std::sqrt(floorPerCollider * float(state.range(0)));
    for (int i = 0; i < state.range(0); ++i) AddStaticCollider(scene, i, floorSize);
    std::vector<Body*> walkers;
    for (int i = 0; i < state.range(1); ++i) walkers.push_back(AddWalker(scene, floorSize));
    runtime.Step(Time::fixedDeltaTime);   // starts every component
    PhysicsWorld& world = *runtime.Get<PhysicsWorld>();
    float time = 0;
    for (int i = 0; i < 200; ++i, time += Time::fixedDeltaTime) {   // let every vector reach its size
        Steer(walkers, time);
        world.PhysicsStep(Time::fixedDeltaTime);
    }
    long allocationsBefore = counted_allocations::Allocations();
    long pairs = 0;
    for (auto _ : state) {
        Steer(walkers, time);
        world.PhysicsStep(Time::fixedDeltaTime);
        time += Time::fixedDeltaTime;
        pairs += world.pairCount();
    }
    double steps = double(state.iterations());
    state.counters["pairs"] = double(pairs) / steps;
    state.counters["allocs/step"] = double(counted_allocations::Allocations() - allocationsBefore) / steps;
}
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"colliders", "bodies"})
    ->Args({500, 50})
    ->Args({2000, 50})
    ->Args({8000, 50})
    ->Args({500, 200})
    ->Unit(benchmark::kMicrosecond);
