// WorkerAIPackageService: walks to the package preparation stand and takes up to a trip's worth of
// finished packages. ThinkOtherWay gives up to the decision state when the stand holds none: true when it
// gave up.
#pragma once
#include "workers/WorkerAIBaseState.h"

class WorkerAIPackageService : public WorkerAITaskState {
public:
    void Enter(WorkerAIManager* manager) override;
    void Tick(WorkerAIManager* manager) override;
    void Exit(WorkerAIManager* manager) override;
    bool ThinkOtherWay(WorkerAIManager* manager) override;

    static constexpr float arrivalDistance = 2;

    void PackageIn(WorkerAIManager* manager);
};
