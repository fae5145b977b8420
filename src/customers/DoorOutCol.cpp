/*
 * Reacts to the player entering by reading the door leaf's current turn, then closes it or has
 * DoorInCol's shared swing open and shut it.
 */
#include "customers/DoorOutCol.h"

#include "customers/DoorInCol.h"
#include "customers/TriggerBodies.h"
#include "platform/data/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tween.h"

void DoorOutCol::OnStart() {
    col = GetComponent<engine::BoxCollider>();
    nLayerPlayer = engine::Layers::ToIndex(strTagPlayer);
}

void DoorOutCol::OnTriggerEnter(engine::Collider* other) {
    if (!door || !IsBodyOnLayer(other, nLayerPlayer)) return;
    engine::Transform* leaf = door;
    float y = leaf->localRotation().y;
    // A leaf turned to a positive angle matches neither branch and is left to whatever swing is
    // already moving it.
    if (y < 0) {
        engine::Tweens::LocalRotate(leaf, {0, 0, 0}, DoorInCol::swingTime);
    } else if (y == 0) {
        DoorInCol::SwingOpenAndShut(leaf, DoorInCol::openAngle);
    }
}
