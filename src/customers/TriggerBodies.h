// Who touched a trigger volume: the layer of the body behind a collider, and the layer customers
// walk on.
#pragma once
#include <glm/glm.hpp>

namespace engine {
class Collider;
}

// True when the collider, or the object of the body it belongs to, lies on the layer.
bool IsBodyOnLayer(const engine::Collider* other, int layer);
// Where the body stands: its body's object when it has one, else the collider's own object.
glm::vec3 BodyPosition(const engine::Collider* other);
// The layer customers are put on and doors listen to ("CustomerStandart", else the engine's "Customer").
int CustomerStandartLayer();
