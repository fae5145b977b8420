#include "monetization/MonetizationManager.h"

void MonetizationManager::GetMonetizationObjectFirstTime() {}
