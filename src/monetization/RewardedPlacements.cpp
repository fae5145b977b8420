/*
 * Pairs each placement name with a pointer to an EventManager member function in one constant
 * table, and hands that table out whole as a span or searches it by name. The table has static
 * storage, so the span and the pointers into it stay valid for the life of the program, and
 * neither function changes any state. Nothing is granted here: the caller supplies the
 * EventManager object on which it calls the grant it has looked up.
 */
#include "monetization/RewardedPlacements.h"

#include <array>

#include "core/EventManager.h"

namespace {

// The array length is deduced from the entries, so a row can be added without keeping a count in
// step. A row that leaves out the third value gets completesFranchise false.
constexpr std::array placements{
    RewardedPlacement{"PlayerSpeedAd", &EventManager::PlayerSpeedAdCallBack},
    RewardedPlacement{"PlayerCapacityAd", &EventManager::PlayerCapacityAdCallBack},
    RewardedPlacement{"HireWorkerAd", &EventManager::WorkerEmployeeAdCallBack},
    RewardedPlacement{"WorkerSpeedAd", &EventManager::WorkerSpeedAdCallBack},
    RewardedPlacement{"WorkerCapacityAD", &EventManager::WorkerCapacityAdCallBack},
    RewardedPlacement{"ProfitMultiplierAd", &EventManager::MoneyAreaProfitAdUpgradeCallBack},
    RewardedPlacement{"UpgraderRewarded", &EventManager::AdWatchUpgrader},
    RewardedPlacement{"ShoeRewarded", &EventManager::RewardedShoeAdCallBack},
    RewardedPlacement{"VehicleRewarded", &EventManager::RewardedVehicleAdCallBack},
    RewardedPlacement{"GloveRewarded", &EventManager::RewardedGloveAdCallBack},
    RewardedPlacement{"ChestRewarded", &EventManager::RewardedChestAdCallBack},
    RewardedPlacement{"3xWorkerRewarded", &EventManager::AdWatch3XWorker},
    RewardedPlacement{"WorkerPermament", &EventManager::AdWatchWorkerPermament},
    RewardedPlacement{"SuperWorker", &EventManager::AdWatchSuperWorker},
    RewardedPlacement{"RichMan", &EventManager::AdWatchRichMan},
    RewardedPlacement{"FreeRewardDaily", &EventManager::AdWatchFreeRewardDaily},
    RewardedPlacement{"2XOfflineReward", &EventManager::DoubleMoneyOfflineRewardAdCallBack},
    RewardedPlacement{"AdNameTenPlus", &EventManager::AdWatchTenPlus},
    RewardedPlacement{"AdNameDoubleMoneyButton", &EventManager::AdWatch2XButton},
    RewardedPlacement{"UnlockFrienchiseButton", &EventManager::AdWatchUnlockFrienchise, true},
    RewardedPlacement{"Blutos2XAdd", &EventManager::Rewarded2XBlutosCallBack},
    RewardedPlacement{"RFC2XAdd", &EventManager::Rewarded2XRFCCallBack},
    RewardedPlacement{"Blutos10PlusIncome", &EventManager::Rewarded10PlusIncomeBlutosCallBack},
    RewardedPlacement{"RFC10PlusIncome", &EventManager::Rewarded10PlusIncomeRFCCallBack},
};

}  // namespace

std::span<const RewardedPlacement> RewardedPlacements() { return placements; }

const RewardedPlacement* FindRewardedPlacement(std::string_view name) {
    // The scan stops at the first match, so if a name were listed twice, the later row would never
    // be found.
    for (const RewardedPlacement& placement : placements)
        if (placement.name == name) return &placement;
    return nullptr;
}
