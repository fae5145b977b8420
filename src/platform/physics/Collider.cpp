/*
 * Keeps a collider registered with the physics world while it is active, and works out its world
 * box and its body on demand.
 */
#include "platform/physics/Collider.h"

#include "platform/Runtime.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shapes.h"

namespace engine {

Collider::~Collider() {
    if (world) world->RemoveCollider(this);
}

void Collider::OnActivate() {
    if (auto* physics = Runtime::Current().Get<PhysicsWorld>()) physics->AddCollider(this);
}

void Collider::OnDeactivate() {
    if (world) world->RemoveCollider(this);
}

Bounds Collider::bounds() const {
    const glm::mat4& matrix = transform()->localToWorld();
    // The world's stored box serves only while matrix and shape inputs still match it; otherwise
    // the shape is built anew, as it is for a collider outside the world.
    if (world)
        if (const Bounds* placed = world->PlacedBounds(*this, matrix)) return *placed;
    return BoundsOf(MakeWorldShape(InputsOf(*this), matrix));
}

Body* Collider::attachedBody() const {
    for (SceneObject* object = gameObject(); object; object = object->parentObject())
        for (const auto& component : object->components())
            if (auto* body = dynamic_cast<Body*>(component.get()); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

}  // namespace engine
