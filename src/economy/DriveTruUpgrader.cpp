#include "economy/DriveTruUpgrader.h"

#include "customers/DriveTruManager.h"

void DriveTruUpgrader::OnActivate() {
    SubscribeMoneyChanged();
    JoinUpgraders();
}

void DriveTruUpgrader::OnDeactivate() {
    UnsubscribeMoneyChanged();
    LeaveUpgraders();
}

void DriveTruUpgrader::OnStart() { StartRoutine(GetLastPos()); }

engine::Routine DriveTruUpgrader::GetLastPos() {
    co_await engine::EndOfFrame();
    level = LoadUpgraderLevel(PlayerprefKey);
    ShowUpgraderStep(level, costs);
    // Stations keep no upgrade of their own: every start rebuilds it from the level.
    if (standManager) standManager->UpgradeDriveThruSpeed(speedUpgradeAmount * float(level));
}

void DriveTruUpgrader::GetActComplete() {
    level = SaveNextLevel(PlayerprefKey, level);
    GetUnlockCost();
    if (standManager) standManager->UpgradeDriveThruSpeed(speedUpgradeAmount);
    EndUpgraderStep(level);
}

void DriveTruUpgrader::GetUnlockCost() { SetStepPrice(level, costs); }

std::string DriveTruUpgrader::GetName() { return "drivetru_upgrader_" + std::to_string(BuildIndex()); }
