// WorkerAIGoingPackageService: brings the carried bottles to the package preparation stand.
// ThinkOtherWay: false.
#pragma once
#include "workers/WorkerAIBaseState.h"

class PackageServicePrepareStand;

class WorkerAIGoingPackageService : public WorkerAITaskState {
public:
    void Enter(WorkerAIManager* manager) override;
    void Tick(WorkerAIManager* manager) override;
    void Exit(WorkerAIManager* manager) override;
    bool ThinkOtherWay(WorkerAIManager* manager) override;

    static constexpr float arrivalDistance = 2;

    PackageServicePrepareStand* currentPrepareStand = nullptr;
};
