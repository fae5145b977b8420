/*
 * Completes like the general pad, then enables ads and marks the second table unlocked.
 */
#include "economy/TableUnlockerSecond.h"

#include "monetization/InterRemoteConfig.h"

void TableUnlockerSecond::GetActComplete() {
    Unlocker::GetActComplete();
    if (InterRemoteConfig* config = InterRemoteConfig::Instance()) config->EnableAds();
    MarkOnce("SecondTableUnlocked");
}
