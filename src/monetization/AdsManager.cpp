/*
 * Passes each request to the live MaxManager; when there is none, the request is dropped without a
 * signal.
 */
#include "monetization/AdsManager.h"

#include "monetization/MaxManager.h"

void AdsManager::showRewarded(const std::string& key) {
    if (MaxManager* ads = MaxManager::Instance()) ads->ShowRewarded(key);
}

void AdsManager::showRewarded(const std::string& key, bool IsTicket) {
    if (MaxManager* ads = MaxManager::Instance()) ads->ShowRewarded(key, false);
}
