#include "economy/WorkerUpgradeButton.h"

#include "core/EventManager.h"
#include "economy/OnHireWorker.h"

void WorkerUpgradeButton::SetKey() {
    if (OnHireWorker* hire = HireButton()) workerBoughtKey = hire->playerPrefKey;
}

void WorkerUpgradeButton::LoadText() {
    ButtonBaseClass::LoadText();
    if (!IsWorkerHired(workerBoughtKey) || isUpgradesMaxed()) DisableButtons();
}

void WorkerUpgradeButton::IsButtonBuyable() {
    if (IsWorkerHired(workerBoughtKey))
        ButtonBaseClass::IsButtonBuyable();
    else
        DisableBuyButton();
}

// A hire re-reads the state rather than trusting the event: the start-up announcement of no workers,
// or a hire at the top level, must leave the buttons as they were.
void WorkerUpgradeButton::OnWorkerBought(float) { RefreshWorkerButtons(workerBoughtKey); }

void WorkerUpgradeButton::OnUpgradeCallBack() { UpgradeEvent(); }

engine::Event<>* WorkerUpgradeButton::UpgradeCallBackEvent(EventManager& hub) { return &hub.OnWorkerUpgradeCallBack; }

void WorkerUpgradeButton::OnActivate() {
    RefreshWorkerButtons(workerBoughtKey);
    if (EventManager* hub = Hub()) whileActive.Add(hub->OnUpgradeEmployeeWorkers, this, &WorkerUpgradeButton::OnWorkerBought);
}

void WorkerUpgradeButton::OnDeactivate() { whileActive.Clear(); }
