// PatatoCreatorUpgrader: raises the chips creator's speed and capacity.
// A station upgrader (economy/StationUpgrader.h); its level is saved under
// "PatatoCreatorUpgrader" unless the scene names another key.
#pragma once
#include <string>

#include "economy/StationUpgrader.h"

class ChipsCreator;

class PatatoCreatorUpgrader : public StationUpgrader {
public:
    PatatoCreatorUpgrader() : StationUpgrader("PatatoCreatorUpgrader", 0) {}
    std::string GetName() override;   // "patato_creator_upgrade__" + build index

    // Fields the scene sets.
    ChipsCreator* standManager = nullptr;
    float speedUpgradeAmount = 0;
    int stackAmountUpgradeAmount = 0;

protected:
    void ApplySteps(int steps) override;
};
