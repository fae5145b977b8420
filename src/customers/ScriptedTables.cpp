/*
 * Puts a table straight into its full or dirty state without the walk from a counter. Both entry
 * points first check the table through ShownTable, which writes the reason for a refusal into the
 * caller's string. Filling pairs each open chair with an inactive customer from the counters'
 * pools; dirtying goes through the table's own chair and bottle calls.
 */
#include "customers/ScriptedTables.h"

#include <algorithm>

#include "core/IdleLevelDataManager.h"
#include "core/PoolingManager.h"
#include "customers/CustomerManager.h"
#include "customers/CustomerStandart.h"
#include "platform/navigation/NavAgent.h"
#include "platform/scene/SceneObject.h"
#include "stations/Bottle.h"
#include "stations/ChairManager.h"
#include "stations/TableManager.h"

namespace {

TableManager* ShownTable(engine::SceneObject* object, std::string* problem) {
    TableManager* table = object ? object->GetComponent<TableManager>() : nullptr;
    if (!table) *problem = "no table there";
    else if (!table->isActiveAndEnabled()) *problem = "the table is not shown";
    else return table;
    return nullptr;
}

// Takes the first inactive customer in counter order, so the first counter's pool is used up
// before the next one is searched. An active customer is already in play and is passed over.
CustomerStandart* FreeCustomer() {
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    if (!level) return nullptr;
    for (CustomerManager* counter : level->currentCustomerManagers)
        for (CustomerStandart* customer : counter->customerPool)
            if (!customer->gameObject()->activeSelf()) return customer;
    return nullptr;
}

// Activated at the chair with one item in hand, then it sits as a served guest does.
bool SeatGuest(ChairManager* chair, CustomerStandart* guest) {
    // Activation also marks the guest as taken: the next FreeCustomer search skips it.
    guest->gameObject()->SetActive(true);
    guest->transform()->SetPosition(chair->transform()->position());
    if (!chair->Take(guest->gameObject())) return false;
    guest->eatsIn = true;
    guest->bottleCount = 0;
    guest->currentChairmanager = chair;
    PoolingManager* pools = PoolingManager::Instance();
    // Without a pool or a bottle the guest still sits down, with nothing added to its hand.
    if (Bottle* item = pools ? pools->GetBottle() : nullptr) {
        item->transform()->SetPosition(guest->transform()->position());
        guest->currentHoldingBottle.push_back(item->gameObject());
    }
    // The switch comes last so that the eating state starts with the chair, the counters and the
    // item already set.
    guest->SwitchCommand(&guest->eatState);
    return true;
}

}  // namespace

int FillTable(engine::SceneObject* tableObject, std::string* problem) {
    TableManager* table = ShownTable(tableObject, problem);
    if (!table) return -1;
    int seated = 0;
    for (ChairManager* chair : table->chairs) {
        if (!chair || !chair->IsOpenSeat()) continue;
        CustomerStandart* guest = FreeCustomer();
        // Running out of customers is an error only when nobody was seated. With four open chairs
        // and three free customers the result is 3, and problem stays untouched.
        if (!guest) {
            if (seated == 0) *problem = "no open counter has a customer to seat";
            return seated == 0 ? -1 : seated;
        }
        if (SeatGuest(chair, guest)) ++seated;
    }
    return seated;
}

bool DirtyTable(engine::SceneObject* tableObject, std::string* problem) {
    TableManager* table = ShownTable(tableObject, problem);
    if (!table) return false;
    if (table->HasGuests()) {
        *problem = "guests still sit at the table";
        return false;
    }
    // A table that is already dirty counts as success and gets no second load of trash.
    if (table->IsDirty()) return true;
    table->DirtyBucketCount += int(table->chairs.size());
    if (!table->chairs.empty() && table->chairs.front()) table->chairs.front()->DirtyTable();
    table->AllBottlesAte();
    return true;
}
