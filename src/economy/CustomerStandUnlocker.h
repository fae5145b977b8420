// CustomerStandUnlocker: the pad that opens the customer counter once.
#pragma once
#include "economy/PayableBaseClass.h"

class CustomerStandUnlocker : public PayableBaseClass {
public:
    void GetActComplete() override;
    engine::Routine GetLastPos() override;
    void GetUnlockCost() override;

    // Fields the scene sets.
    int Cost = 0;      // full price the bar is measured against
    int process = 0;   // progress percentage

protected:
    void OnActivate() override;   // subscribes MoneyChanged without calling it
    void OnStart() override;
};
