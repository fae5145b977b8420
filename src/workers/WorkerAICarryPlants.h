// WorkerAICarryPlants: carries potatoes to the first chips creator with room and drops them there;
// waits in place, holding them, while every creator is full. ThinkOtherWay retargets to the first creator
// with room: false when it found one, true when none.
#pragma once
#include "workers/WorkerAIBaseState.h"

class WorkerAICarryPlants : public WorkerAITaskState {
public:
    void Enter(WorkerAIManager* manager) override;
    void Tick(WorkerAIManager* manager) override;
    void Exit(WorkerAIManager* manager) override;
    bool ThinkOtherWay(WorkerAIManager* manager) override;

    static constexpr float arrivalDistance = 2;
    static constexpr float destinationRefresh = 0.3f;   // seconds into the trip the destination is set again

    float timer = 0;   // seconds since the state began
};
