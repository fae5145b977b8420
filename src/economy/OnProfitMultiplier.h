// OnProfitMultiplier: the money areas' profit upgrade (multiplier 1 + the total). A money area
// that starts later asks for the total again.
#pragma once
#include "economy/ButtonBaseClass.h"

class OnProfitMultiplier : public ButtonBaseClass {
public:
    void UpgradeEvent() override;
    void OnUpgradeCallBack() override;

protected:
    engine::Event<>& AdCallBackEvent(EventManager& hub) override;
    engine::Event<>* UpgradeCallBackEvent(EventManager& hub) override;
};
