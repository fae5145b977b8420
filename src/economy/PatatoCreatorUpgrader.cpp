#include "economy/PatatoCreatorUpgrader.h"

#include "stations/ChipsCreator.h"

void PatatoCreatorUpgrader::OnActivate() {
    SubscribeMoneyChanged();
    JoinUpgraders();
}

void PatatoCreatorUpgrader::OnDeactivate() {
    UnsubscribeMoneyChanged();
    LeaveUpgraders();
}

void PatatoCreatorUpgrader::OnStart() { StartRoutine(GetLastPos()); }

engine::Routine PatatoCreatorUpgrader::GetLastPos() {
    co_await engine::EndOfFrame();
    level = LoadUpgraderLevel(PlayerprefKey);
    ShowUpgraderStep(level, costs);
    // Stations keep no upgrade of their own: every start rebuilds it from the level.
    if (standManager) standManager->UpgradeBucketMachine(speedUpgradeAmount * float(level), level * stackAmountUpgradeAmount);
}

void PatatoCreatorUpgrader::GetActComplete() {
    level = SaveNextLevel(PlayerprefKey, level);
    GetUnlockCost();
    if (standManager) standManager->UpgradeBucketMachine(speedUpgradeAmount, stackAmountUpgradeAmount);
    EndUpgraderStep(level);
}

void PatatoCreatorUpgrader::GetUnlockCost() { SetStepPrice(level, costs); }

std::string PatatoCreatorUpgrader::GetName() { return "patato_creator_upgrade__" + std::to_string(BuildIndex()); }
