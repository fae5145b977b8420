/*
 * Supplies the default save key and a per-build name, such as patato_creator_upgrade__2 for build
 * index 2.
 */
#include "economy/PatatoCreatorUpgrader.h"

#include "stations/ChipsCreator.h"

PatatoCreatorUpgrader::PatatoCreatorUpgrader() : MachineUpgrader("PatatoCreatorUpgrader") {}

std::string PatatoCreatorUpgrader::GetName() { return "patato_creator_upgrade__" + std::to_string(BuildIndex()); }
