// A small level for the autopilot's tests, built from a scene-file fragment with the game's own
// prefabs: the hub, a walkable floor, the level data, the pools, the game manager and the level
// spawner, the character, and whatever the test adds. Two test prefabs fill what the game has no
// prefab for: "test.Area", a bare trigger volume (its layer set by the scene), and "test.Wall", a
// solid block that walkers go round.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/GamePrefabs.h"
#include "platform/Runtime.h"
#include "platform/data/Prefab.h"
#include "platform/data/SceneFile.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerControllerManager.h"

namespace bot_test {

using nlohmann::json;

inline void RegisterPrefabsOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterGamePrefabs();
    auto& registry = engine::PrefabRegistry::Instance();
    registry.Register({"test.Area",
                       {{"size", engine::ParamType::Vec3, json::array({3, 2, 3})}},
                       [](engine::SceneObject& object, const engine::PrefabParams& p, engine::BuildContext&) {
                           auto* volume = object.AddComponent<engine::BoxCollider>();
                           volume->isTrigger = true;
                           volume->size = p.Vec3("size");
                           volume->center = {0, volume->size.y / 2, 0};
                       }});
    registry.Register({"test.Wall",
                       {{"size", engine::ParamType::Vec3, json::array({10, 2, 1})}},
                       [](engine::SceneObject& object, const engine::PrefabParams& p, engine::BuildContext&) {
                           glm::vec3 size = p.Vec3("size");
                           auto* solid = object.AddComponent<engine::BoxCollider>();
                           solid->size = size;
                           solid->center = {0, size.y / 2, 0};
                           auto* obstacle = object.AddComponent<engine::NavObstacle>();
                           obstacle->size = size;
                           obstacle->center = {0, size.y / 2, 0};
                       }});
}

// What every test level holds; the character stands at `playerAt`.
inline json BaseObjects(glm::vec3 playerAt) {
    return json::array({
        {{"id", "hub"}, {"prefab", "EventManager"}},
        {{"id", "floor"}, {"prefab", "core.Floor"}, {"params", {{"size", {30, 0.1, 30}}}}},
        {{"id", "levelData"}, {"prefab", "IdleLevelDataManager"}, {"params", {{"CurrentSceneName", "Harbor"}}}},
        {{"id", "pools"},
         {"prefab", "PoolingManager"},
         {"params",
          {{"moneyTemplate", {{"prefab", "stations.MoneyNote"}}},
           {"plantTemplate", {{"prefab", "stations.Plant"}}},
           {"chipsTemplate", {{"prefab", "stations.Chips"}}},
           {"bottleTemplate", {{"prefab", "stations.Bottle"}}},
           {"packageTemplate", {{"prefab", "Package"}}},
           {"preparedPackageTemplate", {{"prefab", "customers.PreparedPackage"}}}}}},
        {{"id", "gameManager"}, {"prefab", "GameManager"}, {"params", {{"surfacePlayer", "@floor"}}}},
        {{"id", "levelSpawner"}, {"prefab", "LevelSpawner"}},
        {{"id", "player"}, {"prefab", "Player"}, {"position", {playerAt.x, playerAt.y, playerAt.z}}},
    });
}

struct BotScene {
    std::unique_ptr<engine::Runtime> runtime;
    std::vector<engine::LoadProblem> problems;

    // `saved` runs on the fresh store before the level is built (saved balances, first-run markers).
    BotScene(const json& objects, glm::vec3 playerAt, const std::function<void()>& saved = {}) {
        RegisterPrefabsOnce();
        runtime = std::make_unique<engine::Runtime>();
        // Not the first run: no tutorial pile, and the first pad is shown by the level data.
        engine::Prefs::SetInt("FirstTimeEnter", 1);
        if (saved) saved();
        json all = BaseObjects(playerAt);
        for (const json& object : objects) all.push_back(object);
        json document = {{"name", "Harbor"}, {"buildIndex", 1}, {"objects", all}};
        std::unique_ptr<engine::Scene> scene = engine::SceneFile::Build(document, "bot test level", problems);
        for (const auto& problem : problems) ADD_FAILURE() << problem.ToString();
        if (!scene) return;
        engine::Scene& live = *scene;
        runtime->SetActiveScene(std::move(scene));
        runtime->BringToLife(live);
    }

    engine::SceneObject* Find(const std::string& id) const { return runtime->activeScene().FindById(id); }
    PlayerControllerManager* player() const { return PlayerControllerManager::Instance(); }
    glm::vec3 PlayerPosition() const { return player()->transform()->position(); }

    // Steps frames of 1/60 s until `done` holds or `seconds` of game time have passed; `each` runs
    // after every frame. True when `done` held.
    bool RunUntil(float seconds, const std::function<bool()>& done, const std::function<void()>& each = {}) {
        const int frames = int(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            runtime->Step(1.0f / 60);
            if (each) each();
            if (done()) return true;
        }
        return false;
    }
};

}  // namespace bot_test
