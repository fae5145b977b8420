/*
 * Runs the common completion, then up to three independent extras, each behind its own flag; a
 * missing manager instance just skips its extra.
 */
#include "economy/Unlocker.h"

#include "monetization/MonetizationManager.h"
#include "tutorial/TutorialManager.h"

void Unlocker::GetActComplete() {
    PayableBaseClass::GetActComplete();
    if (isGivingChest)
        if (MonetizationManager* monetization = MonetizationManager::Instance()) monetization->ShowChest(ChestMoneyAmount);
    if (isTutorialObject)
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(TutorialIndex);
    if (isProcessUnlock) ProcessProgress(processAmount);
}
