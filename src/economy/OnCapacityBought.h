// OnCapacityBought: the workers' carrying capacity upgrade (2 + the total's whole part).
// Usable only once a worker is hired (the hire button's saved level exists); a newly started worker
// asks for the total again.
#pragma once
#include <string>

#include "economy/ButtonBaseClass.h"

class OnHireWorker;

class OnCapacityBought : public ButtonBaseClass {
public:
    void UpgradeEvent() override;
    void IsButtonBuyable() override;
    void LoadText() override;
    void OnUpgradeCallBack() override;
    void SubscribeCallBackEvent() override;
    void SetKey() override;
    void OnWorkerBought(float f);

    // Fields the scene sets.
    std::string workerBoughtKey;                  // copied from the hire button
    OnHireWorker* onhireworkerbutton = nullptr;

protected:
    engine::Event<>& AdCallBackEvent(EventManager& hub) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
};
