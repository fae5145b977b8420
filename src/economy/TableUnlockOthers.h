// TableUnlockOthers: the pad of a further table; it may offer a treasure chest when it completes.
#pragma once
#include "economy/TableUnlocker.h"

class TableUnlockOthers : public TableUnlocker {
public:
    void GetActComplete() override;

    // Fields the scene sets.
    bool isGivingChest = false;
    int ChestMoneyAmount = 0;
};
