/*
 * Prices the pad from changableCost, lets saved costs load at start, and moves the progress bar by
 * process once the common completion has run.
 */
#include "economy/PlayerUpgrade.h"

#include "platform/routine/Routine.h"

void PlayerUpgrade::OnActivate() { SubscribeMoneyChanged(); }

void PlayerUpgrade::OnStart() {
    LoadUnlockCosts();
    StartRoutine(GetLastPos());
    StartRoutine(LateStart());
    unlockCostStart = float(changableCost);
}

void PlayerUpgrade::GetActComplete() {
    PayableBaseClass::GetActComplete();
    ProcessProgress(process);
}

void PlayerUpgrade::GetUnlockCost() { SetPrice(float(changableCost)); }

engine::Routine PlayerUpgrade::GetLastPos() { co_await engine::Seconds(0.1f); }
