#include "monetization/MonetizationManager.h"

void MonetizationManager::ShowChest(int moneyAmount) { ChestMoneyAmount = moneyAmount; }

void MonetizationManager::GetMonetizationObjectFirstTime() {}
