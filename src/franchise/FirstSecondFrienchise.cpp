/*
 * Resolves the player's layer at start, then saves a key when a collider on that layer enters; a
 * negative index ignores every collider.
 */
#include "franchise/FirstSecondFrienchise.h"

#include "platform/data/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"

void FirstSecondFrienchise::OnStart() { nLayerPlayer = engine::Layers::ToIndex(strTagPlayer); }

void FirstSecondFrienchise::OnTriggerEnter(engine::Collider* other) {
    if (!other || nLayerPlayer < 0 || other->gameObject()->layer != nLayerPlayer) return;
    engine::Prefs::SetInt(enteredKey, 1);
}
