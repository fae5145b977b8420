// CapsuleCollider: a cylinder with rounded ends along one local axis. Height is the full length,
// caps included; a height below twice the radius makes a ball.
#pragma once
#include "platform/physics/Collider.h"

namespace engine {

enum class CapsuleAxis { X, Y, Z };

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}

    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis axis = CapsuleAxis::Y;
};

}  // namespace engine
