/*
 * Turns one station component into a JSON entry for the state dump. WriteStationState offers the
 * component to FillIf once per station type; the first type that matches picks its Fill overload,
 * and the chain stops there. The overloads only read the station and assign keys in entry. Links
 * to other stations are written as paths through PathOf, not as nested entries, so a table and its
 * chairs can name each other without recursion.
 */
#include "stations/StationsStateWriter.h"

#include <utility>

#include "core/StateWriter.h"
#include "platform/animation/Animator.h"
#include "stations/BottleManager.h"
#include "stations/ChairManager.h"
#include "stations/ChipsCreator.h"
#include "stations/MoneyAreaManager.h"
#include "stations/PlantCreator.h"
#include "stations/StandManager.h"
#include "stations/TableManager.h"

using nlohmann::json;
using state::PathOf;
using state::Round;

namespace {

// A timer that counts up to a period, as the stations' own fields hold it.
json Timer(float elapsed, float every) { return {{"elapsed", Round(elapsed, 2)}, {"every", Round(every, 2)}}; }

// A cycle an animator drives: the clip it plays and how far into it.
json Cycle(const engine::Animator* animator) {
    // A station without an animator still gets its timer key, with null as the value.
    if (!animator) return nullptr;
    return {{"state", animator->GetCurrentStateName()}, {"elapsed", Round(animator->stateTime(), 2)},
            {"fraction", Round(animator->normalizedTime(), 2)}};
}

// With 6 slots, 5 plants give a growing timer and 6 plants give null.
void Fill(json& entry, const PlantCreator& field) {
    entry["kind"] = "plantField";
    entry["counts"] = {{"plants", field.plantCount}, {"slots", field.emptyPoints.size()}};
    // A full field stops its clock until a potato is taken.
    entry["timers"] = {{"growing", field.plantCount < int(field.emptyPoints.size()) ? Timer(field.timer, PlantCreator::growInterval) : json(nullptr)}};
}

void Fill(json& entry, const ChipsCreator& creator) {
    entry["kind"] = "chipsCreator";
    entry["counts"] = {{"potatoesIn", creator.plantList.size()},
                       {"potatoCapacity", creator.maxPatatoStackAmount},
                       {"chips", creator.CurrentPatatoCounts()}};
    // Chips are paced by the work clip and not by a counter field, so the animator supplies the
    // progress here.
    entry["timers"] = {{"chips", Cycle(creator.anim)}};
}

void Fill(json& entry, const StandManager& stand) {
    entry["kind"] = "sauceStand";
    entry["counts"] = {{"chipsWaiting", stand.WaitingChipsCount()},
                       {"chipsCapacity", stand.maxBucketCapacity},
                       {"bottles", stand.BottleCount()}};
    entry["shelf"] = PathOf(stand.bottleManager);
    entry["timers"] = {{"sauce", Cycle(stand.machineAnimator)}};
}

void Fill(json& entry, const BottleManager& shelf) {
    entry["kind"] = "shelf";
    // The doubled braces make an object with one key; a single pair would build the two-element
    // array of name and number.
    entry["counts"] = {{"bottles", shelf.CurrentBottleCount()}};
}

void Fill(json& entry, const MoneyAreaManager& area) {
    entry["kind"] = "moneyArea";
    entry["counts"] = {{"money", area.currentMoneyCount}};
    entry["flags"] = {{"tutorialMoney", area.isTutorialMoney}};
    entry["shown"] = {{"notes", area.visibleNoteCount()}, {"bundles", area.visibleBundleCount()}};
}

void Fill(json& entry, const TableManager& table) {
    entry["kind"] = "table";
    entry["counts"] = {{"items", table.bottles.size()}, {"chairs", table.chairs.size()}};
    entry["state"] = table.IsDirty() ? "dirty" : "clean";
    entry["moneyArea"] = PathOf(table.moneyAreaManager);
    // Written even while nobody eats, because TableManager pauses this clock without resetting it:
    // a table stopped at 1.5 s keeps showing 1.5.
    entry["timers"] = {{"eating", Timer(table.timer, TableManager::eatInterval)}};
}

// Names for the dump, matched by value. A state added to ChairState needs a row here, or its
// chairs are dumped with a null state.
constexpr std::pair<ChairManager::ChairState, const char*> chairStates[] = {
    {ChairManager::ChairState::Empty, "Empty"},
    {ChairManager::ChairState::Dirty, "Dirty"},
    {ChairManager::ChairState::CustomerWaiting, "CustomerWaiting"},
    {ChairManager::ChairState::CustomerEating, "CustomerEating"},
    {ChairManager::ChairState::WalkingProcess, "WalkingProcess"},
};

void Fill(json& entry, const ChairManager& chair) {
    entry["kind"] = "chair";
    // Stays null when no row of chairStates matches.
    entry["state"] = nullptr;
    for (const auto& [state, name] : chairStates)
        if (chair.chairState == state) entry["state"] = name;
    entry["table"] = PathOf(chair.currentTableManager);
}

// The pointer form of dynamic_cast gives null on a mismatch instead of throwing, so entry is left
// untouched for the next type. New Fill overloads must be declared above this template:
// argument-dependent lookup at instantiation does not look into the unnamed namespace.
template <class T> bool FillIf(const engine::Component& component, json& entry) {
    const auto* station = dynamic_cast<const T*>(&component);
    if (station) Fill(entry, *station);
    return station != nullptr;
}

}  // namespace

// A new station type needs both a Fill overload and a FillIf term here. If one station type ever
// derives from another, the derived one must come first, or the base would claim it.
bool WriteStationState(const engine::Component& component, json& entry) {
    return FillIf<PlantCreator>(component, entry) || FillIf<ChipsCreator>(component, entry) ||
           FillIf<StandManager>(component, entry) || FillIf<BottleManager>(component, entry) ||
           FillIf<MoneyAreaManager>(component, entry) || FillIf<TableManager>(component, entry) ||
           FillIf<ChairManager>(component, entry);
}
