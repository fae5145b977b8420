/*
 * Tells the package stand when a body on the player's layer enters or leaves this trigger, using
 * the layer index that OnStart looks up; other bodies, or an unset stand, change nothing.
 */
#include "customers/PackagePlayerInPosition.h"

#include "customers/PackageServicePrepareStand.h"
#include "customers/TriggerBodies.h"
#include "platform/data/Layers.h"

void PackagePlayerInPosition::OnStart() { nLayerPlayer = engine::Layers::ToIndex(strTagPlayer); }

void PackagePlayerInPosition::OnTriggerEnter(engine::Collider* other) {
    if (packageServicePrepareStand && IsBodyOnLayer(other, nLayerPlayer)) packageServicePrepareStand->PlayerIn();
}

void PackagePlayerInPosition::OnTriggerExit(engine::Collider* other) {
    if (packageServicePrepareStand && IsBodyOnLayer(other, nLayerPlayer)) packageServicePrepareStand->PlayerOut();
}
