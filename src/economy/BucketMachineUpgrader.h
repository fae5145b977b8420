// BucketMachineUpgrader: raises a sauce stand's speed and shelf capacity.
// A station upgrader (economy/StationUpgrader.h); its level is saved under
// "BucketMachineUpgrade" unless the scene names another key.
#pragma once
#include <string>

#include "economy/MachineUpgrader.h"

class StandManager;

class BucketMachineUpgrader : public MachineUpgrader<StandManager> {
public:
    BucketMachineUpgrader();
    std::string GetName() override;   // "chipscreator_upgrade__" + build index
};
