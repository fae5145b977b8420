// Unlocker: the general pad. Besides the common completion it may offer a treasure chest, start a
// tutorial step and move the franchise progress bar.
#pragma once
#include "economy/TableUnlocker.h"

class Unlocker : public TableUnlocker {
public:
    void GetActComplete() override;

    // Fields the scene sets.
    bool isGivingChest = false;
    bool isProcessUnlock = false;
    int processAmount = 0;   // progress percentage
    int ChestMoneyAmount = 0;
    bool isTutorialObject = false;
    int TutorialIndex = 0;
};
