/*
 * Sends amount() to the event hub if there is one, and picks its ad callback event.
 */
#include "economy/OnPlayerSpeed.h"

#include "core/EventManager.h"

void OnPlayerSpeed::UpgradeEvent() {
    if (EventManager* hub = Hub()) hub->OnUpgradeSpeedPlayerBought(amount());
}

engine::Event<>& OnPlayerSpeed::AdCallBackEvent(EventManager& hub) { return hub.OnPlayerSpeedAdCallBack; }
