// MonetizationManager: the rewarded offers of the level (boosters, workers, the treasure chest).
#pragma once
#include "platform/scene/SceneSingleton.h"

class MonetizationManager : public engine::SceneSingleton<MonetizationManager> {
public:
    // Offers a treasure chest holding the given money.
    void ShowChest(int moneyAmount);

    int ChestMoneyAmount = 0;
};
