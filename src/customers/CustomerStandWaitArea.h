// CustomerStandWaitArea: the trigger volume where the player mans a counter.
#pragma once
#include "customers/PlayerSpot.h"

class CustomerManager;

class CustomerStandWaitArea : public PlayerSpot {
public:
    CustomerManager* manager = nullptr;   // set by the scene

protected:
    void PlayerEntered() override;
    void PlayerLeft() override;
};
