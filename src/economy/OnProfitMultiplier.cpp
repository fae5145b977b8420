#include "economy/OnProfitMultiplier.h"

#include "core/EventManager.h"

void OnProfitMultiplier::UpgradeEvent() {
    if (EventManager* hub = Hub()) hub->OnProfitsUpgradeBought(amount());
}

void OnProfitMultiplier::OnUpgradeCallBack() { UpgradeEvent(); }

void OnProfitMultiplier::SubscribeCallBackEvent() {
    ButtonBaseClass::SubscribeCallBackEvent();
    EventManager* hub = Hub();
    if (!hub) return;
    hub->OnMoneyAreaProfitUpgradeCallBack.Unsubscribe(this, &OnProfitMultiplier::OnUpgradeCallBack);
    subscriptions.Add(hub->OnMoneyAreaProfitUpgradeCallBack, this, &OnProfitMultiplier::OnUpgradeCallBack);
}

engine::Event<>& OnProfitMultiplier::AdCallBackEvent(EventManager& hub) { return hub.OnMoneyAreaProfitAdUpgradeCallBack; }
