/*
 * Sends the worker to the table of a chair that needs cleaning, clears it and loads the hand
 * before the trash state takes over. The target lives in the manager's currentChairManager, which
 * the decision state or a retarget here fills in. Each tick first confirms that target, replaces
 * it or gives up, and then tests the distance. The number of dirty items already in hand decides
 * where giving up leads.
 */
#include "workers/WorkerAICollectingDirtyBottles.h"

#include "core/IdleLevelDataManager.h"
#include "core/PoolingManager.h"
#include "platform/tween/Tween.h"
#include "stations/Bottle.h"
#include "stations/ChairManager.h"
#include "stations/Chips.h"
#include "stations/TableManager.h"
#include "workers/WorkerAIDecisionState.h"
#include "workers/WorkerAIGettingToTrash.h"
#include "workers/WorkerAIManager.h"
#include "workers/WorkerSteps.h"

using namespace worker_steps;

namespace {

// Serves as the search predicate too; a null chair never needs cleaning.
bool IsDirty(const ChairManager* chair) { return chair && chair->NeedsCleaning(); }

const TableManager* TableOf(const ChairManager* chair) { return chair ? chair->currentTableManager : nullptr; }

// A chair without a table is approached at its own position. The chair must not be null, because
// it is read here without a check.
glm::vec3 CleaningPoint(const ChairManager* chair) {
    const TableManager* table = TableOf(chair);
    if (!table) return chair->transform()->position();
    return PointOf(table->getInPosition, table->transform());
}

}  // namespace

void WorkerAICollectingDirtyBottles::Enter(WorkerAIManager* manager) {
    if (!manager->currentChairManager) {
        // This call either starts a walk or switches the state, so nothing in Enter may follow it.
        GetAnotherChair(manager);
        return;
    }
    WalkTo(manager, CleaningPoint(manager->currentChairManager));
}

void WorkerAICollectingDirtyBottles::GetAnotherChair(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    ChairManager* chair = level ? FirstWhere(level->currentChairManagers, IsDirty) : nullptr;
    if (!chair) {
        GiveUp(manager);
        return;
    }
    manager->currentChairManager = chair;
    WalkTo(manager, CleaningPoint(chair));
}

void WorkerAICollectingDirtyBottles::GiveUp(WorkerAIManager* manager) {
    // A single dirty item is enough to make the trash trip due; only an empty hand goes straight
    // back to deciding.
    if (manager->currentDirtyBottleCount <= 0)
        manager->SwitchState(manager->decisionState.get());
    else
        manager->SwitchState(manager->gettingToTrashState.get());
}

void WorkerAICollectingDirtyBottles::Tick(WorkerAIManager* manager) {
    if (!ThinkOtherWay(manager)) GiveUp(manager);
    // Giving up does not end the frame: a worker already at the table still cleans it.
    ChairManager* chair = manager->currentChairManager;
    TableManager* table = chair ? chair->currentTableManager : nullptr;
    // The table test has to come first: a table implies a chair, which CleaningPoint needs.
    // Exactly 2.5 away is still too far.
    if (!table || DistanceTo(manager, CleaningPoint(chair)) >= arrivalDistance) return;
    table->CleanTable();
    DirtyBottleIn(manager);
    manager->SwitchState(manager->gettingToTrashState.get());
}

// A cleaned table always gives the worker two dirty items.
void WorkerAICollectingDirtyBottles::DirtyBottleIn(WorkerAIManager* manager) {
    const TableManager* table = TableOf(manager->currentChairManager);
    PoolingManager* pools = PoolingManager::Instance();
    const glm::vec3 from = table ? table->transform()->position() : manager->transform()->position();
    const glm::vec3 to = PointOf(manager->stackPosition, manager->transform());
    for (int i = 0; i < dirtyItemsPerTable; ++i) {
        // Tested for each item, so a hand with room for one more takes just one of the two. The
        // count is also the index into patatoCases below.
        if (manager->currentDirtyBottleCount >= WorkerAIManager::carriedItemsPerKind) break;
        if (Bottle* dirty = pools ? pools->GetDirtyBottle() : nullptr) {
            engine::SceneObject* flying = dirty->gameObject();
            flying->transform()->SetPosition(from);
            // From an empty hand, item 0 leaves at once for the stack point, and item 1 leaves 0.1
            // later and lands 0.2 higher. The flying bottle is only for show and is hidden on
            // landing.
            engine::Tweens::Jump(flying->transform(), to + glm::vec3(0, 0.2f * float(i), 0), jumpHeight, jumpCount, jumpTime)
                .SetDelay(float(manager->currentDirtyBottleCount) * 0.1f)
                .OnComplete([flying] { flying->SetActive(false); });
        }
        // The carried item is due when its flight lands: after jumpTime for the first and jumpTime
        // + 0.1 for the second. This runs even when the pool gave no bottle, so the load does not
        // depend on the pool.
        manager->LateEnableObject(manager->patatoCases[size_t(manager->currentDirtyBottleCount)]->gameObject(),
                                  jumpTime + 0.1f * float(i));
        ++manager->currentDirtyBottleCount;
    }
    ShowCarrying(manager, true);
}

void WorkerAICollectingDirtyBottles::Exit(WorkerAIManager* manager) {}

bool WorkerAICollectingDirtyBottles::ThinkOtherWay(WorkerAIManager* manager) {
    // A chair that is still dirty is kept without setting the destination again, as this runs
    // every tick.
    if (IsDirty(manager->currentChairManager)) return true;
    IdleLevelDataManager* level = Level();
    ChairManager* other = level ? FirstWhere(level->currentChairManagers, [manager](ChairManager* c) {
        return c != manager->currentChairManager && IsDirty(c);
    }) : nullptr;
    if (!other) return false;
    manager->currentChairManager = other;
    WalkTo(manager, CleaningPoint(other));
    return true;
}
