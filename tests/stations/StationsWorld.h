// A franchise level in code for the stations: the hub, the level data, pools lending the stations'
// own goods, and helpers to build stations from their prefabs, step game time and restart the level
// (a new scene over the same preferences store).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "core/GamePrefabs.h"
#include "core/IdleLevelDataManager.h"
#include "franchise/FranchiseProgress.h"
#include "core/PoolingManager.h"
#include "platform/Runtime.h"
#include "platform/data/Layers.h"
#include "platform/data/Prefab.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace stations_test {

inline void RegisterPrefabsOnce() {
    static bool done = false;
    if (!done) RegisterGamePrefabs();
    done = true;
}

// Stands in for a carrier: a body with a collider that remembers which volumes told it it entered.
class CarrierProbe : public engine::Component {
public:
    std::vector<engine::Collider*> entered;

protected:
    void OnTriggerEnter(engine::Collider* other) override { entered.push_back(other); }
};

struct StationsWorld {
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    EventManager* hub = nullptr;
    IdleLevelDataManager* level = nullptr;
    PoolingManager* pools = nullptr;

    explicit StationsWorld(bool withLevel = true) {
        RegisterPrefabsOnce();
        Restart(withLevel);
    }

    // A fresh scene with the level's managers; the preferences store stays as it was.
    void Restart(bool withLevel = true) {
        runtime->NewActiveScene("Harbor", 1);
        hub = Object("EventManager")->AddComponent<EventManager>();
        level = nullptr;
        if (withLevel) {
            level = Object("LevelData")->AddComponent<IdleLevelDataManager>();
            level->gameObject()->AddComponent<FranchiseProgress>();
            level->CurrentSceneName = "Harbor";
        }
        engine::SceneObject* poolObject = Object("Pools", nullptr, false);
        pools = poolObject->AddComponent<PoolingManager>();
        pools->plantTemplate = {"stations.Plant"};
        pools->chipsTemplate = {"stations.Chips"};
        pools->bottleTemplate = {"stations.Bottle"};
        poolObject->SetActive(true);
    }

    engine::SceneObject* Object(std::string name, engine::SceneObject* parent = nullptr, bool active = true) {
        return runtime->activeScene().CreateObject(std::move(name), parent ? parent->transform() : nullptr, active);
    }

    template <class T> T* Make(const std::string& prefab, nlohmann::json params = nlohmann::json::object(), glm::vec3 at = glm::vec3(0)) {
        engine::SceneObject* object = engine::Instantiate({prefab, std::move(params)}, at, glm::quat(1, 0, 0, 0));
        EXPECT_NE(object, nullptr) << prefab;
        return object ? object->GetComponent<T>() : nullptr;
    }

    // A kinematic body on the layer "Player" (or another) standing at a point.
    CarrierProbe* Carrier(glm::vec3 at, std::string_view layer = "Player") {
        engine::SceneObject* object = Object("Carrier");
        object->layer = engine::Layers::ToIndex(layer);
        object->transform()->SetPosition(at);
        object->AddComponent<engine::Body>()->isKinematic = true;
        object->AddComponent<engine::BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
        return object->AddComponent<CarrierProbe>();
    }

    void Frames(int count) { runtime->StepFrames(count, 1.0f / 60); }
    void Seconds(float seconds) { runtime->StepSeconds(seconds, 1.0f / 60); }
};

template <class T> int ShownCount(const std::vector<T*>& items) {
    int shown = 0;
    for (T* item : items) shown += item->gameObject()->activeSelf() ? 1 : 0;
    return shown;
}

}  // namespace stations_test
