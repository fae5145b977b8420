// WorkerAIDecisionState: the idle state. The worker stands still and, every frame, draws one of the
// five chores at random; it takes the chore when that chore has work, else it draws again next frame.
// Among stations of one kind the first in the registry's order wins.
#pragma once
#include "workers/WorkerAIBaseState.h"

class WorkerAIDecisionState : public WorkerAIBaseState {
public:
    static constexpr int choreCount = 5;

    void Enter(WorkerAIManager* manager) override;
    void Tick(WorkerAIManager* manager) override;
    void Exit(WorkerAIManager* manager) override;
    void TriggerEnter(WorkerAIManager* manager, engine::Collider* other) override {}
    void TriggerExit(WorkerAIManager* manager, engine::Collider* other) override {}
    void TriggerStay(WorkerAIManager* manager, engine::Collider* other) override {}
    bool ThinkOtherWay(WorkerAIManager* manager) override { return false; }

    void Decision(WorkerAIManager* manager);
    bool CheckPatatoCreates(WorkerAIManager* manager);   // chips to fetch; takes the chore when there are

private:
    bool CheckPackageService(WorkerAIManager* manager);
    bool CheckBottles(WorkerAIManager* manager);
    bool CheckDirtyTables(WorkerAIManager* manager);
    bool CheckPlants(WorkerAIManager* manager);
    bool AnyCreatorReady() const;   // some chips creator can still take potatoes
};
