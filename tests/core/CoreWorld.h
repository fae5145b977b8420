// A small test world for the game core: a runtime with in-memory prefs, a live scene with a given
// name and build index, and helpers to read what the game logged.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/GamePrefabs.h"
#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Services.h"

namespace core_test {

inline void RegisterPrefabsOnce() {
    static bool done = false;
    if (!done) RegisterGamePrefabs();
    done = true;
}

struct CoreWorld {
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();

    CoreWorld() { RegisterPrefabsOnce(); }

    engine::Scene& NewScene(std::string name = "Harbor", int buildIndex = 1) {
        return runtime->NewActiveScene(std::move(name), buildIndex);
    }
    engine::SceneObject* Object(std::string name, engine::SceneObject* parent = nullptr, bool active = true) {
        return runtime->activeScene().CreateObject(std::move(name), parent ? parent->transform() : nullptr, active);
    }
    void Frames(int count) { runtime->StepFrames(count, 1.0f / 60); }
    void Seconds(float seconds) { runtime->StepSeconds(seconds, 1.0f / 60); }
};

// Events logged so far under one name.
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

}  // namespace core_test
