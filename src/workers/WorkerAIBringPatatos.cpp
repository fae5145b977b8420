/*
 * Enter draws a stand and starts the walk, and Tick then measures the distance to the same drop
 * point each frame, hands over the carried chips once the worker is close with free hands, and
 * returns to deciding.
 */
#include "workers/WorkerAIBringPatatos.h"

#include "core/IdleLevelDataManager.h"
#include "stations/StandManager.h"
#include "workers/WorkerAIDecisionState.h"
#include "workers/WorkerAIManager.h"
#include "workers/WorkerSteps.h"

using namespace worker_steps;

namespace {

glm::vec3 DropPoint(const StandManager* stand) { return PointOf(stand->chipsStackPos, stand->transform()); }

}  // namespace

void WorkerAIBringPatatos::Enter(WorkerAIManager* manager) {
    ShowCarrying(manager, true);
    IdleLevelDataManager* level = Level();
    _standmanager = level ? AnyOf(level->currentStandManagers) : nullptr;
    if (_standmanager) WalkTo(manager, DropPoint(_standmanager));
}

void WorkerAIBringPatatos::Tick(WorkerAIManager* manager) {
    // A level without a sauce stand yet: hold the chips until one opens.
    if (!_standmanager) {
        // Enter doubles as the retry: it draws again and, on success, starts the walk, so the
        // arrival test below can run in the same frame.
        Enter(manager);
        if (!_standmanager) return;
    }
    // Exactly 1.5 away counts as arrived.
    if (DistanceTo(manager, DropPoint(_standmanager)) > arrivalDistance || !manager->HandsFree()) return;
    _standmanager->ChipsIn(manager->patatoCases);
    manager->SwitchState(manager->decisionState.get());
}

void WorkerAIBringPatatos::Exit(WorkerAIManager* manager) { ShowCarrying(manager, false); }

bool WorkerAIBringPatatos::ThinkOtherWay(WorkerAIManager* manager) { return false; }
