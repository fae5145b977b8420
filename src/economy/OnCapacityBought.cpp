/*
 * Sends amount() to the event hub if there is one, and picks its ad callback event.
 */
#include "economy/OnCapacityBought.h"

#include "core/EventManager.h"

void OnCapacityBought::UpgradeEvent() {
    if (EventManager* hub = Hub()) hub->OnUpgradeCapacityWorkersBought(amount());
}

engine::Event<>& OnCapacityBought::AdCallBackEvent(EventManager& hub) { return hub.OnWorkerCapacityAdCallBack; }
