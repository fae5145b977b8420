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
    hub->OnMoneyAreaProfitUpgradeCallBack.Subscribe(this, &OnProfitMultiplier::OnUpgradeCallBack);
}

void OnProfitMultiplier::OnDestroy() {
    ButtonBaseClass::OnDestroy();
    if (EventManager* hub = Hub()) hub->OnMoneyAreaProfitUpgradeCallBack.UnsubscribeAll(this);
}

engine::Event<>& OnProfitMultiplier::AdCallBackEvent(EventManager& hub) { return hub.OnMoneyAreaProfitAdUpgradeCallBack; }
