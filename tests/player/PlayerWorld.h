// A level in code for the player's tests: the hub, the level data with its wallet, the pools, the
// game manager and the character built from its "Player" prefab, in a live scene. Stations and pads
// are added by the tests as plain objects with a trigger volume on their layer.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/GamePrefabs.h"
#include "core/IdleLevelDataManager.h"
#include "franchise/FranchiseProgress.h"
#include "core/LevelSpawner.h"
#include "core/PoolingManager.h"
#include "platform/Runtime.h"
#include "platform/data/Layers.h"
#include "platform/data/Prefab.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Body.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Services.h"
#include "player/PlayerControllerManager.h"

namespace player_test {

inline void RegisterPrefabsOnce() {
    static bool done = false;
    if (done) return;
    RegisterGamePrefabs();
    engine::PrefabRegistry::Instance().Register(
        {"test.Money", {}, [](engine::SceneObject&, const engine::PrefabParams&, engine::BuildContext&) {}});
    done = true;
}

struct PlayerWorld {
    std::unique_ptr<engine::Runtime> runtime;
    EventManager* hub = nullptr;
    IdleLevelDataManager* level = nullptr;
    PoolingManager* pools = nullptr;
    GameManager* game = nullptr;
    PlayerControllerManager* player = nullptr;

    // Builds the level and the character; `beforePlayer` runs first, for saved values the
    // character reads on activation. The character's collider is on after the first 0.5 s.
    explicit PlayerWorld(const std::function<void()>& beforePlayer = {}) {
        RegisterPrefabsOnce();
        runtime = std::make_unique<engine::Runtime>();
        runtime->NewActiveScene("Harbor", 1);
        if (beforePlayer) beforePlayer();
        hub = Object("EventManager")->AddComponent<EventManager>();
        level = Object("LevelData")->AddComponent<IdleLevelDataManager>();
        level->gameObject()->AddComponent<FranchiseProgress>();
        level->CurrentSceneName = "Harbor";
        engine::SceneObject* poolObject = Object("Pools", nullptr, false);
        pools = poolObject->AddComponent<PoolingManager>();
        pools->bottleTemplate = {"player.Bottle"};
        pools->chipsTemplate = {"player.Chips"};
        pools->plantTemplate = {"player.Plant"};
        pools->packageTemplate = {"player.Package"};
        pools->preparedPackageTemplate = {"player.Package"};
        pools->moneyTemplate = {"test.Money"};
        poolObject->SetActive(true);
        game = Object("GameManager")->AddComponent<GameManager>();
        Object("LevelSpawner")->AddComponent<LevelSpawner>();   // starts play before the first frame
        player = engine::Instantiate({"Player"})->GetComponent<PlayerControllerManager>();
        Frames(1);   // starts: level data loads, the character wanders with its permanent boosters on
    }

    engine::SceneObject* Object(std::string name, engine::SceneObject* parent = nullptr, bool active = true) {
        return runtime->activeScene().CreateObject(std::move(name), parent ? parent->transform() : nullptr, active);
    }

    // A trigger volume on a layer at a point, 2 m across; inactive until the test has set it up.
    engine::SceneObject* Volume(const char* layer, glm::vec3 position) {
        engine::SceneObject* volume = Object(std::string(layer) + "Volume", nullptr, false);
        volume->layer = engine::Layers::ToIndex(layer);
        volume->transform()->SetPosition(position);
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = glm::vec3(2);
        return volume;
    }

    // A station component on its own volume (inactive: set it up, then show it).
    template <class T> T* Station(const char* layer, glm::vec3 position) { return Volume(layer, position)->AddComponent<T>(); }

    // Lets the character's collider come on (it is off for the first 0.5 s).
    void WarmUp() { Seconds(0.6f); }

    void Frames(int count) { runtime->StepFrames(count, 1.0f / 60); }
    void Seconds(float seconds) { runtime->StepSeconds(seconds, 1.0f / 60); }
    void PhysicsStepFrames(int count) { runtime->StepFrames(count, engine::Time::fixedDeltaTime); }

    void Joystick(float x, float y, bool active = true) { engine::Input::Source().SetJoystick(x, y, active); }
    void MoveTo(glm::vec3 position) { player->transform()->SetPosition(position); }

    // Carried items of a kind: show the first n.
    template <class T> static void Carry(std::vector<T*>& items, int count) {
        for (size_t i = 0; i < items.size(); ++i) items[i]->gameObject()->SetActive(int(i) < count);
    }
    template <class T> static int ShownCount(const std::vector<T*>& items) {
        int shown = 0;
        for (const T* item : items) shown += item->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }
};

inline std::vector<engine::AnalyticsEvent> Logged(const std::string& name) {
    std::vector<engine::AnalyticsEvent> found;
    for (const engine::AnalyticsEvent& event : engine::Services::Analytics().Events())
        if (event.name == name) found.push_back(event);
    return found;
}

inline int64_t IntProperty(const engine::AnalyticsEvent& event, const std::string& key) {
    const engine::AnalyticsValue* value = event.properties.Find(key);
    return value && std::holds_alternative<int64_t>(*value) ? std::get<int64_t>(*value) : INT64_MIN;
}

inline std::string StringProperty(const engine::AnalyticsEvent& event, const std::string& key) {
    const engine::AnalyticsValue* value = event.properties.Find(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : "<absent>";
}

}  // namespace player_test
