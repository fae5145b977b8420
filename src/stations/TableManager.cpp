/*
 * Runs a table through its cycle of filling, eating, dirt and cleaning. GetBottle stacks items,
 * OnFrame eats them from the top on a shared timer, and the last one leads to AllBottlesAte.
 * Guests take a second path: GuestLeft adds up their leftovers and ends in the same AllBottlesAte.
 * CleanTable closes both paths by resetting isDirty and DirtyBucketCount.
 */
#include "stations/TableManager.h"

#include <algorithm>

#include "core/IdleLevelDataManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "stations/Bottle.h"
#include "stations/ChairManager.h"
#include "stations/MoneyAreaManager.h"

namespace {

constexpr float itemJumpHeight = 2;
constexpr float itemJumpSeconds = 0.2f;

}  // namespace

void TableManager::OnStart() {
    hasKey = engine::Prefs::HasKey(trashKey);
    ShowTrash(false);
}

// Chairs stay listed after the table goes away; a table shown again does not list them twice.
void TableManager::OnActivate() {
    auto* level = IdleLevelDataManager::Instance();
    for (ChairManager* chair : chairs) {
        if (!chair) continue;
        if (level) LevelRegistries::Join(level->currentChairManagers, chair);
        chair->currentTableManager = this;
    }
}

void TableManager::OnFrame() {
    // An interrupted meal keeps its elapsed time, since timer is neither advanced nor reset here.
    if (bottles.empty() || !AllChairsEating()) return;
    timer += engine::Time::Delta();
    if (timer < eatInterval) return;
    EatLastItem();
    // An empty table returned above, so this is reached only right after an item was eaten and
    // fires once per stack.
    if (bottles.empty()) AllBottlesAte();
}

// An unset chair slot counts as eating so that it can't block the table; with no chairs at all the
// result is true.
bool TableManager::AllChairsEating() const {
    return std::all_of(chairs.begin(), chairs.end(), [](const ChairManager* chair) {
        return !chair || chair->chairState == ChairManager::ChairState::CustomerEating;
    });
}

void TableManager::EatLastItem() {
    Bottle* eaten = bottles.back();
    bottles.pop_back();
    eaten->gameObject()->SetActive(false);
    eaten->transform()->SetParent(nullptr);
    // Starts the next item from zero and drops any overshoot: at 4.03 s the extra 0.03 is not
    // carried over.
    timer = 0;
    if (moneyAreaManager) moneyAreaManager->GiveMoney(moneyAmount);
}

void TableManager::GetBottle(const std::vector<Bottle*>& bottlesTemp) {
    DirtyBucketCount += int(bottlesTemp.size());
    glm::vec3 base = bottleStackPosition ? bottleStackPosition->localPosition() : glm::vec3(0);
    // Walks the list backwards, so a, b, c are stacked as c, b, a. Testing before the decrement
    // lets the unsigned index reach 0 and stop, and skips an empty list.
    for (size_t i = bottlesTemp.size(); i-- > 0;) {
        Bottle* item = bottlesTemp[i];
        if (!item) continue;
        item->transform()->SetParent(transform());
        bottles.push_back(item);
        // The size already includes this item: on an empty table the first lands 0.65 above base
        // and the second 1.3. The position is local, so the item must be parented to the table
        // first.
        glm::vec3 landing = base + glm::vec3(0, bottleOffset * float(bottles.size()), 0);
        engine::Tweens::LocalJump(item->transform(), landing, itemJumpHeight, 1, itemJumpSeconds);
    }
}

void TableManager::AllBottlesAte() {
    // Raised before isDirty is set, so a listener called from here still sees the table as clean.
    OnAllBottlesDone.Raise();
    isDirty = true;
    ShowTrash(true);
    for (ChairManager* chair : chairs)
        if (chair) chair->PushAskew();
}

void TableManager::CleanTable() {
    // Must come before the flag is reset; cleaning a clean table is not counted.
    if (isDirty) ++timesCleaned;
    DirtyBucketCount = 0;
    isDirty = false;
    ShowTrash(false);
    for (ChairManager* chair : chairs)
        if (chair) chair->CleanTable();
}

glm::vec3 TableManager::GetTableSitPosition() const {
    return getInPosition ? getInPosition->position() : transform()->position();
}

void TableManager::DirtyTable(ChairManager*) {
    // hasKey mirrors the saved key from OnStart on, which spares a write on each later report.
    if (hasKey) return;
    engine::Prefs::SetInt(trashKey, 1);
    hasKey = true;
}

void TableManager::ShowTrash(bool shown) const {
    if (trashObject) trashObject->SetActive(shown);
}

bool TableManager::IsOpen() const { return isActiveAndEnabled() && !isDirty; }

bool TableManager::HasGuests() const {
    return std::any_of(chairs.begin(), chairs.end(), [](const ChairManager* chair) { return chair && chair->guest; });
}

// The trash counts what the guest ate, so a cleaning carrier takes that many pieces.
void TableManager::GuestLeft(ChairManager* chair) {
    DirtyBucketCount += chair ? chair->eaten : 0;
    ++guestsFed;
    // HasGuests looks at every chair, so the leaving chair's guest must already be cleared, or the
    // table would still seem occupied. The isDirty test keeps AllBottlesAte from running again.
    if (isDirty || HasGuests()) return;
    if (chair) chair->DirtyTable();
    AllBottlesAte();
}
