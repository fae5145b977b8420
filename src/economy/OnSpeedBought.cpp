/*
 * Sends the walking speed total to the event hub, and switches the UI state before handing
 * activation and deactivation on to the base class.
 */
#include "economy/OnSpeedBought.h"

#include "core/EventManager.h"

void OnSpeedBought::UpgradeEvent() {
    if (EventManager* hub = Hub()) hub->OnUpgradeSpeedWorkerBought(amount());
}

void OnSpeedBought::OnActivate() {
    SetUiState(true);
    WorkerUpgradeButton::OnActivate();
}

void OnSpeedBought::OnDeactivate() {
    SetUiState(false);
    WorkerUpgradeButton::OnDeactivate();
}

engine::Event<>& OnSpeedBought::AdCallBackEvent(EventManager& hub) { return hub.OnWorkerSpeedAdCallBack; }
