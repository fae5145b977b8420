/*
 * Completes a pad in a fixed order: base completion, then OnOpened, then the progress share.
 */
#include "economy/OneTimePad.h"

#include "platform/routine/Routine.h"

void OneTimePad::OnActivate() { SubscribeMoneyChanged(); }

void OneTimePad::OnStart() {
    LoadUnlockCosts();
    StartRoutine(GetLastPos());
    StartRoutine(LateStart());
    // Measures the bar against the full price, so an earlier partial payment counts again at the
    // next one.
    unlockCostStart = float(changableCost);
}

void OneTimePad::GetActComplete() {
    PayableBaseClass::GetActComplete();
    OnOpened();
    ProcessProgress(ProgressPercent());
}

void OneTimePad::GetUnlockCost() { SetPrice(float(changableCost)); }

engine::Routine OneTimePad::GetLastPos() { co_await engine::Seconds(0.1f); }
