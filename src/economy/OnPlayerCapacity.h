// OnPlayerCapacity: the player capacity upgrade (6 + the total's whole part); its
// first level may be free, with a hint, and its panel counts as an open panel while shown.
#pragma once
#include "economy/ButtonBaseClass.h"

class OnPlayerCapacity : public ButtonBaseClass {
public:
    void UpgradeEvent() override;
    void Upgrade() override;

    static constexpr const char* firstTimeUpgrade = "FirstTimeUpgradePlayer";

    engine::Animator* anim = nullptr;          // "isFree"; optional
    engine::SceneObject* bgpanel = nullptr;    // hint background; optional

protected:
    engine::Event<>& AdCallBackEvent(EventManager& hub) override;
    void OnActivate() override;
    void OnDeactivate() override;
};
