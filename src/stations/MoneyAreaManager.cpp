#include "stations/MoneyAreaManager.h"

void MoneyAreaManager::SetMoney(int) {}
