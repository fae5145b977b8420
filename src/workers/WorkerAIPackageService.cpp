/*
 * Fetches finished packages and passes the worker on to delivering them. The stand is read anew
 * from the manager at each step. On arrival the worker either gives up because the stand is empty,
 * or takes packages from the end of its list, flying each one to the next free slot of its own
 * stack.
 */
#include "workers/WorkerAIPackageService.h"

#include "customers/Package.h"
#include "customers/PackageServicePrepareStand.h"
#include "platform/tween/Tween.h"
#include "workers/WorkerAIDecisionState.h"
#include "workers/WorkerAIDeliviringPackages.h"
#include "workers/WorkerAIManager.h"
#include "workers/WorkerSteps.h"

using namespace worker_steps;

void WorkerAIPackageService::Enter(WorkerAIManager* manager) {
    PackageServicePrepareStand* stand = manager->currentPackageServicePrepareStand;
    if (!stand) return BackToDeciding(manager);
    WalkTo(manager, DeliverPoint(stand));
}

void WorkerAIPackageService::Tick(WorkerAIManager* manager) {
    PackageServicePrepareStand* stand = manager->currentPackageServicePrepareStand;
    if (!stand || DistanceTo(manager, DeliverPoint(stand)) > arrivalDistance) return;
    // True means ThinkOtherWay has already switched to deciding, so nothing may be taken after it.
    if (!ThinkOtherWay(manager)) PackageIn(manager);
}

void WorkerAIPackageService::PackageIn(WorkerAIManager* manager) {
    PackageServicePrepareStand* stand = manager->currentPackageServicePrepareStand;
    // Counts room from the packages already held: with 18 carried, at most 2 of the 20 slots are
    // left.
    const int n = TakeCount(stand->PackageCount(), manager, manager->currentPackageCount);
    for (int i = 0; i < n; ++i) {
        Package* package = stand->packageList.back();
        stand->PopTopPackage();
        // The counter doubles as the index of the first hidden slot, so it is raised only after
        // the slot has been used.
        engine::SceneObject* carried = manager->preparedPackages[size_t(manager->currentPackageCount)]->gameObject();
        if (package) {
            engine::Transform* box = package->transform();
            engine::Tweens::Jump(box, carried->transform()->position(), jumpHeight, jumpCount, jumpTime).OnComplete([package] {
                package->gameObject()->SetActive(false);
                package->ReleaseChildBottles();
            });
            engine::Tweens::LocalRotate(box, glm::vec3(0), jumpTime);
        }
        // Shows the carried package when the jump ends, as the flying one hides. This sits outside
        // the null check, so the shown items match the counter even for an empty list entry.
        manager->LateEnableObject(carried, jumpTime);
        ++manager->currentPackageCount;
    }
    manager->SwitchState(manager->deliveringPackagesState.get());
}

void WorkerAIPackageService::Exit(WorkerAIManager* manager) {}

bool WorkerAIPackageService::ThinkOtherWay(WorkerAIManager* manager) {
    PackageServicePrepareStand* stand = manager->currentPackageServicePrepareStand;
    if (stand && stand->PackageCount() > 0) return false;
    manager->SwitchState(manager->decisionState.get());
    return true;
}
