// The chain's part of the state dump: the franchise played, every idle-revenue timer (bank, clock,
// income per minute, capacity) and, in a franchise scene, the map's areas and menus as they look.
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

nlohmann::json DumpFranchiseChain(engine::Runtime& runtime);
