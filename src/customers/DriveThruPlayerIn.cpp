#include "customers/DriveThruPlayerIn.h"

#include "customers/DriveTruManager.h"
#include "customers/TriggerBodies.h"
#include "platform/data/Layers.h"

void DriveThruPlayerIn::OnStart() { nLayerPlayer = engine::Layers::ToIndex(strTagPlayer); }

void DriveThruPlayerIn::OnTriggerEnter(engine::Collider* other) {
    if (driveThruPrepareStand && IsBodyOnLayer(other, nLayerPlayer)) driveThruPrepareStand->PlayerIn();
}

void DriveThruPlayerIn::OnTriggerExit(engine::Collider* other) {
    if (driveThruPrepareStand && IsBodyOnLayer(other, nLayerPlayer)) driveThruPrepareStand->PlayerOut();
}
