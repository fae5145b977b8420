/*
 * Keeps the pad, the hired flag and the upgrader pad in step, whether the hire is new or restored
 * at start.
 */
#include "economy/WorkerUnlocker.h"

#include "platform/prefs/Prefs.h"

void WorkerUnlocker::OnActivate() { SubscribeMoneyChanged(); }

void WorkerUnlocker::OnStart() {
    unlockCostStart = float(changableCost);
    LoadUnlockCosts();
    StartRoutine(GetLastPos());
}

engine::Routine WorkerUnlocker::GetLastPos() {
    co_await engine::Seconds(0.1f);
    if (!engine::Prefs::HasKey(PlayerprefKey)) {
        Show(gameObject());
        Hide(UpgraderPad());
        co_return;
    }
    Hide(gameObject());
    HireWorker();
    Show(UpgraderPad());
}

void WorkerUnlocker::GetActComplete() {
    PlayUnlockSound();
    // The key's presence is what counts: GetLastPos checks HasKey and does not read the value 1.
    engine::Prefs::SetInt(PlayerprefKey, 1);
    HireWorker();
    Show(UpgraderPad());
    Hide(gameObject());
}

void WorkerUnlocker::GetUnlockCost() { SetPrice(float(changableCost)); }
