/*
 * Runs a one-time purchase pad on the shared payment code, and reports its progress share once
 * paid.
 */
#include "economy/DriveTruUnlocker.h"

#include "platform/routine/Routine.h"

void DriveTruUnlocker::OnActivate() { SubscribeMoneyChanged(); }

void DriveTruUnlocker::OnStart() {
    LoadUnlockCosts();
    StartRoutine(GetLastPos());
    StartRoutine(LateStart());
    // Read after LoadUnlockCosts, so it records what changableCost holds by then.
    unlockCostStart = float(changableCost);
}

void DriveTruUnlocker::GetActComplete() {
    PayableBaseClass::GetActComplete();
    ProcessProgress(Process);
}

void DriveTruUnlocker::GetUnlockCost() { SetPrice(float(changableCost)); }

engine::Routine DriveTruUnlocker::GetLastPos() { co_await engine::Seconds(0.1f); }
