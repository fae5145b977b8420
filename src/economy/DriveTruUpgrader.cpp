/*
 * Multiplies the steps by the speed amount and hands the product to the drive-thru, if one is set.
 */
#include "economy/DriveTruUpgrader.h"

#include "customers/DriveTruManager.h"

void DriveTruUpgrader::ApplySteps(int steps) {
    if (standManager) standManager->UpgradeDriveThruSpeed(speedUpgradeAmount * float(steps));
}

std::string DriveTruUpgrader::GetName() { return "drivetru_upgrader_" + std::to_string(BuildIndex()); }
