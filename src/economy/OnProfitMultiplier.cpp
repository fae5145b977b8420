/*
 * Sends amount() to the event hub as the profit total, and sends it again unchanged when
 * OnUpgradeCallBack runs, so late listeners can catch up.
 */
#include "economy/OnProfitMultiplier.h"

#include "core/EventManager.h"

void OnProfitMultiplier::UpgradeEvent() {
    if (EventManager* hub = Hub()) hub->OnProfitsUpgradeBought(amount());
}

void OnProfitMultiplier::OnUpgradeCallBack() { UpgradeEvent(); }

engine::Event<>& OnProfitMultiplier::AdCallBackEvent(EventManager& hub) { return hub.OnMoneyAreaProfitAdUpgradeCallBack; }

engine::Event<>* OnProfitMultiplier::UpgradeCallBackEvent(EventManager& hub) { return &hub.OnMoneyAreaProfitUpgradeCallBack; }
