// MoneyReward: a reward of the row that pays money into the wallet.
#pragma once
#include "monetization/RewardBaseClass.h"

class MoneyReward : public RewardBaseClass {
public:
    void GetReward() override;

    int rewardAmount = 0;   // set in the scene

protected:
    void OnStart() override;
};
