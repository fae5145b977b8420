// WorkerAIBringPatatos: carries the chips to a sauce stand picked at random and drops them there.
// ThinkOtherWay: false.
#pragma once
#include "workers/WorkerAIBaseState.h"

class StandManager;

class WorkerAIBringPatatos : public WorkerAITaskState {
public:
    void Enter(WorkerAIManager* manager) override;
    void Tick(WorkerAIManager* manager) override;
    void Exit(WorkerAIManager* manager) override;
    bool ThinkOtherWay(WorkerAIManager* manager) override;

    static constexpr float arrivalDistance = 1.5f;

    StandManager* _standmanager = nullptr;   // the stand chosen for this trip
};
