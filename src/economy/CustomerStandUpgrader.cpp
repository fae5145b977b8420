#include "economy/CustomerStandUpgrader.h"

#include "customers/CustomerManager.h"

void CustomerStandUpgrader::OnActivate() {
    SubscribeMoneyChanged();
    JoinUpgraders();
}

void CustomerStandUpgrader::OnDeactivate() {
    UnsubscribeMoneyChanged();
    LeaveUpgraders();
}

void CustomerStandUpgrader::OnStart() { StartRoutine(GetLastPos()); }

engine::Routine CustomerStandUpgrader::GetLastPos() {
    co_await engine::EndOfFrame();
    level = LoadUpgraderLevel(PlayerprefKey);
    ShowUpgraderStep(level, costs);
    // Stations keep no upgrade of their own: every start rebuilds it from the level.
    if (standManager) standManager->UpgradeBucketMachine(speedUpgradeAmount * float(level));
}

void CustomerStandUpgrader::GetActComplete() {
    level = SaveNextLevel(PlayerprefKey, level);
    GetUnlockCost();
    if (standManager) standManager->UpgradeBucketMachine(speedUpgradeAmount);
    EndUpgraderStep(level);
}

void CustomerStandUpgrader::GetUnlockCost() { SetStepPrice(level, costs); }

std::string CustomerStandUpgrader::GetName() { return "customerstand_upgrade__" + std::to_string(BuildIndex()); }
