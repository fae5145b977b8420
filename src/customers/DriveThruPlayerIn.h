// DriveThruPlayerIn: the trigger volume of the drive-thru window's spot, where the player mans it.
#pragma once
#include "platform/scene/Component.h"

class DriveTruManager;

class DriveThruPlayerIn : public engine::Component {
public:
    DriveTruManager* driveThruPrepareStand = nullptr;   // set by the scene
    int nLayerPlayer = -1;
    static constexpr const char* strTagPlayer = "Player";

protected:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
