/*
 * Adds a tutorial step and the counter's own hiring call to the shared worker pad.
 */
#include "economy/CustomerStandWorkerUnlocker.h"

#include "customers/CustomerManager.h"
#include "tutorial/TutorialManager.h"

void CustomerStandWorkerUnlocker::GetActComplete() {
    // The tutorial call runs before the base completion, and is skipped when no tutorial exists.
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(13);
    WorkerUnlocker::GetActComplete();
}

void CustomerStandWorkerUnlocker::HireWorker() {
    if (customerManager) customerManager->WorkerBought();
}

std::string CustomerStandWorkerUnlocker::GetName() { return "customerstand_worker_" + std::to_string(BuildIndex()); }
