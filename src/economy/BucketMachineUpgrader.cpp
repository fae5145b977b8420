/*
 * Supplies only the save key and the reporting name; MachineUpgrader does the upgrading.
 */
#include "economy/BucketMachineUpgrader.h"

#include "stations/StandManager.h"

BucketMachineUpgrader::BucketMachineUpgrader() : MachineUpgrader("BucketMachineUpgrade") {}

std::string BucketMachineUpgrader::GetName() { return "chipscreator_upgrade__" + std::to_string(BuildIndex()); }
