/*
 * Runs a one-time purchase pad on the shared payment code, with cost as both the starting price
 * and the price set again by GetUnlockCost.
 */
#include "economy/BucketMachineUnlocker.h"

#include "platform/routine/Routine.h"

void BucketMachineUnlocker::OnActivate() { SubscribeMoneyChanged(); }

void BucketMachineUnlocker::OnStart() { StartOneShot(cost); }

void BucketMachineUnlocker::GetActComplete() {
    PayableBaseClass::GetActComplete();
    MarkOnce("FirstTimeBucketMachineGet");
    // Only the pad flagged isFirst reveals the next one.
    if (isFirst) Show(standUnlocker);
    if (process != 0) ProcessProgress(process);
}

void BucketMachineUnlocker::GetUnlockCost() { SetPrice(float(cost)); }

engine::Routine BucketMachineUnlocker::GetLastPos() { co_return; }
