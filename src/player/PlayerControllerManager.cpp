#include "player/PlayerControllerManager.h"

void PlayerControllerManager::MoneyCollected(int) {}
