// PrepareStandUpgrader: shortens the package preparation stand's packing time.
// A station upgrader (economy/StationUpgrader.h); the scene names the key of its saved level.
#pragma once
#include <string>

#include "economy/StationUpgrader.h"

class PackageServicePrepareStand;

class PrepareStandUpgrader : public StationUpgrader {
public:
    PrepareStandUpgrader() : StationUpgrader("", 0.1f) {}
    std::string GetName() override;   // "preparingstand_upgrade__" + build index

    // Fields the scene sets.
    PackageServicePrepareStand* standManager = nullptr;
    static constexpr float speedUpgradeAmount = 0.5f;   // the step size

protected:
    void ApplySteps(int steps) override;
};
