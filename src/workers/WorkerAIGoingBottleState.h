// WorkerAIGoingBottleState: walks to a bottle shelf with bottles and takes up to a trip's worth, then
// heads for the package stand or a counter. ThinkOtherWay retargets to the first shelf with bottles: true
// when it found one, false when it gave up to the decision state.
#pragma once
#include "workers/WorkerAIBaseState.h"

class WorkerAIGoingBottleState : public WorkerAITaskState {
public:
    void Enter(WorkerAIManager* manager) override;
    void Tick(WorkerAIManager* manager) override;
    void Exit(WorkerAIManager* manager) override;
    bool ThinkOtherWay(WorkerAIManager* manager) override;

    static constexpr float arrivalDistance = 2.3f;

    void BottlesIn(WorkerAIManager* manager);
    void CheckRandomState(WorkerAIManager* manager);
};
