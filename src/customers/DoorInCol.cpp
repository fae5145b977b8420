/*
 * Swings a door according to the side a body enters from, and switches its own trigger off for a
 * moment at each swing.
 */
#include "customers/DoorInCol.h"

#include "core/ColliderPause.h"
#include "customers/TriggerBodies.h"
#include "platform/data/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tween.h"

void DoorInCol::OnStart() {
    col = GetComponent<engine::BoxCollider>();
    nLayerPlayer = engine::Layers::ToIndex(strTagPlayer);
    nLayerCustomerStandart = CustomerStandartLayer();
}

void DoorInCol::OnTriggerEnter(engine::Collider* other) {
    if (!door || !(IsBodyOnLayer(other, nLayerPlayer) || IsBodyOnLayer(other, nLayerCustomerStandart))) return;
    StartRoutine(DisableForAWhile());
    // The sign of the offset picks the direction. On the z axis, a body at 3 and a trigger at 5
    // give -2, so the door turns to -90, or to 90 with isInverse. An offset of exactly 0 gives 90.
    glm::vec3 offset = BodyPosition(other) - transform()->position();
    float d = isZaxis ? offset.z : offset.x;
    if (isInverse) d = -d;
    SwingOpenAndShut(door, d < 0 ? -openAngle : openAngle);
}

engine::Routine DoorInCol::DisableForAWhile() { return SwitchOffFor(col, rearmTime); }

void DoorInCol::SwingOpenAndShut(engine::Transform* leaf, float angle) {
    // Shutting is started from the completion callback, so the two turns never compete for the
    // leaf.
    engine::Tweens::LocalRotate(leaf, {0, angle, 0}, swingTime).OnComplete([leaf] {
        engine::Tweens::LocalRotate(leaf, {0, 0, 0}, swingTime).SetDelay(holdOpenTime);
    });
}
