// OnHireWorker: hires the level's workers (the first `total` locked ones); its first level may
// be free, with a hint.
#pragma once
#include "economy/ButtonBaseClass.h"

class OnHireWorker : public ButtonBaseClass {
public:
    void UpgradeEvent() override;
    void Upgrade() override;

    static constexpr const char* firstTimeHire = "FirstTimeHireWorker";

    engine::Animator* anim = nullptr;                  // "isFree"
    engine::SceneObject* backgroundPanel = nullptr;    // hint background

protected:
    engine::Event<>& AdCallBackEvent(EventManager& hub) override;
    void OnActivate() override;
    void OnDeactivate() override;
};
