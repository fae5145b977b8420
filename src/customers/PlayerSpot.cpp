/*
 * Turns trigger contacts with bodies on the player's layer into PlayerEntered and PlayerLeft,
 * using the layer index looked up in OnStart.
 */
#include "customers/PlayerSpot.h"

#include "customers/TriggerBodies.h"
#include "platform/data/Layers.h"

void PlayerSpot::OnStart() { nLayerPlayer = engine::Layers::ToIndex(strTagPlayer); }

void PlayerSpot::OnTriggerEnter(engine::Collider* other) {
    if (IsBodyOnLayer(other, nLayerPlayer)) PlayerEntered();
}

void PlayerSpot::OnTriggerExit(engine::Collider* other) {
    if (IsBodyOnLayer(other, nLayerPlayer)) PlayerLeft();
}
