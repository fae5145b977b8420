/*
 * Turns upgrade steps into counter speed: 3 steps of 0.2 pass 0.6 to the counter.
 */
#include "economy/CustomerStandUpgrader.h"

#include "customers/CustomerManager.h"

void CustomerStandUpgrader::ApplySteps(int steps) {
    if (standManager) standManager->UpgradeBucketMachine(speedUpgradeAmount * float(steps));
}

std::string CustomerStandUpgrader::GetName() { return "customerstand_upgrade__" + std::to_string(BuildIndex()); }
