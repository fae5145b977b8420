// PrepareStandUnlocker: the pad that opens the package preparation stand once.
#pragma once
#include "economy/PayableBaseClass.h"

class PrepareStandUnlocker : public PayableBaseClass {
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
