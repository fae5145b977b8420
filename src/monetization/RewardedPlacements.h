// The rewarded placements: the fixed names that requesters pass and the hub event each grants when
// its advertisement was watched (or a ticket spent). Names compare exactly, case included.
#pragma once
#include <span>
#include <string_view>

class EventManager;

struct RewardedPlacement {
    std::string_view name;
    void (EventManager::*grant)();
    bool completesFranchise = false;   // also reports the franchise completed, after the grant
};

std::span<const RewardedPlacement> RewardedPlacements();
const RewardedPlacement* FindRewardedPlacement(std::string_view name);   // null when unknown
