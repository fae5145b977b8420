/*
 * Walks the carried dirt to a trash point and empties the hand there. The trash point is looked up
 * anew at each use rather than stored in the state. EmptyHand swaps each carried item for a pooled
 * bottle that flies to the trash, after which Tick goes back to deciding.
 */
#include "workers/WorkerAIGettingToTrash.h"

#include "core/IdleLevelDataManager.h"
#include "core/PoolingManager.h"
#include "platform/tween/Tween.h"
#include "stations/Bottle.h"
#include "stations/Chips.h"
#include "workers/WorkerAIDecisionState.h"
#include "workers/WorkerAIManager.h"
#include "workers/WorkerSteps.h"

using namespace worker_steps;

namespace {

// The worker's own trash can, else the level's.
const engine::Transform* TrashOf(const WorkerAIManager* manager) {
    if (manager->trashManager) return manager->trashManager->transform();
    IdleLevelDataManager* level = Level();
    return level ? level->trashTransform : nullptr;
}

}  // namespace

void WorkerAIGettingToTrash::Enter(WorkerAIManager* manager) {
    ShowCarrying(manager, true);
    if (const engine::Transform* trash = TrashOf(manager)) WalkTo(manager, trash->position());
}

void WorkerAIGettingToTrash::Tick(WorkerAIManager* manager) {
    const engine::Transform* trash = TrashOf(manager);
    // A level without a trash can: the dirt is dropped where the worker stands.
    if ((trash && DistanceTo(manager, trash->position()) >= arrivalDistance) || !manager->HandsFree()) return;
    EmptyHand(manager);
    manager->SwitchState(manager->decisionState.get());
}

void WorkerAIGettingToTrash::EmptyHand(WorkerAIManager* manager) {
    const engine::Transform* trash = TrashOf(manager);
    PoolingManager* pools = PoolingManager::Instance();
    std::vector<Chips*>& carried = manager->patatoCases;
    for (size_t i = carried.size(); i-- > 0;) {
        engine::SceneObject* item = carried[i] ? carried[i]->gameObject() : nullptr;
        if (!item || !item->activeSelf()) continue;
        // The pool is asked only when there is a trash point to fly to, so no bottle is taken out
        // without being thrown.
        Bottle* dirty = trash && pools ? pools->GetDirtyBottle() : nullptr;
        if (!dirty) {
            // With no bottle to fly in its place, the item vanishes at once and the hand still
            // ends up empty.
            item->SetActive(false);
            continue;
        }
        engine::SceneObject* flying = dirty->gameObject();
        flying->transform()->SetPosition(item->transform()->position());
        // The item stays visible until its flight starts, and the bottle is hidden on landing. The
        // lambdas hold plain pointers, so both objects must outlive the tween.
        engine::Tweens::Jump(flying->transform(), trash->position(), jumpHeight, jumpCount, jumpTime)
            .OnStart([item] { item->SetActive(false); })
            .OnComplete([flying] { flying->SetActive(false); });
    }
    // The collecting state uses this count to pick its next slot and to decide whether a trash
    // trip is due, so it must return to 0 with the hand empty.
    manager->currentDirtyBottleCount = 0;
    manager->dirtyBottleCount = 0;
}

void WorkerAIGettingToTrash::Exit(WorkerAIManager* manager) { ShowCarrying(manager, false); }

bool WorkerAIGettingToTrash::ThinkOtherWay(WorkerAIManager* manager) { return false; }
