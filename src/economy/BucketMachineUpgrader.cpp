#include "economy/BucketMachineUpgrader.h"

#include "stations/StandManager.h"

void BucketMachineUpgrader::OnActivate() {
    SubscribeMoneyChanged();
    JoinUpgraders();
}

void BucketMachineUpgrader::OnDeactivate() {
    UnsubscribeMoneyChanged();
    LeaveUpgraders();
}

void BucketMachineUpgrader::OnStart() { StartRoutine(GetLastPos()); }

engine::Routine BucketMachineUpgrader::GetLastPos() {
    co_await engine::EndOfFrame();
    level = LoadUpgraderLevel(PlayerprefKey);
    ShowUpgraderStep(level, costs);
    // Stations keep no upgrade of their own: every start rebuilds it from the level.
    if (standManager) standManager->UpgradeBucketMachine(speedUpgradeAmount * float(level), level * stackAmountUpgradeAmount);
}

void BucketMachineUpgrader::GetActComplete() {
    level = SaveNextLevel(PlayerprefKey, level);
    GetUnlockCost();
    if (standManager) standManager->UpgradeBucketMachine(speedUpgradeAmount, stackAmountUpgradeAmount);
    EndUpgraderStep(level);
}

void BucketMachineUpgrader::GetUnlockCost() { SetStepPrice(level, costs); }

std::string BucketMachineUpgrader::GetName() { return "chipscreator_upgrade__" + std::to_string(BuildIndex()); }
