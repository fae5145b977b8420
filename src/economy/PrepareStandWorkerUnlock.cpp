#include "economy/PrepareStandWorkerUnlock.h"

#include <algorithm>
#include <cctype>

#include "core/IdleLevelDataManager.h"
#include "customers/DriveTruManager.h"
#include "platform/prefs/Prefs.h"

void PrepareStandWorkerUnlock::OnActivate() { SubscribeMoneyChanged(); }

void PrepareStandWorkerUnlock::OnStart() {
    unlockCostStart = float(changableCost);
    LoadUnlockCosts();
    StartRoutine(GetLastPos());
}

engine::Routine PrepareStandWorkerUnlock::GetLastPos() {
    co_await engine::Seconds(0.1f);
    if (!engine::Prefs::HasKey(PlayerprefKey)) {
        Show(gameObject());
        Hide(upgrader);
        co_return;
    }
    Hide(gameObject());
    if (driveTruManager) driveTruManager->WorkerBought();
    Show(upgrader);
}

void PrepareStandWorkerUnlock::GetActComplete() {
    PlayUnlockSound();
    engine::Prefs::SetInt(PlayerprefKey, 1);
    if (driveTruManager) driveTruManager->WorkerBought();
    Show(upgrader);
    Hide(gameObject());
}

void PrepareStandWorkerUnlock::GetUnlockCost() { SetPrice(float(changableCost)); }

std::string PrepareStandWorkerUnlock::GetName() {
    IdleLevelDataManager* data = LevelData();
    std::string sceneName = data ? data->CurrentSceneName : "";
    std::transform(sceneName.begin(), sceneName.end(), sceneName.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return "preparingstand_worker_" + sceneName;
}
