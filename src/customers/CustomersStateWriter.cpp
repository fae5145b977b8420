/*
 * Turns the live state of serving stations, customers and cars into JSON entries. A station
 * component is tried against three types in turn, and the matching Fill overload writes its kind,
 * counts, flags and timers. An agent is recognised by the component found on its object, and its
 * entry is built from scratch. Both entry points return false when nothing matches, and the entry
 * is then left as it came in. The game objects are only read here.
 */
#include "customers/CustomersStateWriter.h"

#include <algorithm>

#include "core/StateWriter.h"
#include "customers/CustomerManager.h"
#include "customers/CustomerStandart.h"
#include "customers/DiningStateWriter.h"
#include "customers/DriveTruManager.h"
#include "customers/Package.h"
#include "customers/PackageServiceCar.h"
#include "customers/PackageServicePrepareStand.h"
#include "stations/MoneyAreaManager.h"

using nlohmann::json;
using state::PathOf;
using state::Round;

namespace {

json Timer(float elapsed, float every) { return {{"elapsed", Round(elapsed, 2)}, {"every", Round(every, 2)}}; }

void Fill(json& entry, const CustomerManager& counter) {
    // The sauce machine flag is tested first, so a counter with both flags set is written as
    // "sauceMachine".
    entry["kind"] = counter.isSauceMachine ? "sauceMachine" : counter.isAutomat ? "automat" : "counter";
    entry["counts"] = {{"bottles", counter.BottleCount()},
                       {"saucedChips", counter.SaucedChipsCount()},
                       {"customersInLine", counter.customerStandartPool.size()}};
    entry["flags"] = {{"playerIn", counter.isPlayerIn}, {"workerBought", counter.isWorkerBought}, {"delivering", counter.isDelivering}};
    entry["moneyArea"] = PathOf(counter.moneyAreaManager);
    // The same test the counter makes before it counts towards the next sale.
    const bool serving = (counter.isPlayerIn || counter.isWorkerBought || counter.isAutomat) && !counter.currentBottles.empty() && counter.customersLined &&
                         !counter.isDelivering;
    // A null timer means the clock is not counting at the moment, which a reader can tell apart
    // from a clock that has just started at 0.
    entry["timers"] = {{"serving", serving ? Timer(counter.timer, counter.workSpeed) : json(nullptr)}};
    // An empty line is not a still line: this needs at least one customer waiting while nothing is
    // being served.
    entry["lineStill"] = !counter.customerStandartPool.empty() && !serving;
}

void Fill(json& entry, const PackageServicePrepareStand& stand) {
    entry["kind"] = "packageStand";
    // inPackage is 0 both when there is no current package and when the current one holds no
    // bottles yet.
    entry["counts"] = {{"bottles", stand.WaitingBottleCount()},
                       {"packages", stand.PackageCount()},
                       {"inPackage", stand.currentPackage ? stand.currentPackage->bottleCounter : 0}};
    entry["flags"] = {{"playerIn", stand.isPlayerIn}, {"delivering", stand.isDelivering}};
    // Packing does not ask whether the player is in; waiting bottles and no delivery under way are
    // enough.
    const bool packing = !stand.bottles.empty() && !stand.isDelivering;
    entry["timers"] = {{"packing", packing ? Timer(stand.timer, stand.prepareTime) : json(nullptr)}};
}

void Fill(json& entry, const DriveTruManager& window) {
    entry["kind"] = "driveThru";
    // frontCarWants is what the front car still lacks: DriveTruManager::Deliver counts it down by
    // one for each package handed over.
    entry["counts"] = {{"packages", window.PackageCount()}, {"cars", window.cars.size()}, {"frontCarWants", window.currentFishAmount}};
    entry["flags"] = {{"playerIn", window.isPlayerIn}, {"workerBought", window.isWorkerBought}, {"delivering", window.isDelivering}};
    entry["moneyArea"] = PathOf(window.moneyAreaManager);
    // Mirrors the test in DriveTruManager::OnFrame that lets the timer run, so the two must change
    // together. Cars are not part of it, so lineStill below says nothing about whether a car is
    // waiting.
    const bool serving = (window.isPlayerIn || window.isWorkerBought) && !window.packageList.empty() && !window.isDelivering;
    entry["timers"] = {{"serving", serving ? Timer(window.timer, window.packageInTimer) : json(nullptr)}};
    entry["lineStill"] = !serving;
}

// The cast doubles as the type test. On a mismatch the entry stays untouched and false lets the
// caller try the next type; T picks the Fill overload at compile time.
template <class T> bool FillIf(const engine::Component& component, json& entry) {
    const auto* station = dynamic_cast<const T*>(&component);
    if (station) Fill(entry, *station);
    return station != nullptr;
}

json Agent(const char* kind, const engine::SceneObject& object) {
    return {{"kind", kind}, {"path", object.Path()}, {"id", object.GetInstanceID()}, {"position", state::Vec(object.transform()->position())}};
}

}  // namespace

bool WriteCustomersStation(const engine::Component& component, json& entry) {
    // The chain stops at the first match, so at most one Fill writes to the entry.
    return FillIf<CustomerManager>(component, entry) || FillIf<PackageServicePrepareStand>(component, entry) ||
           FillIf<DriveTruManager>(component, entry);
}

bool WriteCustomersAgent(const engine::SceneObject& object, json& entry) {
    // A customer component that is not active and enabled is passed over, and the object then
    // still gets its chance as a car.
    if (const auto* customer = object.GetComponent<CustomerStandart>(); customer && customer->isActiveAndEnabled()) {
        // This assignment replaces the whole entry, so it has to come before the other keys are
        // added.
        entry = Agent("customer", object);
        entry["state"] = customer->currentCommand ? json(std::string(customer->currentCommand->Name())) : json(nullptr);
        entry["wants"] = customer->bottleCount;
        entry["holding"] = customer->currentHoldingBottle.size();
        entry["counter"] = PathOf(customer->currentCustomerManager);
        // Customers of a counter share one path; their place in its line tells them apart too.
        if (const CustomerManager* counter = customer->currentCustomerManager) {
            const auto& line = counter->customerStandartPool;
            const auto at = std::find(line.begin(), line.end(), customer);
            // The place counts from 0, so the third customer in line gets 2. It is null when the
            // customer has a counter but is not in its line, and the key is absent when there is
            // no counter.
            entry["placeInLine"] = at == line.end() ? json(nullptr) : json(at - line.begin());
        }
        WriteGuestState(*customer, entry);
        return true;
    }
    if (const auto* car = object.GetComponent<PackageServiceCar>(); car && car->isActiveAndEnabled()) {
        entry = Agent("car", object);
        entry["wants"] = car->PackageAmount;
        entry["station"] = Round(car->currentStation, 3);
        return true;
    }
    return false;
}
