/*
 * Loads the saved level after a wait, rebuilds the station from it, and on a purchase saves the
 * next level, reprices and adds one step.
 */
#include "economy/StationUpgrader.h"

void StationUpgrader::OnActivate() {
    SubscribeMoneyChanged();
    JoinUpgraders();
}

void StationUpgrader::OnDeactivate() {
    UnsubscribeMoneyChanged();
    LeaveUpgraders();
}

void StationUpgrader::OnStart() { StartRoutine(GetLastPos()); }

engine::Routine StationUpgrader::GetLastPos() {
    if (loadDelay > 0)
        co_await engine::Seconds(loadDelay);
    else
        co_await engine::EndOfFrame();
    level = LoadUpgraderLevel(PlayerprefKey);
    ShowUpgraderStep(level, costs);
    // Stations keep no upgrade of their own: every start rebuilds it from the level.
    ApplySteps(level);
}

void StationUpgrader::GetActComplete() {
    level = SaveNextLevel(PlayerprefKey, level);
    GetUnlockCost();
    // One step only: the station already holds the earlier ones, so passing level here would count
    // them again.
    ApplySteps(1);
    EndUpgraderStep(level);
}

void StationUpgrader::GetUnlockCost() { SetStepPrice(level, costs); }
