// PlayerCarryBottleState: carrying bottles. More are taken at a bottle shelf, one per interval up to
// the capacity; they are dropped one per interval at the package stand and at customer counters.
// The last bottle dropped returns the character to wandering, once none is still flying in.
#pragma once
#include "player/PlayerBaseState.h"

class BottleManager;

class PlayerCarryBottleState : public PlayerBaseState {
public:
    void Enter(PlayerControllerManager* manager) override;
    void Tick(PlayerControllerManager* manager) override;
    void Exit(PlayerControllerManager* manager) override;
    void TriggerEnter(PlayerControllerManager* manager, engine::Collider* other) override;
    void TriggerExit(PlayerControllerManager* manager, engine::Collider* other) override;
    void TriggerStay(PlayerControllerManager* manager, engine::Collider* other) override;

    float timer = 0;
    int tempBottleCount = 0;   // bottles carried or on their way to the stack
    float lastPickUp = 0;      // game time of the last bottle taken
    static constexpr float landingGrace = 0.5f;   // seconds; a flight to the stack takes 0.2
    int nLayerPackageServiceStand = -1;
    int nLayerCustomerStand = -1;
    int nLayerBottleManager = -1;

private:
    void PickUpBottle(PlayerControllerManager* manager, BottleManager* shelf);
    void DropAtPackageStand(PlayerControllerManager* manager, engine::Collider* other);
    void DropAtCounter(PlayerControllerManager* manager, engine::Collider* other, int item);
    int TopShownBottle(PlayerControllerManager* manager) const;   // -1 when no bottle is shown
    bool ShelfHasBottles(PlayerControllerManager* manager, BottleManager* shelf) const;
};
