// BoxCollider: a box around the collider's center, turned and scaled with its object.
#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}

    glm::vec3 size{1};   // full edge lengths in local space
};

}  // namespace engine
