/*
 * Publishes the hire total through the event hub, and ties the panel's activation to tutorial 17
 * and the free level display, and its deactivation to tutorial 18.
 */
#include "economy/OnHireWorker.h"

#include "core/EventManager.h"
#include "platform/prefs/Prefs.h"
#include "tutorial/TutorialManager.h"

void OnHireWorker::UpgradeEvent() {
    if (EventManager* hub = Hub()) hub->OnUpgradeEmployeeWorkersBought(amount());
}

void OnHireWorker::Upgrade() { LeaveFreeLevel(anim, backgroundPanel); }

void OnHireWorker::OnActivate() {
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(17);
    // Written only when absent, so a value already saved is kept.
    if (!engine::Prefs::HasKey(firstTimeHire)) engine::Prefs::SetInt(firstTimeHire, 1);
    ShowFreeLevel(anim, backgroundPanel);
}

void OnHireWorker::OnDeactivate() {
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(18);
}

engine::Event<>& OnHireWorker::AdCallBackEvent(EventManager& hub) { return hub.OnWorkerEmployeeAdCallBack; }
