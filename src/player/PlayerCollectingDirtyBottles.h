// PlayerCollectingDirtyBottles: carrying trash from dirty tables to the trash can. Every further
// dirty table adds its trash; the can takes it all at once.
#pragma once
#include "player/PlayerBaseState.h"

namespace engine {
class Transform;
}

class TableManager;

class PlayerCollectingDirtyBottles : public PlayerBaseState {
public:
    // The trash rides on the chips/dirty stack, which has this many slots.
    static constexpr int maxDirtyBottles = 200;

    void Enter(PlayerControllerManager* manager) override;
    void Tick(PlayerControllerManager* manager) override;
    void Exit(PlayerControllerManager* manager) override;
    void TriggerEnter(PlayerControllerManager* manager, engine::Collider* other) override;
    void TriggerExit(PlayerControllerManager* manager, engine::Collider* other) override;
    void TriggerStay(PlayerControllerManager* manager, engine::Collider* other) override;

    int nLayerTableManager = -1;
    int nLayerTrashCanManager = -1;

private:
    void CollectTrash(PlayerControllerManager* manager, TableManager* table);
    void EmptyHands(PlayerControllerManager* manager, engine::Transform* trashCan);
};
