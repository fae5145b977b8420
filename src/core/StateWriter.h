// What the folders' state writers share. Each game folder writes its own part of the state dump
// (tater scenario, acceptance checks); these keep numbers short and stable, so that two runs of the
// same scenario dump the same text. Writers only read: dumping changes nothing in the game.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/Runtime.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace state {

using nlohmann::json;

// Divided by a whole power of ten, so the result is the double nearest the short decimal and prints
// as such; a value that is not finite has no number to show.
inline json Round(double value, int decimals = 3) {
    if (!std::isfinite(value)) return nullptr;
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    return rounded == 0 ? 0.0 : rounded;   // no "-0.0"
}

// Prices and such are whole amounts kept in floats.
inline json Whole(double value) { return std::isfinite(value) ? json(std::llround(value)) : json(nullptr); }

inline json Vec(const glm::vec3& v) { return json::array({Round(v.x), Round(v.y), Round(v.z)}); }

inline json PathOf(const engine::Component* component) {
    return component && component->gameObject() ? json(component->gameObject()->Path()) : json(nullptr);
}

inline json PathOf(const engine::Transform* transform) {
    return transform && transform->gameObject() ? json(transform->gameObject()->Path()) : json(nullptr);
}

// A character's current state by the name its table gives it: null without a state, "unknown" for
// one the table leaves out.
template <class State, size_t N>
json StateName(const State* current, const std::pair<const State*, const char*> (&names)[N]) {
    if (!current) return nullptr;
    for (const auto& [state, name] : names)
        if (state == current) return name;
    return "unknown";
}

// Stacks keep a fixed set of items and show the ones held.
template <class T> int ShownCount(const std::vector<T*>& items) {
    return int(std::count_if(items.begin(), items.end(), [](const T* item) {
        return item && item->gameObject() && !item->gameObject()->destroyed() && item->gameObject()->activeSelf();
    }));
}

// Every object of both scenes that is not on its way out, hidden ones included.
template <class Visit> void ForEachObject(engine::Runtime& runtime, Visit visit) {
    for (engine::Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()})
        for (const auto& object : scene->objects())
            if (!object->destroyed()) visit(*object);
}

template <class Visit> void ForEachLiveObject(engine::Runtime& runtime, Visit visit) {
    ForEachObject(runtime, [&](engine::SceneObject& object) {
        if (object.activeInHierarchy()) visit(object);
    });
}

}  // namespace state
