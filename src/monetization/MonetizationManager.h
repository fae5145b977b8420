// MonetizationManager: the rewarded offers of the level (boosters, workers, the treasure chest).
#pragma once
#include "platform/scene/SceneSingleton.h"

class MonetizationManager : public engine::SceneSingleton<MonetizationManager> {
public:
    // Offers a treasure chest holding the given money.
    void ShowChest(int moneyAmount);
    // The first franchise's tutorial has ended: the cycle of world offers starts.
    void GetMonetizationObjectFirstTime();

    int ChestMoneyAmount = 0;
};
