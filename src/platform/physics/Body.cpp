/*
 * Puts a body into the current runtime's physics world on activation and takes it out on
 * deactivation or destruction.
 */
#include "platform/physics/Body.h"

#include "platform/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Body::~Body() {
    if (world) world->RemoveBody(this);
}

void Body::OnActivate() {
    if (auto* physics = Runtime::Current().Get<PhysicsWorld>()) physics->AddBody(this);
}

void Body::OnDeactivate() {
    if (world) world->RemoveBody(this);
}

}  // namespace engine
