/*
 * Forwards overlap and ray queries to the current runtime's physics world and builds layer masks
 * from names. Without a runtime or a world, queries find nothing.
 */
#include "platform/physics/Physics.h"

#include <cassert>

#include "platform/Runtime.h"
#include "platform/data/Layers.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

PhysicsWorld* World() { return Runtime::HasCurrent() ? Runtime::Current().Get<PhysicsWorld>() : nullptr; }

}  // namespace

LayerMask Physics::MaskOf(std::initializer_list<std::string_view> layerNames) {
    LayerMask mask = 0;
    for (std::string_view name : layerNames) {
        int layer = Layers::ToIndex(name);
        assert(layer >= 0 && "unknown layer name");
        // Layers 0 and 3 give 1 | 8 = 9. With asserts compiled out, a negative index adds no bit,
        // because LayerBit returns 0 for it.
        mask |= LayerBit(layer);
    }
    return mask;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask layerMask,
                                              bool includeTriggers) {
    std::vector<Collider*> results;
    OverlapSphereInto(center, radius, results, layerMask, includeTriggers);
    return results;
}

int Physics::OverlapSphereInto(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                               LayerMask layerMask, bool includeTriggers) {
    // Cleared before the world is looked up, so that without a world the caller does not keep the
    // results of an earlier query.
    results.clear();
    PhysicsWorld* world = World();
    return world ? world->OverlapSphere(center, radius, results, layerMask, includeTriggers) : 0;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      LayerMask layerMask, bool includeTriggers) {
    PhysicsWorld* world = World();
    return world && world->Raycast(origin, direction, maxDistance, hit, layerMask, includeTriggers);
}

}  // namespace engine
