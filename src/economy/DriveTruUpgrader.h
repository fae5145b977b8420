// DriveTruUpgrader: raises the drive-thru's serving speed.
// A station upgrader (economy/StationUpgrader.h); the scene names the key of its saved level.
#pragma once
#include <string>

#include "economy/StationUpgrader.h"

class DriveTruManager;

class DriveTruUpgrader : public StationUpgrader {
public:
    DriveTruUpgrader() : StationUpgrader("", 0) {}
    std::string GetName() override;   // "drivetru_upgrader_" + build index

    // Fields the scene sets.
    DriveTruManager* standManager = nullptr;
    float speedUpgradeAmount = 0;

protected:
    void ApplySteps(int steps) override;
};
