/*
 * Fetches chips from the creator stored in the manager, walking there and then moving them one by
 * one into the worker's stack. Tick asks each frame whether that creator still has chips and
 * searches for no other. A take leads on to the bring state, and running out on the way leads back
 * to deciding.
 */
#include "workers/WorkerAIGettingPatatos.h"

#include "stations/Chips.h"
#include "stations/ChipsCreator.h"
#include "workers/WorkerAIBringPatatos.h"
#include "workers/WorkerAIDecisionState.h"
#include "workers/WorkerAIManager.h"
#include "workers/WorkerSteps.h"

using namespace worker_steps;

void WorkerAIGettingPatatos::Enter(WorkerAIManager* manager) {
    ChipsCreator* creator = manager->currentChipsCreator;
    if (!creator) return BackToDeciding(manager);
    WalkTo(manager, creator->transform()->position());
}

void WorkerAIGettingPatatos::Tick(WorkerAIManager* manager) {
    ChipsCreator* creator = manager->currentChipsCreator;
    if (!ThinkOtherWay(manager)) manager->SwitchState(manager->decisionState.get());
    // Giving up does not end the frame: a worker already at the creator still takes what is left.
    if (!creator || DistanceTo(manager, creator->transform()->position()) > arrivalDistance) return;
    GetChips(manager);
    manager->SwitchState(manager->bringPatatos.get());
}

void WorkerAIGettingPatatos::GetChips(WorkerAIManager* manager) {
    ChipsCreator* creator = manager->currentChipsCreator;
    if (!creator) return;
    const int n = TakeCount(creator->CurrentPatatoCounts(), manager);
    // Slots fill from index 0 while chips leave from the end of the list. The empty test guards
    // back(), which is undefined on an empty container, should the count and the list disagree.
    for (int index = 0; index < n && !creator->chips.empty(); ++index) {
        // Read before MinusBottle, which may change the list.
        Chips* chip = creator->chips.back();
        creator->MinusBottle();
        FlyIntoStack(manager, chip ? chip->gameObject() : nullptr, manager->patatoCases[size_t(index)]->gameObject());
    }
}

void WorkerAIGettingPatatos::Exit(WorkerAIManager* manager) {}

bool WorkerAIGettingPatatos::ThinkOtherWay(WorkerAIManager* manager) {
    return manager->currentChipsCreator && manager->currentChipsCreator->isGettible();
}
