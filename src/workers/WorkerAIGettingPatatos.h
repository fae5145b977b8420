// WorkerAIGettingPatatos: walks to the chosen chips creator and takes up to a trip's worth of chips.
// ThinkOtherWay: whether the creator still has chips.
#pragma once
#include "workers/WorkerAIBaseState.h"

class WorkerAIGettingPatatos : public WorkerAITaskState {
public:
    void Enter(WorkerAIManager* manager) override;
    void Tick(WorkerAIManager* manager) override;
    void Exit(WorkerAIManager* manager) override;
    bool ThinkOtherWay(WorkerAIManager* manager) override;

    static constexpr float arrivalDistance = 2;

    void GetChips(WorkerAIManager* manager);
};
