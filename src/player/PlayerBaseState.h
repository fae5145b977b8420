// PlayerBaseState: what the character does with its hands. The player controller holds one current
// state and hands it every frame and every trigger contact; a state switches to another through
// PlayerControllerManager::SwitchState.
#pragma once
#include "core/CarrierState.h"

class PlayerControllerManager;

class PlayerBaseState : public CarrierState<PlayerControllerManager> {};
