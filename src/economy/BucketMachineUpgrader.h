// BucketMachineUpgrader: raises a sauce stand's speed and shelf capacity.
// A station upgrader (economy/StationUpgrader.h); its level is saved under
// "BucketMachineUpgrade" unless the scene names another key.
#pragma once
#include <string>

#include "economy/StationUpgrader.h"

class StandManager;

class BucketMachineUpgrader : public StationUpgrader {
public:
    BucketMachineUpgrader() : StationUpgrader("BucketMachineUpgrade", 0) {}
    std::string GetName() override;   // "chipscreator_upgrade__" + build index

    // Fields the scene sets.
    StandManager* standManager = nullptr;
    float speedUpgradeAmount = 0;
    int stackAmountUpgradeAmount = 0;

protected:
    void ApplySteps(int steps) override;
};
