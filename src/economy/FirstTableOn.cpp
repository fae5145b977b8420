/*
 * Hides unlockPlatform when its object activates, unless the pointer is null.
 */
#include "economy/FirstTableOn.h"

void FirstTableOn::OnActivate() {
    if (unlockPlatform) unlockPlatform->SetActive(false);
}
