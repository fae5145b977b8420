#include "economy/CustomerStandWorkerUnlocker.h"

#include "customers/CustomerManager.h"
#include "platform/prefs/Prefs.h"
#include "tutorial/TutorialManager.h"

void CustomerStandWorkerUnlocker::OnActivate() { SubscribeMoneyChanged(); }

void CustomerStandWorkerUnlocker::OnStart() {
    unlockCostStart = float(changableCost);
    LoadUnlockCosts();
    StartRoutine(GetLastPos());
}

engine::Routine CustomerStandWorkerUnlocker::GetLastPos() {
    co_await engine::Seconds(0.1f);
    if (!engine::Prefs::HasKey(PlayerprefKey)) {
        Show(gameObject());
        Hide(customerUpgrader);
        co_return;
    }
    Hide(gameObject());
    if (customerManager) customerManager->WorkerBought();
    Show(customerUpgrader);
}

void CustomerStandWorkerUnlocker::GetActComplete() {
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(13);
    PlayUnlockSound();
    engine::Prefs::SetInt(PlayerprefKey, 1);
    if (customerManager) customerManager->WorkerBought();
    Show(customerUpgrader);
    Hide(gameObject());
}

void CustomerStandWorkerUnlocker::GetUnlockCost() { SetPrice(float(changableCost)); }

std::string CustomerStandWorkerUnlocker::GetName() { return "customerstand_worker_" + std::to_string(BuildIndex()); }
