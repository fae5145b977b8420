/*
 * Takes carried potatoes to a chips creator, with the manager's currentChipsCreator as the shared
 * target. Enter and Tick call ThinkOtherWay to choose that target and ignore its result, going by
 * the field instead. A missing or full target halts the agent, and the walk goes on from a later
 * tick that finds room.
 */
#include "workers/WorkerAICarryPlants.h"

#include "core/IdleLevelDataManager.h"
#include "platform/navigation/NavAgent.h"
#include "platform/time/Time.h"
#include "stations/ChipsCreator.h"
#include "workers/WorkerAIDecisionState.h"
#include "workers/WorkerAIManager.h"
#include "workers/WorkerSteps.h"

using namespace worker_steps;

void WorkerAICarryPlants::Enter(WorkerAIManager* manager) {
    timer = 0;
    ThinkOtherWay(manager);
    ShowCarrying(manager, true);
}

void WorkerAICarryPlants::Tick(WorkerAIManager* manager) {
    ChipsCreator* creator = manager->currentChipsCreator;
    if (!creator || creator->isFilledWPatato()) {
        // Every creator full: stand and hold the potatoes until one has room.
        ThinkOtherWay(manager);
        // The halt also applies in the frame where ThinkOtherWay has just found a new creator; the
        // next tick sees the room there and resumes.
        if (manager->agent) manager->agent->Stop();
        return;
    }
    if (manager->agent) manager->agent->Resume();
    timer += engine::Time::Delta();
    if (timer >= destinationRefresh) WalkTo(manager, creator->transform()->position());
    if (DistanceTo(manager, creator->transform()->position()) > arrivalDistance || !manager->HandsFree()) return;
    if (creator->PlantsIn(manager->currentPlants)) {
        manager->SwitchState(manager->decisionState.get());
        return;
    }
    ThinkOtherWay(manager);   // it filled up: the potatoes it did not take stay in hand
}

void WorkerAICarryPlants::Exit(WorkerAIManager* manager) {
    ShowCarrying(manager, false);
    // Tick may have left the agent stopped, and the halt must not carry over into the next state.
    if (manager->agent) manager->agent->Resume();
}

bool WorkerAICarryPlants::ThinkOtherWay(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    ChipsCreator* creator =
        level ? FirstWhere(level->currentChipsCreators, [](ChipsCreator* c) { return !c->isFilledWPatato(); }) : nullptr;
    // Failure leaves the old target and destination untouched.
    if (!creator) return true;
    manager->currentChipsCreator = creator;
    WalkTo(manager, creator->transform()->position());
    return false;
}
