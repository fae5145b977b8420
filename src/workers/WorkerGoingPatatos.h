// WorkerGoingPatatos: walks to the chosen potato field and harvests up to a trip's worth of potatoes.
// ThinkOtherWay: false.
#pragma once
#include "workers/WorkerAIBaseState.h"

class WorkerGoingPatatos : public WorkerAITaskState {
public:
    void Enter(WorkerAIManager* manager) override;
    void Tick(WorkerAIManager* manager) override;
    void Exit(WorkerAIManager* manager) override;
    bool ThinkOtherWay(WorkerAIManager* manager) override;

    static constexpr float arrivalDistance = 1.5f;   // closer than this

    void GetBottlesIn(WorkerAIManager* manager);
};
