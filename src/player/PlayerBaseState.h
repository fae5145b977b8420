// PlayerBaseState: what the character does with its hands. The player controller holds one current
// state and hands it every frame and every trigger contact; a state switches to another through
// PlayerControllerManager::SwitchState.
#pragma once

namespace engine {
class Collider;
}

class PlayerControllerManager;

class PlayerBaseState {
public:
    virtual ~PlayerBaseState() = default;

    virtual void Enter(PlayerControllerManager* manager) = 0;
    virtual void Tick(PlayerControllerManager* manager) = 0;
    virtual void Exit(PlayerControllerManager* manager) = 0;
    virtual void TriggerEnter(PlayerControllerManager* manager, engine::Collider* other) = 0;
    virtual void TriggerExit(PlayerControllerManager* manager, engine::Collider* other) = 0;
    virtual void TriggerStay(PlayerControllerManager* manager, engine::Collider* other) = 0;
};
