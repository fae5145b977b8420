/*
 * Mans the counter while the player stands in the volume, and starts the leaving tutorial step
 * only after the counter has been told.
 */
#include "customers/CustomerStandWaitArea.h"

#include "customers/CustomerManager.h"
#include "tutorial/TutorialManager.h"

namespace {
constexpr int leftWaitAreaStep = 12;
}

void CustomerStandWaitArea::PlayerEntered() {
    if (manager) manager->PlayerIn();
}

void CustomerStandWaitArea::PlayerLeft() {
    if (!manager) return;
    manager->PlayerOut();
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(leftWaitAreaStep);
}
