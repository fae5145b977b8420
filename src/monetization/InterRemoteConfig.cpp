/*
 * A one-way switch: adsEnabled starts false and EnableAds sets it.
 */
#include "monetization/InterRemoteConfig.h"

void InterRemoteConfig::EnableAds() { adsEnabled = true; }
