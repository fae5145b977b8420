// PatatoCreatorUpgrader: raises the chips creator's speed and capacity.
// A station upgrader (economy/StationUpgrader.h); its level is saved under
// "PatatoCreatorUpgrader" unless the scene names another key.
#pragma once
#include <string>

#include "economy/MachineUpgrader.h"

class ChipsCreator;

class PatatoCreatorUpgrader : public MachineUpgrader<ChipsCreator> {
public:
    PatatoCreatorUpgrader();
    std::string GetName() override;   // "patato_creator_upgrade__" + build index
};
