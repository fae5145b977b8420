#include "economy/BucketMachineUpgrader.h"

#include "stations/StandManager.h"

void BucketMachineUpgrader::ApplySteps(int steps) {
    if (standManager) standManager->UpgradeBucketMachine(speedUpgradeAmount * float(steps), steps * stackAmountUpgradeAmount);
}

std::string BucketMachineUpgrader::GetName() { return "chipscreator_upgrade__" + std::to_string(BuildIndex()); }
