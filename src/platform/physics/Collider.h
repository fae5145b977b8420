// Collider: the shape an object occupies for the physics world. A collider is solid (bodies slide
// along it) or a trigger (it reports pairs with the colliders of bodies). Its component enabled flag
// is its enable flag: a disabled collider, or one on an inactive object, is out of the world and
// loses its pairs without an exit.
//
// Shapes follow the object's transform: world position, rotation and lossy scale.
#pragma once
#include <glm/vec3.hpp>

#include "platform/physics/Bounds.h"
#include "platform/scene/Component.h"

namespace engine {

class Body;
class PhysicsWorld;

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
public:
    ~Collider() override;

    ColliderShape shape() const { return kind; }
    Bounds bounds() const;      // world-space box around the shape as the transform stands now
    Body* attachedBody() const;   // nearest enabled body on this object or an ancestor, null when none

    bool isTrigger = false;
    glm::vec3 center{0};   // offset from the object's origin, in its local space

protected:
    explicit Collider(ColliderShape shapeKind) : kind(shapeKind) {}

private:
    friend class PhysicsWorld;

    void OnActivate() final;
    void OnDeactivate() final;

    ColliderShape kind;
    PhysicsWorld* world = nullptr;   // set while the collider is in the world
    int worldSlot = -1;
};

}  // namespace engine
