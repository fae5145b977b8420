// The workers folder's part of the state dump: a hired worker's state, what it carries, its speed and
// its capacity. False for an object that is no worker.
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class SceneObject;
}

bool WriteWorkerAgent(const engine::SceneObject& object, nlohmann::json& entry);
