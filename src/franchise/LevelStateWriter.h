// The level data's part of the state dump: the wallet, the franchise's progress, and the stations
// the level's registries hold, in registry order (the other folders write each station's fields).
// It sits on the franchise floor, beside the level data's prefab, since it reads every station.
#pragma once
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Component;
}
class IdleLevelDataManager;

nlohmann::json WriteWalletState(const IdleLevelDataManager* level);      // the saved wallet outside a franchise
nlohmann::json WriteFranchiseState(const IdleLevelDataManager* level);   // null outside a franchise
std::vector<const engine::Component*> RegisteredStations(const IdleLevelDataManager& level);
