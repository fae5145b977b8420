// DriveTruUnlocker: the pad that opens the drive-thru once.
#pragma once
#include "economy/PayableBaseClass.h"

class DriveTruUnlocker : public PayableBaseClass {
public:
    void GetActComplete() override;
    engine::Routine GetLastPos() override;
    void GetUnlockCost() override;

    // Fields the scene sets.
    int Process = 0;   // progress percentage

protected:
    void OnActivate() override;   // subscribes MoneyChanged without calling it
    void OnStart() override;
};
