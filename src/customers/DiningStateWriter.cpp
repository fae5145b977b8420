/*
 * Adds dining details to entries that other writers have begun. Table and chair entries get them
 * only if the level as a whole shows signs of guests eating in, while a customer's entry depends
 * on that customer's own eatsIn flag. Guests are written by instance id, so a table, its chairs
 * and the customer entries can be matched up.
 */
#include "customers/DiningStateWriter.h"

#include <algorithm>

#include "core/IdleLevelDataManager.h"
#include "core/StateWriter.h"
#include "customers/CustomerManager.h"
#include "customers/CustomerStandart.h"
#include "stations/ChairManager.h"
#include "stations/TableManager.h"

using nlohmann::json;

namespace {

// A counter whose guests eat in, or guests seated by other means (a scripted run).
bool GuestsEatIn() {
    const IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    if (!level) return false;
    const auto& counters = level->currentCustomerManagers;
    const auto& chairs = level->currentChairManagers;
    return std::any_of(counters.begin(), counters.end(), [](const CustomerManager* counter) { return counter->eatInShare > 0; }) ||
           std::any_of(chairs.begin(), chairs.end(), [](const ChairManager* chair) {
               // The guestsFed test keeps the dining state in the dump after the last seated guest
               // has left.
               return chair && (chair->guest || (chair->currentTableManager && chair->currentTableManager->guestsFed > 0));
           });
}

json GuestId(const engine::SceneObject* guest) { return guest ? json(guest->GetInstanceID()) : json(nullptr); }

void Fill(json& entry, const TableManager& table) {
    json guests = json::array();
    // Empty chairs are left out, so a guest's index in this array is not its chair number; with no
    // guests the array is empty, not null.
    for (const ChairManager* chair : table.chairs)
        if (chair && chair->guest) guests.push_back(GuestId(chair->guest));
    entry["dining"] = {{"guests", guests}, {"trash", table.DirtyBucketCount}, {"guestsFed", table.guestsFed}, {"timesCleaned", table.timesCleaned}};
}

void Fill(json& entry, const ChairManager& chair) {
    entry["dining"] = {{"guest", GuestId(chair.guest)}, {"items", chair.MealLeft()}};
}

// Gives the chair's index in its table's own list, counted from 0, or -1 when it has no table or
// the table does not list it.
int SeatOf(const ChairManager& chair) {
    const TableManager* table = chair.currentTableManager;
    if (!table) return -1;
    const auto at = std::find(table->chairs.begin(), table->chairs.end(), &chair);
    return at == table->chairs.end() ? -1 : int(at - table->chairs.begin());
}

}  // namespace

void WriteDiningState(const engine::Component& station, json& entry) {
    if (!GuestsEatIn()) return;
    if (const auto* table = dynamic_cast<const TableManager*>(&station)) Fill(entry, *table);
    else if (const auto* chair = dynamic_cast<const ChairManager*>(&station)) Fill(entry, *chair);
}

void WriteGuestState(const CustomerStandart& customer, json& entry) {
    if (!customer.eatsIn) return;
    entry["eatsIn"] = true;
    const ChairManager* chair = customer.currentChairmanager;
    // A null seat means a guest who eats in but has no chair at present.
    entry["seat"] = chair ? json{{"table", state::PathOf(chair->currentTableManager)}, {"chair", SeatOf(*chair)}} : json(nullptr);
}
