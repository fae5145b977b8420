// WorkerSteps: the small moves every worker state is made of: where the level's registries are,
// walking to a point, testing arrival by straight-line distance, showing the carrying pose, flying a
// station's item into the worker's stack, and picking the first station of a registry that serves.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/random/Random.h"

class IdleLevelDataManager;
class PackageServicePrepareStand;
class WorkerAIManager;

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace worker_steps {

// The hand-over jump of an item flying into or out of a worker's stack.
inline constexpr float jumpHeight = 2;
inline constexpr int jumpCount = 1;
inline constexpr float jumpTime = 0.2f;

IdleLevelDataManager* Level();   // null when the scene has no level data

// Position of a target point, or of its fallback object when the scene left the point unset.
glm::vec3 PointOf(const engine::Transform* point, const engine::Transform* fallback);
glm::vec3 DeliverPoint(const PackageServicePrepareStand* stand);   // where packages are handed over

void WalkTo(WorkerAIManager* manager, const glm::vec3& point);
void BackToDeciding(WorkerAIManager* manager);   // the station it was sent to is gone
float DistanceTo(const WorkerAIManager* manager, const glm::vec3& point);
void ShowCarrying(WorkerAIManager* manager, bool carrying);

// Flies a station's item to the worker's carried item; on landing the flying item hides and the
// carried one shows. The worker's hands are busy until then.
void FlyIntoStack(WorkerAIManager* manager, engine::SceneObject* flying, engine::SceneObject* carried);

// How many items a take moves: what the station holds, what the worker takes per trip, and room left
// among the worker's own items from `firstFree` on.
int TakeCount(int available, const WorkerAIManager* manager, int firstFree = 0);

template <class T, class Pred> T* FirstWhere(const std::vector<T*>& registry, Pred serves) {
    for (T* station : registry)
        if (station && serves(station)) return station;
    return nullptr;
}

// Uniformly drawn station of a registry; null when it is empty.
template <class T> T* AnyOf(const std::vector<T*>& registry) {
    if (registry.empty()) return nullptr;
    return registry[size_t(engine::Random::Range(0, int(registry.size())))];
}

}  // namespace worker_steps
