// SphereCollider: a ball around the collider's center; the largest axis of the object's scale
// scales its radius.
#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}

    float radius = 0.5f;
};

}  // namespace engine
