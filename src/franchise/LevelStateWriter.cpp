/*
 * Describes the running level, or the lack of one, for the dump. Wallet figures come from the live
 * level if there is one, while franchise figures come from the save under the level's scene name.
 * The station list borrows its pointers and owns none of them.
 */
#include "franchise/LevelStateWriter.h"

#include "core/IdleLevelDataManager.h"
#include "core/StateWriter.h"
#include "customers/CustomerManager.h"
#include "customers/DriveTruManager.h"
#include "customers/PackageServicePrepareStand.h"
#include "franchise/FranchiseProgress.h"
#include "stations/BottleManager.h"
#include "stations/ChairManager.h"
#include "stations/ChipsCreator.h"
#include "stations/MoneyAreaManager.h"
#include "stations/PlantCreator.h"
#include "stations/StandManager.h"
#include "stations/TableManager.h"

using nlohmann::json;

json WriteWalletState(const IdleLevelDataManager* level) {
    if (level) return {{"money", level->Money}, {"tickets", level->TicketCount}};
    return {{"money", Wallet::SavedMoney()}, {"tickets", Wallet::SavedTickets()}};
}

json WriteFranchiseState(const IdleLevelDataManager* level) {
    // A null pointer turns into a JSON null, not an empty object.
    if (!level) return nullptr;
    const std::string& name = level->CurrentSceneName;
    return {{"name", name},
            {"progress", state::Round(FranchiseProgress::SavedProgress(name), 4)},
            {"level", FranchiseProgress::SavedLevel(name)},
            {"completed", FranchiseProgress::IsCompleted(name)}};
}

std::vector<const engine::Component*> RegisteredStations(const IdleLevelDataManager& level) {
    std::vector<const engine::Component*> stations;
    // Generic because the registries hold different pointer types, each converted to a Component
    // pointer on insertion.
    auto addAll = [&](const auto& registry) { stations.insert(stations.end(), registry.begin(), registry.end()); };
    addAll(level.plantCreators);
    addAll(level.currentChipsCreators);
    addAll(level.currentStandManagers);
    addAll(level.currentBottleManagers);
    addAll(level.currentCustomerManagers);
    addAll(level.moneyAreaManagers);
    // These two are single pointers, added without a null check, so users of the list must be
    // ready for null entries.
    stations.push_back(level.currentPackageServicePrepareStand);
    stations.push_back(level.currentDriveTruManager);
    addAll(level.currentChairManagers);
    // Tables register through their chairs.
    for (const ChairManager* chair : level.currentChairManagers)
        if (chair) stations.push_back(chair->currentTableManager);
    return stations;
}
