#include "economy/PrepareStandUnlocker.h"

#include "platform/routine/Routine.h"

void PrepareStandUnlocker::OnActivate() { SubscribeMoneyChanged(); }

void PrepareStandUnlocker::OnStart() {
    LoadUnlockCosts();
    StartRoutine(GetLastPos());
    StartRoutine(LateStart());
    unlockCostStart = float(changableCost);
}

void PrepareStandUnlocker::GetActComplete() {
    PayableBaseClass::GetActComplete();
    MarkOnce("PackageServiceTutorial");
    ProcessProgress(process);
}

void PrepareStandUnlocker::GetUnlockCost() { SetPrice(float(changableCost)); }

engine::Routine PrepareStandUnlocker::GetLastPos() { co_await engine::Seconds(0.1f); }
