#include "monetization/MaxManager.h"

void MaxManager::InitMaxAds() {}
