/*
 * Resolves a collider to the body behind it, so that a touch by a child collider counts as a touch
 * by the whole object.
 */
#include "customers/TriggerBodies.h"

#include "platform/data/Layers.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

bool IsBodyOnLayer(const engine::Collider* other, int layer) {
    // A negative layer is what a failed name lookup gives, so it matches nothing.
    if (!other || layer < 0) return false;
    if (other->gameObject()->layer == layer) return true;
    const engine::Body* body = other->attachedBody();
    return body && body->gameObject()->layer == layer;
}

// The collider must not be null here, unlike in IsBodyOnLayer.
glm::vec3 BodyPosition(const engine::Collider* other) {
    if (const engine::Body* body = other->attachedBody()) return body->transform()->position();
    return other->transform()->position();
}

int CustomerStandartLayer() {
    int layer = engine::Layers::ToIndex("CustomerStandart");
    return layer >= 0 ? layer : engine::Layers::ToIndex("Customer");
}
