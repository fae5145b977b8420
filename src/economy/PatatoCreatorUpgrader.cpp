#include "economy/PatatoCreatorUpgrader.h"

#include "stations/ChipsCreator.h"

void PatatoCreatorUpgrader::ApplySteps(int steps) {
    if (standManager) standManager->UpgradeBucketMachine(speedUpgradeAmount * float(steps), steps * stackAmountUpgradeAmount);
}

std::string PatatoCreatorUpgrader::GetName() { return "patato_creator_upgrade__" + std::to_string(BuildIndex()); }
