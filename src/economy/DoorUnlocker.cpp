/*
 * Adds a first-door mark to the base payment completion.
 */
#include "economy/DoorUnlocker.h"

void DoorUnlocker::GetActComplete() {
    PayableBaseClass::GetActComplete();
    MarkOnce("FirstTimeDoorUnlocked");
}
