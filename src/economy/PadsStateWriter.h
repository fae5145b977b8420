// The economy folder's part of the state dump: every pad, the registered ones first (unlockers, then
// upgraders), then the others of the scenes, with its price, progress bar, record and affordability.
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}
class IdleLevelDataManager;

nlohmann::json WritePadsState(engine::Runtime& runtime, const IdleLevelDataManager* level);
