// WorkerAICollectingDirtyBottles: walks to a dirty table, cleans it and takes its two dirty items.
// ThinkOtherWay keeps a still dirty chair or retargets to the first other dirty chair: true when the
// worker has a dirty chair to go to, false when none is left.
#pragma once
#include "workers/WorkerAIBaseState.h"

class WorkerAICollectingDirtyBottles : public WorkerAITaskState {
public:
    void Enter(WorkerAIManager* manager) override;
    void Tick(WorkerAIManager* manager) override;
    void Exit(WorkerAIManager* manager) override;
    bool ThinkOtherWay(WorkerAIManager* manager) override;

    static constexpr float arrivalDistance = 2.5f;   // closer than this
    static constexpr int dirtyItemsPerTable = 2;

    void GetAnotherChair(WorkerAIManager* manager);
    void DirtyBottleIn(WorkerAIManager* manager);

private:
    void GiveUp(WorkerAIManager* manager);   // to the trash with dirt in hand, else to deciding
};
