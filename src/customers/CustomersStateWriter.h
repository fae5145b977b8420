// The customers folder's part of the state dump: its stations (counters, the package stand, the
// drive-thru window) and its walking agents (customers, cars). Each returns false for anything else.
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

bool WriteCustomersStation(const engine::Component& component, nlohmann::json& entry);
bool WriteCustomersAgent(const engine::SceneObject& object, nlohmann::json& entry);
