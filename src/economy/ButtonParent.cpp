#include "economy/ButtonParent.h"

#include "core/EventManager.h"
#include "economy/ButtonBaseClass.h"

void ButtonParent::OnActivate() {
    // The subscriptions are kept for the scene's life; a second activation must not double them.
    if (subscribed) return;
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    for (ButtonBaseClass* button : buttons)
        if (button) button->SubscribeCallBackEvent();
    hub->OnPlayerCollidesHR.Subscribe(this, &ButtonParent::OnPlayerCollidesHR);
    hub->OnPlayerLeavesHR.Subscribe(this, &ButtonParent::OnPlayerLeavesHR);
    hub->OnPlayerCollidesPlayerUpgrade.Subscribe(this, &ButtonParent::OnPlayerCollidesPlayerUpgrade);
    hub->OnPlayerLeavesPlayerUpgrade.Subscribe(this, &ButtonParent::OnPlayerLeavesPlayerUpgrade);
    subscribed = true;
}

void ButtonParent::OnStart() { StartRoutine(StartButtons()); }

engine::Routine ButtonParent::StartButtons() {
    for (ButtonBaseClass* button : buttons)
        if (button) button->SetKey();
    co_await engine::Seconds(0.1f);
    // Every receiver derives its value from the total, so announcing the saved levels again is safe.
    for (ButtonBaseClass* button : buttons) {
        if (!button) continue;
        button->UpgradeEvent();
        button->LoadText();
    }
    if (EventManager* hub = EventManager::Instance()) hub->MoneyChanged();
}

void ButtonParent::OnPlayerCollidesHR() {
    if (hrUI) hrUI->SetActive(true);
}

void ButtonParent::OnPlayerLeavesHR() {
    if (hrUI) hrUI->SetActive(false);
}

void ButtonParent::OnPlayerCollidesPlayerUpgrade() {
    if (playerUpgradeUI) playerUpgradeUI->SetActive(true);
}

void ButtonParent::OnPlayerLeavesPlayerUpgrade() {
    if (playerUpgradeUI) playerUpgradeUI->SetActive(false);
}

void ButtonParent::OnDestroy() {
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    hub->OnPlayerCollidesHR.UnsubscribeAll(this);
    hub->OnPlayerLeavesHR.UnsubscribeAll(this);
    hub->OnPlayerCollidesPlayerUpgrade.UnsubscribeAll(this);
    hub->OnPlayerLeavesPlayerUpgrade.UnsubscribeAll(this);
}
