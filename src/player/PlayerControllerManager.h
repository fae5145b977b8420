// PlayerControllerManager: the controlled character (only what the money areas call).
#pragma once
#include "platform/scene/SceneSingleton.h"

class PlayerControllerManager : public engine::SceneSingleton<PlayerControllerManager> {
public:
    void MoneyCollected(int amount);
};
