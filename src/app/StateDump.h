// StateDump: the game's state as JSON, for scenarios and acceptance checks. Versioned: a reader checks
// "version" before anything else (see README).
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

constexpr int stateDumpVersion = 1;

nlohmann::json DumpState(engine::Runtime& runtime);
