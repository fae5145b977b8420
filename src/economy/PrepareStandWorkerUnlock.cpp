/*
 * Passes the hire on to the drive-thru manager and builds a name from the current scene.
 */
#include "economy/PrepareStandWorkerUnlock.h"

#include <algorithm>
#include <cctype>

#include "core/IdleLevelDataManager.h"
#include "customers/DriveTruManager.h"

void PrepareStandWorkerUnlock::HireWorker() {
    if (driveTruManager) driveTruManager->WorkerBought();
}

std::string PrepareStandWorkerUnlock::GetName() {
    IdleLevelDataManager* data = LevelData();
    std::string sceneName = data ? data->CurrentSceneName : "";
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(sceneName.begin(), sceneName.end(), sceneName.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return "preparingstand_worker_" + sceneName;
}
