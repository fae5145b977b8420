// MachineUpgrader: a station upgrader whose steps speed up a machine and raise its capacity
// (Station::UpgradeBucketMachine). The station's header is needed only where the constructor is.
#pragma once
#include <string>

#include "economy/StationUpgrader.h"

template <class Station> class MachineUpgrader : public StationUpgrader {
public:
    // Fields the scene sets.
    Station* standManager = nullptr;
    float speedUpgradeAmount = 0;
    int stackAmountUpgradeAmount = 0;

protected:
    explicit MachineUpgrader(std::string savedLevelKey) : StationUpgrader(std::move(savedLevelKey), 0) {}

    void ApplySteps(int steps) override {
        if (standManager) standManager->UpgradeBucketMachine(speedUpgradeAmount * float(steps), steps * stackAmountUpgradeAmount);
    }
};
