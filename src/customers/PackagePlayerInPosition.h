// PackagePlayerInPosition: the trigger volume of the package stand's spot; marks the player's presence.
#pragma once
#include "platform/scene/Component.h"

class PackageServicePrepareStand;

class PackagePlayerInPosition : public engine::Component {
public:
    int nLayerPlayer = -1;
    static constexpr const char* strTagPlayer = "Player";
    PackageServicePrepareStand* packageServicePrepareStand = nullptr;   // set by the scene

protected:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
