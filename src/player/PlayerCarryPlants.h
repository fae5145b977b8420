// PlayerCarryPlants: carrying potatoes from a potato field to a chips creator.
#pragma once
#include "player/PlayerBaseState.h"

// Forward declarations are enough because both types appear in this header only as pointers; a
// source file that calls into them needs their full headers.
class ChipsCreator;
class PlantCreator;

class PlayerCarryPlants : public PlayerBaseState {
public:
    void Enter(PlayerControllerManager* manager) override;
    void Tick(PlayerControllerManager* manager) override;
    void Exit(PlayerControllerManager* manager) override;
    void TriggerEnter(PlayerControllerManager* manager, engine::Collider* other) override;
    void TriggerExit(PlayerControllerManager* manager, engine::Collider* other) override;
    void TriggerStay(PlayerControllerManager* manager, engine::Collider* other) override;

    // The manager builds one instance of this state and keeps it, so these fields outlive a state
    // switch and hold their last values until code resets them.
    int plantCount = 0;   // potatoes carried or on their way
    float stackTimer = 0;
    int nLayerChipsManager = -1;
    int nLayerPlantManager = -1;

private:
    bool CanPickUp(PlayerControllerManager* manager, PlantCreator* field) const;
    void PickUpPlant(PlayerControllerManager* manager, PlantCreator* field);
    void DropPlant(PlayerControllerManager* manager, ChipsCreator* creator);
};
