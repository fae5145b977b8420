// OnSpeedBought: the workers' walking speed upgrade (1.4 + the total), a worker upgrade
// (economy/WorkerUpgradeButton.h); its panel counts as an open panel while shown.
#pragma once
#include "economy/WorkerUpgradeButton.h"

class OnSpeedBought : public WorkerUpgradeButton {
public:
    void UpgradeEvent() override;

    // Fields the scene sets.
    OnHireWorker* hireWorkerButton = nullptr;

protected:
    OnHireWorker* HireButton() const override { return hireWorkerButton; }
    engine::Event<>& AdCallBackEvent(EventManager& hub) override;
    void OnActivate() override;
    void OnDeactivate() override;
};
