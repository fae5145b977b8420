// TicketReward: a reward of the row that gives tickets.
#pragma once
#include "monetization/RewardBaseClass.h"

class TicketReward : public RewardBaseClass {
public:
    void GetReward() override;

    int ticketAmount = 0;   // set in the scene

protected:
    void OnStart() override;
};
