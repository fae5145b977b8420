// Physics: questions about the colliders of the current runtime's physics world, and layer masks.
// Queries see enabled colliders on active objects where their transforms stand at the moment of
// the call. Results come in the order the colliders entered the world.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};   // surface normal at the hit, facing the ray's origin
    float distance = 0;
};

// A layer mask has bit n set for layer n (Layers::ToIndex); layers 0..31.
using LayerMask = uint32_t;

class Physics {
public:
    static constexpr LayerMask allLayers = 0xFFFFFFFFu;

    // Layer masks.
    static constexpr LayerMask LayerBit(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(1u) << layer : LayerMask(0);
    }
    static LayerMask MaskOf(std::initializer_list<std::string_view> layerNames);   // names must exist
    static constexpr bool InMask(LayerMask mask, int layer) { return (mask & LayerBit(layer)) != 0; }

    // Every collider that overlaps the ball, on a layer of the mask.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                LayerMask layerMask = allLayers, bool includeTriggers = true);
    // The same into a vector the caller keeps (its contents are replaced), so repeated queries
    // allocate nothing; returns the count.
    static int OverlapSphereInto(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                 LayerMask layerMask = allLayers, bool includeTriggers = true);

    // The nearest collider the ray meets within maxDistance. A ray that starts inside a collider
    // does not hit that collider. A zero direction hits nothing.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                        LayerMask layerMask = allLayers, bool includeTriggers = true);
};

}  // namespace engine
