/*
 * Wires the two upgrade panels to the hub and brings their buttons up in two passes. Activation
 * subscribes the buttons and the area events; the start routine then sets the keys, waits, and
 * announces and draws the levels. The panels only follow the enter and leave events of their
 * areas.
 */
#include "economy/ButtonParent.h"

#include "core/EventManager.h"
#include "economy/ButtonBaseClass.h"

void ButtonParent::OnActivate() {
    // The subscriptions are kept for the scene's life; a second activation must not double them.
    if (!subscriptions.empty()) return;
    EventManager* hub = EventManager::Instance();
    // Nothing has been subscribed at this point, so a later activation can try again.
    if (!hub) return;
    for (ButtonBaseClass* button : buttons)
        if (button) button->SubscribeCallBackEvent();
    subscriptions.Add(hub->OnPlayerCollidesHR, this, &ButtonParent::OnPlayerCollidesHR);
    subscriptions.Add(hub->OnPlayerLeavesHR, this, &ButtonParent::OnPlayerLeavesHR);
    subscriptions.Add(hub->OnPlayerCollidesPlayerUpgrade, this, &ButtonParent::OnPlayerCollidesPlayerUpgrade);
    subscriptions.Add(hub->OnPlayerLeavesPlayerUpgrade, this, &ButtonParent::OnPlayerLeavesPlayerUpgrade);
}

void ButtonParent::OnStart() { StartRoutine(StartButtons()); }

engine::Routine ButtonParent::StartButtons() {
    // Keys come first because level() reads the prefs through them; with the wrong key a button
    // would announce and show another level.
    for (ButtonBaseClass* button : buttons)
        if (button) button->SetKey();
    co_await engine::Seconds(0.1f);
    // Every receiver derives its value from the total, so announcing the saved levels again is safe.
    for (ButtonBaseClass* button : buttons) {
        if (!button) continue;
        button->UpgradeEvent();
        button->LoadText();
    }
    // One signal after the loop makes the subscribed buttons check their prices against the
    // wallet.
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

void ButtonParent::OnDestroy() { subscriptions.Clear(); }
