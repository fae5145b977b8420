// OnPlayerSpeed: the player speed upgrade (speed 6 + the total).
#pragma once
#include "economy/ButtonBaseClass.h"

class OnPlayerSpeed : public ButtonBaseClass {
public:
    void UpgradeEvent() override;

protected:
    engine::Event<>& AdCallBackEvent(EventManager& hub) override;
};
