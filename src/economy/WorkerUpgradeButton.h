// WorkerUpgradeButton: what the workers' capacity and speed upgrades share. Usable only once a
// worker is hired (the hire button's saved level exists); a hire re-reads the buttons, and a newly
// started worker asks for the total again. Each upgrade says which hub event it raises.
#pragma once
#include <string>

#include "economy/ButtonBaseClass.h"

class OnHireWorker;

class WorkerUpgradeButton : public ButtonBaseClass {
public:
    void IsButtonBuyable() override;
    void LoadText() override;
    void OnUpgradeCallBack() override;
    void SetKey() override;
    void OnWorkerBought(float f);

    std::string workerBoughtKey;   // copied from the hire button

protected:
    virtual OnHireWorker* HireButton() const = 0;
    engine::Event<>* UpgradeCallBackEvent(EventManager& hub) override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    engine::Subscriptions whileActive;   // hires, heard while the panel is shown
};
