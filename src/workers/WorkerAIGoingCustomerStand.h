// WorkerAIGoingCustomerStand: serves the carried bottles at a customer counter. ThinkOtherWay gives up
// when no bottle is carried any more, else retargets to the first counter with room: true when it
// retargeted, false when it gave up or found none.
#pragma once
#include "workers/WorkerAIBaseState.h"

class CustomerManager;

class WorkerAIGoingCustomerStand : public WorkerAITaskState {
public:
    void Enter(WorkerAIManager* manager) override;
    void Tick(WorkerAIManager* manager) override;
    void Exit(WorkerAIManager* manager) override;
    bool ThinkOtherWay(WorkerAIManager* manager) override;

    static constexpr float arrivalDistance = 2.5f;
    static constexpr float destinationRefresh = 0.3f;   // seconds between destination updates

    void SetCustomerStand(WorkerAIManager* manager);
    void GiveBottles(WorkerAIManager* manager);

    CustomerManager* currentTarget = nullptr;   // the counter chosen, or none
    float timer = 0;
};
