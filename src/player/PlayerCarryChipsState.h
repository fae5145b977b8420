// PlayerCarryChipsState: carrying chips cases from a chips creator to the sauce stands.
#pragma once
#include "player/PlayerBaseState.h"

class ChipsCreator;

class PlayerCarryChipsState : public PlayerBaseState {
public:
    void Enter(PlayerControllerManager* manager) override;
    void Tick(PlayerControllerManager* manager) override;
    void Exit(PlayerControllerManager* manager) override;
    void TriggerEnter(PlayerControllerManager* manager, engine::Collider* other) override;
    void TriggerExit(PlayerControllerManager* manager, engine::Collider* other) override;
    void TriggerStay(PlayerControllerManager* manager, engine::Collider* other) override;

    float timer = 0;
    int chipsCount = 0;   // cases carried or on their way
    int nLayerChipsManager = -1;
    int nLayerBottleManager = -1;   // holds the layer "StandManager", where cases are dropped

private:
    bool CanPickUp(PlayerControllerManager* manager, ChipsCreator* creator) const;
    void PickUpCase(PlayerControllerManager* manager, ChipsCreator* creator);
    void DropCase(PlayerControllerManager* manager, engine::Collider* other);
};
