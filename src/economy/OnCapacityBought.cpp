#include "economy/OnCapacityBought.h"

#include "core/EventManager.h"
#include "economy/OnHireWorker.h"

void OnCapacityBought::UpgradeEvent() {
    if (EventManager* hub = Hub()) hub->OnUpgradeCapacityWorkersBought(amount());
}

void OnCapacityBought::SetKey() {
    if (onhireworkerbutton) workerBoughtKey = onhireworkerbutton->playerPrefKey;
}

void OnCapacityBought::LoadText() {
    ButtonBaseClass::LoadText();
    if (!IsWorkerHired(workerBoughtKey) || isUpgradesMaxed()) DisableButtons();
}

void OnCapacityBought::IsButtonBuyable() {
    if (IsWorkerHired(workerBoughtKey))
        ButtonBaseClass::IsButtonBuyable();
    else
        DisableBuyButton();
}

// A hire re-reads the state rather than trusting the event: the start-up announcement of no workers,
// or a hire at the top level, must leave the buttons as they were.
void OnCapacityBought::OnWorkerBought(float) { RefreshWorkerButtons(workerBoughtKey); }

void OnCapacityBought::OnUpgradeCallBack() { UpgradeEvent(); }

void OnCapacityBought::SubscribeCallBackEvent() {
    ButtonBaseClass::SubscribeCallBackEvent();
    EventManager* hub = Hub();
    if (!hub) return;
    hub->OnWorkerUpgradeCallBack.Unsubscribe(this, &OnCapacityBought::OnUpgradeCallBack);
    hub->OnWorkerUpgradeCallBack.Subscribe(this, &OnCapacityBought::OnUpgradeCallBack);
}

void OnCapacityBought::OnActivate() {
    RefreshWorkerButtons(workerBoughtKey);
    if (EventManager* hub = Hub()) hub->OnUpgradeEmployeeWorkers.Subscribe(this, &OnCapacityBought::OnWorkerBought);
}

void OnCapacityBought::OnDeactivate() {
    if (EventManager* hub = Hub()) hub->OnUpgradeEmployeeWorkers.Unsubscribe(this, &OnCapacityBought::OnWorkerBought);
}

void OnCapacityBought::OnDestroy() {
    ButtonBaseClass::OnDestroy();
    if (EventManager* hub = Hub()) {
        hub->OnWorkerUpgradeCallBack.UnsubscribeAll(this);
        hub->OnUpgradeEmployeeWorkers.UnsubscribeAll(this);
    }
}

engine::Event<>& OnCapacityBought::AdCallBackEvent(EventManager& hub) { return hub.OnWorkerCapacityAdCallBack; }
