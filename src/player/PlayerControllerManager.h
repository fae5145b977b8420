// PlayerControllerManager: the controlled character. Only the lock the camera sets during its
// scripted moves is declared here; the player folder owns the class.
#pragma once
#include "platform/scene/SceneSingleton.h"

class PlayerControllerManager : public engine::SceneSingleton<PlayerControllerManager> {
public:
    bool isUpgradeState = false;   // while true the character neither moves nor pays
};
