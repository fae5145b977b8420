// PlayerUpgrade: the pad that opens the player upgrade area once.
#pragma once
#include "economy/PayableBaseClass.h"

class PlayerUpgrade : public PayableBaseClass {
public:
    void GetActComplete() override;
    engine::Routine GetLastPos() override;
    void GetUnlockCost() override;

    // Fields the scene sets.
    int process = 0;   // progress percentage

protected:
    void OnActivate() override;   // subscribes MoneyChanged without calling it
    void OnStart() override;
};
