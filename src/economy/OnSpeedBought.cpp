#include "economy/OnSpeedBought.h"

#include "core/EventManager.h"
#include "economy/OnHireWorker.h"

void OnSpeedBought::UpgradeEvent() {
    if (EventManager* hub = Hub()) hub->OnUpgradeSpeedWorkerBought(amount());
}

void OnSpeedBought::SetKey() {
    if (hireWorkerButton) workerBoughtKey = hireWorkerButton->playerPrefKey;
}

void OnSpeedBought::LoadText() {
    ButtonBaseClass::LoadText();
    if (!IsWorkerHired(workerBoughtKey) || isUpgradesMaxed()) DisableButtons();
}

void OnSpeedBought::IsButtonBuyable() {
    if (IsWorkerHired(workerBoughtKey))
        ButtonBaseClass::IsButtonBuyable();
    else
        DisableBuyButton();
}

// A hire re-reads the state rather than trusting the event: the start-up announcement of no workers,
// or a hire at the top level, must leave the buttons as they were.
void OnSpeedBought::OnWorkerBought(float) { RefreshWorkerButtons(workerBoughtKey); }

void OnSpeedBought::OnUpgradeCallBack() { UpgradeEvent(); }

void OnSpeedBought::SubscribeCallBackEvent() {
    ButtonBaseClass::SubscribeCallBackEvent();
    EventManager* hub = Hub();
    if (!hub) return;
    hub->OnWorkerUpgradeCallBack.Unsubscribe(this, &OnSpeedBought::OnUpgradeCallBack);
    hub->OnWorkerUpgradeCallBack.Subscribe(this, &OnSpeedBought::OnUpgradeCallBack);
}

void OnSpeedBought::OnActivate() {
    SetUiState(true);
    RefreshWorkerButtons(workerBoughtKey);
    if (EventManager* hub = Hub()) hub->OnUpgradeEmployeeWorkers.Subscribe(this, &OnSpeedBought::OnWorkerBought);
}

void OnSpeedBought::OnDeactivate() {
    SetUiState(false);
    if (EventManager* hub = Hub()) hub->OnUpgradeEmployeeWorkers.Unsubscribe(this, &OnSpeedBought::OnWorkerBought);
}

void OnSpeedBought::OnDestroy() {
    ButtonBaseClass::OnDestroy();
    if (EventManager* hub = Hub()) {
        hub->OnWorkerUpgradeCallBack.UnsubscribeAll(this);
        hub->OnUpgradeEmployeeWorkers.UnsubscribeAll(this);
    }
}

engine::Event<>& OnSpeedBought::AdCallBackEvent(EventManager& hub) { return hub.OnWorkerSpeedAdCallBack; }
