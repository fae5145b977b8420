/*
 * Brings the prepared packages to the drive-thru that Enter looks up in the level. Tick waits
 * until the worker is in reach with free hands, then has DeliverPackages pass on the active
 * packages, deactivate the stack and zero the package count. After that the worker returns to
 * deciding.
 */
#include "workers/WorkerAIDeliviringPackages.h"

#include "core/IdleLevelDataManager.h"
#include "customers/DriveTruManager.h"
#include "customers/Package.h"
#include "workers/WorkerAIDecisionState.h"
#include "workers/WorkerAIManager.h"
#include "workers/WorkerSteps.h"

using namespace worker_steps;

void WorkerAIDeliviringPackages::Enter(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    manager->currentDriveTruManager = level ? level->currentDriveTruManager : nullptr;
    ShowCarrying(manager, true);
    if (manager->currentDriveTruManager) WalkTo(manager, manager->currentDriveTruManager->transform()->position());
}

void WorkerAIDeliviringPackages::Tick(WorkerAIManager* manager) {
    // No drive-thru yet: hold the packages until one opens.
    if (!manager->currentDriveTruManager) {
        // Running Enter again repeats the lookup and starts the walk as soon as a drive-thru is
        // there.
        Enter(manager);
        if (!manager->currentDriveTruManager) return;
    }
    if (DistanceTo(manager, manager->currentDriveTruManager->transform()->position()) > arrivalDistance || !manager->HandsFree()) return;
    DeliverPackages(manager);
    manager->currentBottleCount = 0;
    manager->SwitchState(manager->decisionState.get());
}

// From the top of the carried stack down; the stack is empty afterwards.
void WorkerAIDeliviringPackages::DeliverPackages(WorkerAIManager* manager) {
    DriveTruManager* driveThru = manager->currentDriveTruManager;
    if (!driveThru) return;
    const std::vector<Package*>& carried = manager->preparedPackages;
    // The i-- > 0 form lets an unsigned index reach 0 without wrapping: three slots are visited as
    // 2, 1, 0. Null and inactive slots are passed over.
    for (size_t i = carried.size(); i-- > 0;)
        if (carried[i] && carried[i]->gameObject()->activeSelf()) driveThru->PackagesIn(carried[i]);
    // The slots stay in the vector and are only deactivated, which is what the loop above reads as
    // not carried.
    for (Package* package : carried)
        if (package) package->gameObject()->SetActive(false);
    manager->currentPackageCount = 0;
}

void WorkerAIDeliviringPackages::Exit(WorkerAIManager* manager) { ShowCarrying(manager, false); }

bool WorkerAIDeliviringPackages::ThinkOtherWay(WorkerAIManager* manager) { return false; }
