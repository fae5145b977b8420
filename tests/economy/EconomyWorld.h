// A franchise scene for the economy tests, built from JSON through the game's prefabs: the hub, the
// level data (already past its first run) and the objects a test adds. Rebuilding the same objects in
// the same runtime is a restart: the store keeps what was saved.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "core/GamePrefabs.h"
#include "core/IdleLevelDataManager.h"
#include "platform/Runtime.h"
#include "platform/animation/Animator.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Services.h"

namespace economy_test {

using nlohmann::json;

inline void RegisterPrefabsOnce() {
    static bool done = false;
    if (!done) RegisterGamePrefabs();
    done = true;
}

struct EconomyWorld {
    std::unique_ptr<engine::Runtime> runtime;
    json objects = json::array();
    int buildIndex = 1;
    std::string sceneName = "Harbor";

    EconomyWorld() {
        RegisterPrefabsOnce();
        runtime = std::make_unique<engine::Runtime>();
        engine::Prefs::SetInt("FirstTimeEnter", 1);   // not a first run: no first-run money pile
    }

    // Builds the scene and runs its first frame (the level data loads, pads start).
    void Start(json sceneObjects) {
        objects = std::move(sceneObjects);
        Restart();
    }

    // The same scene file again, as on the next run of the game.
    void Restart() {
        json all = json::array({{{"id", "hub"}, {"prefab", "EventManager"}},
                                {{"id", "level"}, {"prefab", "IdleLevelDataManager"}, {"params", {{"CurrentSceneName", sceneName}}}}});
        for (const json& object : objects) all.push_back(object);
        json document = {{"name", sceneName}, {"buildIndex", buildIndex}, {"objects", all}};
        std::vector<engine::LoadProblem> problems;
        std::unique_ptr<engine::Scene> scene = engine::SceneFile::Build(document, "economy-test.json", problems);
        for (const engine::LoadProblem& problem : problems) ADD_FAILURE() << problem.ToString();
        ASSERT_TRUE(scene);
        engine::Scene* raw = scene.get();
        runtime->SetActiveScene(std::move(scene));
        runtime->BringToLife(*raw);
        Frames(1);
    }

    void Frames(int count) { runtime->StepFrames(count, 1.0f / 60); }
    void Seconds(float seconds) { runtime->StepSeconds(seconds, 1.0f / 60); }

    engine::SceneObject* Object(const std::string& id) const { return runtime->activeScene().FindById(id); }
    template <class T> T* Get(const std::string& id) const {
        engine::SceneObject* object = Object(id);
        return object ? object->GetComponent<T>() : nullptr;
    }
    void Show(const std::string& id) { Object(id)->SetActive(true); }

    IdleLevelDataManager& Level() const { return *IdleLevelDataManager::Instance(); }
    EventManager& Hub() const { return *EventManager::Instance(); }
    // Collects money the way a money area does: the wallet changes and says so.
    void GiveMoney(int amount) { Level().MoneyCollected(amount); }
};

inline bool IsBuyable(const engine::Animator* anim) { return anim && anim->GetBool("isBuyable"); }

inline std::vector<engine::AnalyticsEvent> Logged(const std::string& name) {
    std::vector<engine::AnalyticsEvent> found;
    for (const engine::AnalyticsEvent& event : engine::Services::Analytics().Events())
        if (event.name == name) found.push_back(event);
    return found;
}

inline std::string StringProperty(const engine::AnalyticsEvent& event, const std::string& key) {
    const engine::AnalyticsValue* value = event.properties.Find(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : "<absent>";
}

}  // namespace economy_test
