// WorkerAIBaseState: one state of a worker's state machine. The worker holds one current state and
// hands it every frame and every trigger contact; a state moves the worker on with
// WorkerAIManager::SwitchState. Each worker owns its own state objects, so a state's fields belong
// to one worker. Workers notice arrival by distance, so no state reacts to trigger contacts.
#pragma once
#include "core/CarrierState.h"

class WorkerAIManager;

class WorkerAIBaseState : public CarrierState<WorkerAIManager> {
public:
    // The fallback when the state's target can no longer serve; what the result means is the state's own.
    virtual bool ThinkOtherWay(WorkerAIManager* manager) = 0;
};

// The task states ignore trigger contacts; they derive from this to say so once.
class WorkerAITaskState : public WorkerAIBaseState {
public:
    void TriggerEnter(WorkerAIManager*, engine::Collider*) override {}
    void TriggerExit(WorkerAIManager*, engine::Collider*) override {}
    void TriggerStay(WorkerAIManager*, engine::Collider*) override {}
};
