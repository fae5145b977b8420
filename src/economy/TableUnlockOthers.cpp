/*
 * Runs the common completion first, then shows a chest of ChestMoneyAmount if isGivingChest is
 * set.
 */
#include "economy/TableUnlockOthers.h"

#include "monetization/MonetizationManager.h"

void TableUnlockOthers::GetActComplete() {
    PayableBaseClass::GetActComplete();
    if (!isGivingChest) return;
    if (MonetizationManager* monetization = MonetizationManager::Instance()) monetization->ShowChest(ChestMoneyAmount);
}
