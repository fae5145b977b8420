// WorkerAIDeliviringPackages: carries the packages to the drive-thru and hands them over from the top
// of the stack down. ThinkOtherWay: false.
#pragma once
#include "workers/WorkerAIBaseState.h"

class WorkerAIDeliviringPackages : public WorkerAITaskState {
public:
    void Enter(WorkerAIManager* manager) override;
    void Tick(WorkerAIManager* manager) override;
    void Exit(WorkerAIManager* manager) override;
    bool ThinkOtherWay(WorkerAIManager* manager) override;

    static constexpr float arrivalDistance = 2;

    void DeliverPackages(WorkerAIManager* manager);
};
