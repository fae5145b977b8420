// OnCapacityBought: the workers' carrying capacity upgrade (2 + the total's whole part), a worker
// upgrade (economy/WorkerUpgradeButton.h).
#pragma once
#include "economy/WorkerUpgradeButton.h"

class OnCapacityBought : public WorkerUpgradeButton {
public:
    void UpgradeEvent() override;

    // Fields the scene sets.
    OnHireWorker* onhireworkerbutton = nullptr;

protected:
    OnHireWorker* HireButton() const override { return onhireworkerbutton; }
    engine::Event<>& AdCallBackEvent(EventManager& hub) override;
};
