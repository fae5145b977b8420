/*
 * Publishes the player capacity total through the event hub, and turns the UI state on at
 * activation and off at deactivation, so the two calls must stay paired.
 */
#include "economy/OnPlayerCapacity.h"

#include "core/EventManager.h"
#include "platform/prefs/Prefs.h"
#include "tutorial/TutorialManager.h"

void OnPlayerCapacity::UpgradeEvent() {
    if (EventManager* hub = Hub()) hub->OnUpgradeCapacityPlayerBought(amount());
}

void OnPlayerCapacity::Upgrade() { LeaveFreeLevel(anim, bgpanel); }

void OnPlayerCapacity::OnActivate() {
    SetUiState(true);
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(19);
    if (!engine::Prefs::HasKey(firstTimeUpgrade)) engine::Prefs::SetInt(firstTimeUpgrade, 1);
    ShowFreeLevel(anim, bgpanel);
}

void OnPlayerCapacity::OnDeactivate() {
    SetUiState(false);
    // Closing the panel leaves this marker for the drive-through; a value already saved is kept.
    if (!engine::Prefs::HasKey("FirstTimeDriveThru")) engine::Prefs::SetInt("FirstTimeDriveThru", 1);
}

engine::Event<>& OnPlayerCapacity::AdCallBackEvent(EventManager& hub) { return hub.OnPlayerCapacityAdCallBack; }
