/*
 * Hands a load of bottles to the level's package stand. The stand is looked up once on entry and
 * kept for the whole walk. Without one, the first tick passes the worker, still loaded, to the
 * customer counter state.
 */
#include "workers/WorkerAIGoingPackageService.h"

#include "core/IdleLevelDataManager.h"
#include "customers/PackageServicePrepareStand.h"
#include "workers/WorkerAIDecisionState.h"
#include "workers/WorkerAIGoingCustomerStand.h"
#include "workers/WorkerAIManager.h"
#include "workers/WorkerSteps.h"

using namespace worker_steps;

void WorkerAIGoingPackageService::Enter(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    currentPrepareStand = level ? level->currentPackageServicePrepareStand : nullptr;
    ShowCarrying(manager, true);
    if (currentPrepareStand) WalkTo(manager, DeliverPoint(currentPrepareStand));
}

void WorkerAIGoingPackageService::Tick(WorkerAIManager* manager) {
    if (!currentPrepareStand) {
        manager->SwitchState(manager->goingForCustomerStandState.get());
        return;
    }
    // Waits for landing as well as arrival, because the count is zeroed right after the hand-over
    // and a bottle shown later would no longer be counted.
    if (DistanceTo(manager, DeliverPoint(currentPrepareStand)) > arrivalDistance || !manager->HandsFree()) return;
    currentPrepareStand->BottlesAIin(manager->standartBottles);
    manager->currentBottleCount = 0;
    manager->SwitchState(manager->decisionState.get());
}

void WorkerAIGoingPackageService::Exit(WorkerAIManager* manager) { ShowCarrying(manager, false); }

bool WorkerAIGoingPackageService::ThinkOtherWay(WorkerAIManager* manager) { return false; }
