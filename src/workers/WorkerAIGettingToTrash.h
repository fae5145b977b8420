// WorkerAIGettingToTrash: carries the dirty items to the trash can and throws them away.
// ThinkOtherWay: false.
#pragma once
#include "workers/WorkerAIBaseState.h"

class WorkerAIGettingToTrash : public WorkerAITaskState {
public:
    void Enter(WorkerAIManager* manager) override;
    void Tick(WorkerAIManager* manager) override;
    void Exit(WorkerAIManager* manager) override;
    bool ThinkOtherWay(WorkerAIManager* manager) override;

    static constexpr float arrivalDistance = 2.5f;   // closer than this

    void EmptyHand(WorkerAIManager* manager);
};
