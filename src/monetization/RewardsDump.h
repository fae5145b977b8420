// The state dump's part for the rewards that bring a player back: the free-reward row, the daily
// bonus and the time-away payment of the active scene (null where the scene has none).
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

nlohmann::json DumpRewards(engine::Runtime& runtime);
