/*
 * Walks to a field and loads its plants, then moves on to the carrying state. The field is checked
 * again on every tick, so the worker turns back midway if it can no longer be harvested.
 */
#include "workers/WorkerGoingPatatos.h"

#include "stations/Plant.h"
#include "stations/PlantCreator.h"
#include "workers/WorkerAICarryPlants.h"
#include "workers/WorkerAIDecisionState.h"
#include "workers/WorkerAIManager.h"
#include "workers/WorkerSteps.h"

using namespace worker_steps;

void WorkerGoingPatatos::Enter(WorkerAIManager* manager) {
    PlantCreator* field = manager->currentPlantCreator;
    if (!field) return BackToDeciding(manager);
    WalkTo(manager, field->transform()->position());
}

void WorkerGoingPatatos::Tick(WorkerAIManager* manager) {
    PlantCreator* field = manager->currentPlantCreator;
    if (!field || !field->isGettible()) {
        manager->SwitchState(manager->decisionState.get());
        return;
    }
    if (DistanceTo(manager, field->transform()->position()) >= arrivalDistance) return;
    GetBottlesIn(manager);
    manager->SwitchState(manager->carryPlantsState.get());
}

void WorkerGoingPatatos::GetBottlesIn(WorkerAIManager* manager) {
    PlantCreator* field = manager->currentPlantCreator;
    if (!field) return;
    // No first free slot is passed, so loading starts at slot 0 and counts on an empty stack. A
    // field of 5 with a capacity of 3 yields 3.
    const int n = TakeCount(field->plantCount, manager);
    // The list is tested as well as the count, because back() on an empty vector is undefined.
    for (int index = 0; index < n && !field->plantList.empty(); ++index) {
        Plant* plant = field->plantList.back();
        field->MinusBottle(plant);
        FlyIntoStack(manager, plant ? plant->gameObject() : nullptr, manager->currentPlants[size_t(index)]->gameObject());
        ++manager->currentBottleCount;
    }
}

void WorkerGoingPatatos::Exit(WorkerAIManager* manager) {}

bool WorkerGoingPatatos::ThinkOtherWay(WorkerAIManager* manager) { return false; }
