#include "economy/PrepareStandUpgrader.h"

#include "customers/PackageServicePrepareStand.h"

void PrepareStandUpgrader::OnActivate() {
    SubscribeMoneyChanged();
    JoinUpgraders();
}

void PrepareStandUpgrader::OnDeactivate() {
    UnsubscribeMoneyChanged();
    LeaveUpgraders();
}

void PrepareStandUpgrader::OnStart() { StartRoutine(GetLastPos()); }

engine::Routine PrepareStandUpgrader::GetLastPos() {
    co_await engine::Seconds(0.1f);
    level = LoadUpgraderLevel(PlayerprefKey);
    ShowUpgraderStep(level, costs);
    // Stations keep no upgrade of their own: every start rebuilds it from the level.
    if (standManager) standManager->UpgradeBucketMachine(float(level) * speedUpgradeAmount);
}

void PrepareStandUpgrader::GetActComplete() {
    level = SaveNextLevel(PlayerprefKey, level);
    GetUnlockCost();
    if (standManager) standManager->UpgradeBucketMachine(speedUpgradeAmount);
    EndUpgraderStep(level);
}

void PrepareStandUpgrader::GetUnlockCost() { SetStepPrice(level, costs); }

std::string PrepareStandUpgrader::GetName() { return "preparingstand_upgrade__" + std::to_string(BuildIndex()); }
