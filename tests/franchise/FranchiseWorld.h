// A franchise level in code for the map and the timers: the hub, the level data (loaded), money
// areas, and timers living in the objects that survive scene loads. Scene loads are told to the
// timers as the scene manager tells them.
#pragma once
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/CoreWorld.h"
#include "core/EventManager.h"
#include "core/IdleLevelDataManager.h"
#include "franchise/FranchiseProgress.h"
#include "franchise/MapRevenueData.h"
#include "franchise/TimerBaseClass.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "stations/MoneyAreaManager.h"

namespace franchise_test {

struct TimerSettings {
    std::string sceneName = "Harbor";
    int buildIndex = 1;
    float multiplierIncome = 1;
    int moneyCapacity = 100;
};

struct FranchiseWorld : core_test::CoreWorld {
    EventManager* hub = nullptr;
    IdleLevelDataManager* level = nullptr;

    // A franchise scene with its hub and level data, loaded (one frame run).
    void Level(int buildIndex = 1, std::string sceneName = "Harbor") {
        NewScene(sceneName, buildIndex);
        hub = Object("EventManager")->AddComponent<EventManager>();
        level = Object("LevelData")->AddComponent<IdleLevelDataManager>();
        level->gameObject()->AddComponent<FranchiseProgress>();
        level->CurrentSceneName = sceneName;
        Frames(1);
    }

    MoneyAreaManager* MoneyArea(std::string prefKey, bool active = true) {
        engine::SceneObject* object = engine::Instantiate({"stations.MoneyArea", {{"prefKey", prefKey}}});
        object->SetActive(active);
        return object->GetComponent<MoneyAreaManager>();
    }

    // A timer of kind T in the objects that survive loads, keyed like the scenes set it.
    template <class T> T* Timer(const TimerSettings& settings = {}) {
        engine::SceneObject* object = runtime->persistentScene().CreateObject("Timer" + settings.sceneName);
        T* timer = object->AddComponent<T>();
        timer->sceneName = settings.sceneName;
        timer->sceneBuildIndex = settings.buildIndex;
        timer->tenPlusKey = "TenPlus" + settings.sceneName;
        timer->workerBoughtKey = "Workers" + settings.sceneName;
        timer->multiplierIncome = settings.multiplierIncome;
        timer->moneyCapacity = settings.moneyCapacity;
        timer->mapRevenueData = &MapRevenueData::Asset(settings.sceneName);
        return timer;
    }

    // What the scene manager does after a load.
    void TellLoaded(TimerBaseClass& timer) { timer.OnSceneLoaded(runtime->activeScene()); }
};

// Empty franchise scenes with these build indices, for loads to find; the current runtime reads them.
inline void UseSceneFiles(std::initializer_list<int> buildIndices) {
    // Tests of this folder may run at once in separate processes: each writes its own copy.
    namespace fs = std::filesystem;
    fs::path directory = fs::path(::testing::TempDir()) / ("franchise_scenes_" + std::to_string(::getpid()));
    fs::create_directories(directory);
    for (int index : buildIndices)
        std::ofstream(directory / (std::to_string(index) + "_Franchise" + std::to_string(index) + ".json"))
            << R"({"name": "Franchise)" << index << R"(", "buildIndex": )" << index << R"(, "objects": []})";
    engine::SceneManager::Instance().SetSceneDirectory(directory.string());
}

// Money paid into an area before its multipliers (the level's ×8, no profit upgrade).
inline int PaidBeforeMultipliers(const MoneyAreaManager& area) { return area.currentMoneyCount / 8; }

}  // namespace franchise_test
