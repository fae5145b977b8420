// Body: makes its object (and the colliders on it and below it) a moving thing for the physics
// world. Each physics step a body that is not kinematic moves by velocity * step and slides along
// the solid colliders of objects without a body; bodies never push each other. A kinematic body is
// moved by someone else (navigation, tweens) and only takes part in trigger pairs.
//
// Only a body's colliders make trigger pairs: a trigger reports the colliders of bodies it overlaps.
#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace engine {

class PhysicsWorld;

class Body : public Component {
public:
    ~Body() override;

    glm::vec3 velocity{0};   // world units per second; contacts remove the part that pushes into a wall
    bool isKinematic = false;
    bool useGravity = false;   // the game is flat; gravity is there for the odd falling prop

private:
    friend class PhysicsWorld;

    void OnActivate() final;
    void OnDeactivate() final;

    PhysicsWorld* world = nullptr;   // set while the body is in the world
    int worldSlot = -1;
};

}  // namespace engine
