/*
 * Fetches bottles from a shelf into the worker's stack and picks where they go next. ThinkOtherWay
 * searches for the shelf on entry and again when the current one is missing or empty; if it finds
 * none, it switches to deciding itself, so its callers need not. Once the worker is in reach,
 * BottlesIn moves the bottles and CheckRandomState chooses the next state.
 */
#include "workers/WorkerAIGoingBottleState.h"

#include "core/IdleLevelDataManager.h"
#include "customers/PackageServicePrepareStand.h"
#include "platform/random/Random.h"
#include "stations/Bottle.h"
#include "stations/BottleManager.h"
#include "workers/WorkerAIDecisionState.h"
#include "workers/WorkerAIGoingCustomerStand.h"
#include "workers/WorkerAIGoingPackageService.h"
#include "workers/WorkerAIManager.h"
#include "workers/WorkerSteps.h"

using namespace worker_steps;

// The search runs even when a shelf was stored beforehand, so the destination comes from a fresh
// look at the counts.
void WorkerAIGoingBottleState::Enter(WorkerAIManager* manager) { ThinkOtherWay(manager); }

void WorkerAIGoingBottleState::Tick(WorkerAIManager* manager) {
    BottleManager* shelf = manager->currentbottleManager;
    if (!shelf || shelf->CurrentBottleCount() <= 0) ThinkOtherWay(manager);
    // A retarget moves the test to the new shelf; giving up leaves it on the old one, where a worker
    // already in reach still makes its (empty) take and goes on.
    shelf = manager->currentbottleManager;
    if (!shelf || DistanceTo(manager, shelf->transform()->position()) > arrivalDistance) return;
    BottlesIn(manager);
    CheckRandomState(manager);
}

void WorkerAIGoingBottleState::BottlesIn(WorkerAIManager* manager) {
    BottleManager* shelf = manager->currentbottleManager;
    if (!shelf) return;
    const int n = TakeCount(shelf->CurrentBottleCount(), manager);
    // With n = 3, slots 0, 1 and 2 are filled in turn while bottles leave from the end of the
    // shelf's list. The second test keeps back() off an empty list.
    for (int index = 0; index < n && !shelf->bottles.empty(); ++index) {
        Bottle* bottle = shelf->bottles.back();
        shelf->MinusBottle(bottle);
        FlyIntoStack(manager, bottle ? bottle->gameObject() : nullptr, manager->standartBottles[size_t(index)]->gameObject());
        // Counted per bottle taken rather than set to n, so the total stays right if the list ends
        // early.
        ++manager->currentBottleCount;
    }
}

void WorkerAIGoingBottleState::CheckRandomState(WorkerAIManager* manager) {
    const int r = engine::Random::Range(0, 2);
    IdleLevelDataManager* level = Level();
    PackageServicePrepareStand* stand = level ? level->currentPackageServicePrepareStand : nullptr;
    // A draw of 0 leads to the package stand only if that stand exists and is active; in every
    // other case the bottles go to a counter.
    if (r == 0 && stand && stand->isActiveAndEnabled())
        manager->SwitchState(manager->goingForPackageServiceState.get());
    else
        manager->SwitchState(manager->goingForCustomerStandState.get());
}

void WorkerAIGoingBottleState::Exit(WorkerAIManager* manager) {}

bool WorkerAIGoingBottleState::ThinkOtherWay(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    BottleManager* shelf =
        level ? FirstWhere(level->currentBottleManagers, [](BottleManager* b) { return b->CurrentBottleCount() > 0; }) : nullptr;
    if (!shelf) {
        manager->SwitchState(manager->decisionState.get());
        return false;
    }
    // Reached only on success; a failed search leaves the stored shelf as it was.
    manager->currentbottleManager = shelf;
    WalkTo(manager, shelf->transform()->position());
    return true;
}
