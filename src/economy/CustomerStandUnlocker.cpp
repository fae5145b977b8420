/*
 * Runs a one-time purchase pad priced by Cost on the shared payment code, and on completion passes
 * its share to the progress bar.
 */
#include "economy/CustomerStandUnlocker.h"

#include "platform/routine/Routine.h"

void CustomerStandUnlocker::OnActivate() { SubscribeMoneyChanged(); }

void CustomerStandUnlocker::OnStart() { StartOneShot(Cost); }

void CustomerStandUnlocker::GetActComplete() {
    PayableBaseClass::GetActComplete();
    MarkOnce("CustomerStandUnlock");
    ProcessProgress(process);
}

void CustomerStandUnlocker::GetUnlockCost() { SetPrice(float(Cost)); }

engine::Routine CustomerStandUnlocker::GetLastPos() { co_return; }
