// PlayerWanderState: empty hands. Touching a station that has something to give takes the first
// item and switches to the state that carries that kind: a bottle shelf, a dirty table, the package
// stand, a chips creator or a potato field, tested in that order.
#pragma once
#include "player/PlayerBaseState.h"

class PackageServicePrepareStand;
class TableManager;

class PlayerWanderState : public PlayerBaseState {
public:
    void Enter(PlayerControllerManager* manager) override;
    void Tick(PlayerControllerManager* manager) override;
    void Exit(PlayerControllerManager* manager) override;
    void TriggerEnter(PlayerControllerManager* manager, engine::Collider* other) override;
    void TriggerExit(PlayerControllerManager* manager, engine::Collider* other) override;
    void TriggerStay(PlayerControllerManager* manager, engine::Collider* other) override;

    float timer = 0;
    int tempBottleCount = 0;
    int nLayerPlantManager = -1;
    int nLayerChipsManager = -1;
    int nLayerTableManager = -1;
    int nLayerPackageServiceStand = -1;
    int nLayerBottleManager = -1;
    int nLayerCustomerStand = -1;

private:
    bool TakeBottle(PlayerControllerManager* manager, engine::Collider* other);
    bool CleanTable(PlayerControllerManager* manager, engine::Collider* other);
    bool TakePackage(PlayerControllerManager* manager, engine::Collider* other);
    bool TakeChips(PlayerControllerManager* manager, engine::Collider* other);
    bool TakePlant(PlayerControllerManager* manager, engine::Collider* other);
    void CollectTrash(PlayerControllerManager* manager, TableManager* table);
    void TakePackageFrom(PlayerControllerManager* manager, PackageServicePrepareStand* stand);
};
