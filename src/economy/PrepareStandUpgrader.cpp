/*
 * Turns steps into bucket machine upgrades of 0.5 each: a saved level of 3 passes 1.5.
 */
#include "economy/PrepareStandUpgrader.h"

#include "customers/PackageServicePrepareStand.h"

void PrepareStandUpgrader::ApplySteps(int steps) {
    if (standManager) standManager->UpgradeBucketMachine(float(steps) * speedUpgradeAmount);
}

std::string PrepareStandUpgrader::GetName() { return "preparingstand_upgrade__" + std::to_string(BuildIndex()); }
