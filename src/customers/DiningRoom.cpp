/*
 * Walks the level data's chair list to find the first free seat or to tell whether a table is
 * shown, answering none or false when there is no level data.
 */
#include "customers/DiningRoom.h"

#include "core/IdleLevelDataManager.h"
#include "stations/ChairManager.h"
#include "stations/TableManager.h"

namespace dining {

ChairManager* FirstOpenSeat() {
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    if (!level) return nullptr;
    // Empty entries are skipped, and list order alone decides which of several open seats is
    // given.
    for (ChairManager* chair : level->currentChairManagers)
        if (chair && chair->IsOpenSeat()) return chair;
    return nullptr;
}

bool HasTables() {
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    if (!level) return false;
    for (const ChairManager* chair : level->currentChairManagers)
        if (chair && chair->currentTableManager && chair->currentTableManager->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace dining
