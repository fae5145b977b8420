/*
 * Runs a pad that charges changableCost, loads that price again after the start, and on completion
 * passes its process percentage on to the franchise progress.
 */
#include "economy/HRandUpgrade.h"

#include "platform/routine/Routine.h"

void HRandUpgrade::OnActivate() { SubscribeMoneyChanged(); }

void HRandUpgrade::OnStart() {
    LoadUnlockCosts();
    StartRoutine(GetLastPos());
    StartRoutine(LateStart());
    unlockCostStart = float(changableCost);
}

void HRandUpgrade::GetActComplete() {
    PayableBaseClass::GetActComplete();
    ProcessProgress(process);
}

void HRandUpgrade::GetUnlockCost() { SetPrice(float(changableCost)); }

engine::Routine HRandUpgrade::GetLastPos() { co_await engine::Seconds(0.1f); }
