// CustomerStandUpgrader: raises a customer counter's serving speed.
// A station upgrader (economy/StationUpgrader.h); its level is saved under
// "CustomerStandUpgrader" unless the scene names another key.
#pragma once
#include <string>

#include "economy/StationUpgrader.h"

class CustomerManager;

class CustomerStandUpgrader : public StationUpgrader {
public:
    CustomerStandUpgrader() : StationUpgrader("CustomerStandUpgrader", 0) {}
    std::string GetName() override;   // "customerstand_upgrade__" + build index

    // Fields the scene sets.
    CustomerManager* standManager = nullptr;
    float speedUpgradeAmount = 0;

protected:
    void ApplySteps(int steps) override;
};
