/*
 * Turns the running level into a flat list of sites, one reading per call of Read. Read first
 * resets what belongs to a single reading, then runs the passes for player, stations, counters,
 * money, pads and scene layers, which append to the same world and share one cache of colliders.
 * Pads and offices are also kept by site key, so that PadOf, BuyableButtons and OfficeLevels lead
 * from a site back to live objects until the next reading. Money and customer changes come from
 * comparing counts with those of earlier readings. The static report functions at the end need no
 * reading: they go to the level data and the saved progress.
 */
#include "bot/BotSensors.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/IdleLevelDataManager.h"
#include "customers/CustomerManager.h"
#include "customers/DriveTruManager.h"
#include "customers/PackageServicePrepareStand.h"
#include "economy/ButtonBaseClass.h"
#include "economy/ButtonParent.h"
#include "economy/CustomerStandWorkerUnlocker.h"
#include "economy/OnHireWorker.h"
#include "economy/PayableBaseClass.h"
#include "economy/PrepareStandWorkerUnlock.h"
#include "franchise/FranchiseProgress.h"
#include "platform/Runtime.h"
#include "platform/data/Layers.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "player/PlayerCarryBottleState.h"
#include "player/PlayerCarryChipsState.h"
#include "player/PlayerCarryPackages.h"
#include "player/PlayerCarryPlants.h"
#include "player/PlayerCollectingDirtyBottles.h"
#include "player/PlayerControllerManager.h"
#include "presentation/PlayerCameraController.h"
#include "stations/BottleManager.h"
#include "stations/ChipsCreator.h"
#include "stations/MoneyAreaManager.h"
#include "stations/PlantCreator.h"
#include "stations/StandManager.h"
#include "stations/TableManager.h"

namespace {

// A quarter of the int range, so that up to four such rooms can be added without overflow.
constexpr int plenty = INT_MAX / 4;   // room of a taker without a limit
constexpr int minimumTrash = 2;       // a dirty table with no count still yields two pieces
// A cache keyed by object address is emptied at the start of a reading once it holds more entries
// than this.
constexpr size_t staleEntriesLimit = 4096;

bool Shown(const engine::SceneObject* object) { return object && !object->destroyed() && object->activeInHierarchy(); }

template <class T> bool Live(const T* component) { return component && component->isActiveAndEnabled() && Shown(component->gameObject()); }

// A site on the object's own trigger volume, or null when the object has none to enter.
bool SiteOn(SiteKind kind, const engine::SceneObject& object, engine::Collider* volume, BotSite& site) {
    // Without a volume the caller's site is left as it was, so it must not be used after a false
    // result.
    if (!volume) return false;
    // Callers reuse one BotSite through a whole loop; this reset keeps the stock or price of the
    // previous site from leaking into the next.
    site = {};
    site.kind = kind;
    site.key = object.GetInstanceID();
    site.volume = volume->bounds();
    glm::vec3 middle = site.volume.center();
    // The point lies on the floor of the volume, not at half its height: a box from y 0 to y 3
    // gives y 0.
    site.center = {middle.x, site.volume.min.y, middle.z};
    return true;
}

// Stand in a spot inside the site's volume (a counter's waiting area) rather than in its middle.
void StandIn(BotSite& site, const engine::Collider* spot) {
    // Without an enabled spot the site keeps the volume and center it already has. Key and kind
    // stay the same either way.
    if (!spot || !spot->isActiveAndEnabled()) return;
    site.volume = spot->bounds();
    glm::vec3 middle = site.volume.center();
    site.center = {middle.x, site.volume.min.y, middle.z};
}

int Clamped(size_t count) { return int(std::min<size_t>(count, size_t(plenty))); }

// Climbs the parents up to the root. An object counts as below itself, and a null object is below
// nothing.
bool Below(const engine::SceneObject* object, const engine::SceneObject* ancestor) {
    for (; object; object = object->parentObject())
        if (object == ancestor) return true;
    return false;
}

// Falls back to 0 without a runtime, so that the report functions can still build their save keys.
int ActiveBuildIndex() { return engine::Runtime::HasCurrent() ? engine::Runtime::Current().activeScene().buildIndex() : 0; }

}  // namespace

// Scans the components anew on each call, whereas Volumes::Of makes the same choice from a cached
// list of colliders.
engine::Collider* SiteVolume(const engine::SceneObject& object) {
    for (const auto& component : object.components())
        if (auto* collider = dynamic_cast<engine::Collider*>(component.get()); collider && collider->isTrigger && collider->enabled())
            return collider;
    return nullptr;
}

void BotSensors::Volumes::Clear() {
    // The order list points into these entries, so the two have to be emptied together.
    entries.clear();
    order.clear();
    next = 0;
}

// Guesses that the object asked for is the one at the cursor and falls back to the map when it is
// not. If a reading asked for A, B, C and the next asks for A, C, the second ask finds B in its
// slot, looks C up and writes it there, so the following reading guesses right again.
engine::Collider* BotSensors::Volumes::Of(const engine::SceneObject& object) {
    Entry* known = next < order.size() ? order[next] : nullptr;
    // The handle is compared rather than the map's key, because a new object may sit at the
    // address of one that is gone.
    if (!known || known->object.Get() != &object) {
        // Pointers to the values of an unordered_map survive a rehash, which is what lets the
        // order list keep them.
        known = &entries[&object];
        if (next < order.size())
            order[next] = known;
        else
            order.push_back(known);
    }
    ++next;
    Entry& entry = *known;
    // True for a new entry, for an address taken over by another object and for an object that has
    // gained components; the colliders are then gathered again.
    if (entry.object.Get() != &object || entry.components != object.components().size()) {
        entry.object = &object;
        entry.components = object.components().size();
        entry.colliders.clear();
        for (const auto& component : object.components())
            if (auto* collider = dynamic_cast<engine::Collider*>(component.get())) entry.colliders.push_back(collider);
    }
    // Trigger and enabled state are tested on each ask and not cached, so switching a collider on
    // or off shows at once.
    for (engine::Collider* collider : entry.colliders)
        if (collider->isTrigger && collider->enabled()) return collider;
    return nullptr;
}

// Each call moves the cursor of the cache on by one, even from the const passes; the cache is
// mutable for that reason.
bool BotSensors::MakeSite(SiteKind kind, const engine::SceneObject& object, BotSite& site) const {
    return SiteOn(kind, object, volumes.Of(object), site);
}

// Reading

bool BotSensors::Read(BotWorld& world) {
    // A fresh reading in lists that keep their room, so that a frame allocates none.
    std::vector<BotSite> sites = std::move(world.sites);
    std::vector<engine::Bounds> padVolumes = std::move(world.padVolumes);
    sites.clear();
    padVolumes.clear();
    // Returns the remaining fields to their defaults, so that a field no pass fills this time does
    // not keep its old value.
    world = {};
    world.sites = std::move(sites);
    world.padVolumes = std::move(padVolumes);
    // Reset before the early return below, so a reading that fails reports no change. The watched
    // counts are not cleared here, since they hold the values to compare with.
    collectedDelta = 0;
    servedDelta = 0;
    pads.clear();
    seenPads.clear();
    offices.clear();
    // Entries of objects gone stay behind; start over now and then rather than search for them.
    if (volumes.entries.size() > staleEntriesLimit) volumes.Clear();
    // The cursor has to start over with each reading, or the guesses would not line up with the
    // order of asks.
    volumes.next = 0;
    if (padKinds.size() > staleEntriesLimit) padKinds.clear();
    // The passes use both instances without testing them again. On false the world stays empty,
    // and the lookups by key find no pad and no office.
    if (!PlayerControllerManager::Instance() || !IdleLevelDataManager::Instance()) return false;
    ReadPlayer(world);
    ReadStations(world);
    ReadCounters(world);
    ReadMoney(world);
    ReadPads(world);
    ReadSceneLayers(world);
    return true;
}

void BotSensors::ReadPlayer(BotWorld& world) const {
    PlayerControllerManager* player = PlayerControllerManager::Instance();
    world.player = player->transform()->position();
    world.capacity = player->MaxStackAmount();
    world.money = IdleLevelDataManager::Instance()->Money;
    // The state is recognized by identity, not by type. When none of the branches below matches,
    // carry and carried keep the defaults set in Read.
    const PlayerBaseState* state = player->currentState;
    // The carry states count what is carried and what is still flying to the stack.
    if (state && state == player->carryBottleState.get()) {
        world.carry = BotCarry::Bottles;
        // The larger count wins: 5 in the carry state and 3 on the player read as 5.
        world.carried = std::max(player->carryBottleState->tempBottleCount, player->currentBottleCount);
    } else if (state && state == player->carryChipsState.get()) {
        world.carry = BotCarry::Chips;
        world.carried = player->carryChipsState->chipsCount;
    } else if (state && state == player->carryPlantsState.get()) {
        world.carry = BotCarry::Plants;
        world.carried = player->carryPlantsState->plantCount;
    } else if (state && state == player->carryPackagesState.get()) {
        world.carry = BotCarry::Packages;
        world.carried = player->currentPackageCount;
    } else if (state && state == player->collectingDirtyBottlesState.get()) {
        world.carry = BotCarry::Trash;
        world.carried = player->currentDirtyBottleCount;
    }
}

// For these sites stock is what lies there, room is how many more pieces fit and held is what
// already waits there. Stations that are not live or have no trigger volume are left out.
void BotSensors::ReadStations(BotWorld& world) const {
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    BotSite site;
    for (PlantCreator* field : level->plantCreators)
        if (Live(field) && MakeSite(SiteKind::PlantField, *field->gameObject(), site)) {
            site.stock = std::max(field->plantCount, 0);
            world.sites.push_back(site);
        }
    for (ChipsCreator* creator : level->currentChipsCreators)
        if (Live(creator) && MakeSite(SiteKind::ChipsCreator, *creator->gameObject(), site)) {
            site.stock = creator->CurrentPatatoCounts();
            // With a maximum of 10 and 7 in the list the room is 3; with 12 in the list it is 0
            // rather than -2.
            site.room = std::max(creator->maxPatatoStackAmount - int(creator->plantList.size()), 0);
            world.sites.push_back(site);
        }
    for (StandManager* stand : level->currentStandManagers)
        if (Live(stand) && MakeSite(SiteKind::SauceStand, *stand->gameObject(), site)) {
            site.room = plenty;
            site.held = Clamped(size_t(stand->WaitingChipsCount()));
            world.sites.push_back(site);
        }
    for (BottleManager* shelf : level->currentBottleManagers)
        if (Live(shelf) && MakeSite(SiteKind::Shelf, *shelf->gameObject(), site)) {
            site.stock = shelf->CurrentBottleCount();
            world.sites.push_back(site);
        }
}

void BotSensors::ReadCounters(BotWorld& world) {
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    BotSite site;
    for (CustomerManager* counter : level->currentCustomerManagers) {
        if (!Live(counter) || !MakeSite(SiteKind::Counter, *counter->gameObject(), site)) continue;
        // An automat has a fixed set of places, so its room is a real number: 12 places with 9
        // bottles leave 3.
        if (counter->isAutomat) {
            site.held = counter->bottleCount;
            site.room = std::max(int(counter->emptytransformList.size()) - counter->bottleCount, 0);
        } else {
            // Added as size_t and clamped afterwards, so that the sum of the two counts cannot
            // overflow an int.
            site.held = Clamped(size_t(counter->BottleCount()) + size_t(counter->SaucedChipsCount()));
            // The counter only tells whether it is full, so the room is either unlimited or none.
            site.room = counter->isNotFull() ? plenty : 0;
            // The waiting area lies inside the counter's volume: standing there both delivers and mans it.
            StandIn(site, counter->playerInCollider);
        }
        site.waiting = Clamped(counter->customerStandartPool.size());
        // Just a counter that is no automat, has no sauce machine and has no worker bought needs
        // the character to stand there.
        site.needsHand = !counter->isAutomat && !counter->isSauceMachine && !counter->isWorkerBought;
        // A line that gets shorter counts as customers served: 5 to 3 adds 2, while 3 to 5 adds
        // nothing. It is the net change between two readings.
        servedDelta += std::max(-Changed(lines, site.key, site.waiting), 0);
        world.sites.push_back(site);
    }
    if (PackageServicePrepareStand* stand = level->currentPackageServicePrepareStand;
        Live(stand) && MakeSite(SiteKind::PackageStand, *stand->gameObject(), site)) {
        site.stock = stand->PackageCount();
        site.held = Clamped(size_t(stand->WaitingBottleCount()));
        site.room = plenty;
        world.sites.push_back(site);
    }
    if (DriveTruManager* window = level->currentDriveTruManager; Live(window) && MakeSite(SiteKind::DriveThru, *window->gameObject(), site)) {
        site.held = Clamped(size_t(window->PackageCount()));
        site.room = plenty;
        site.waiting = Clamped(window->cars.size());
        site.needsHand = !window->isWorkerBought;
        StandIn(site, window->playerInCollider);
        // The window shares the list of lines with the counters; the instance id in the key keeps
        // them apart.
        servedDelta += std::max(-Changed(lines, site.key, site.waiting), 0);
        world.sites.push_back(site);
    }
}

void BotSensors::ReadMoney(BotWorld& world) {
    // Every area, registered or not (tutorial piles are not), in the order they came alive.
    BotSite site;
    for (MoneyAreaManager* area : engine::Runtime::Current().AllOfType<MoneyAreaManager>()) {
        if (!Live(area) || !MakeSite(SiteKind::MoneyArea, *area->gameObject(), site)) continue;
        site.stock = std::max(area->currentMoneyCount, 0);
        // Only the character empties a pile: a drop is money that went into the wallet.
        int change = Changed(moneyPiles, site.key, site.stock);
        // A drop counts when it leaves the pile empty: 120 to 0 adds 120. From 120 to 80 nothing
        // is added, and a later 80 to 0 adds 80.
        if (change < 0 && site.stock == 0) collectedDelta -= change;
        world.sites.push_back(site);
    }
}

void BotSensors::AddPad(BotWorld& world, PayableBaseClass* pad) {
    // The registries and the scene layers can name the same pad; the first one to bring it decides
    // its place in the list.
    if (!Live(pad) || std::find(seenPads.begin(), seenPads.end(), pad) != seenPads.end()) return;
    seenPads.push_back(pad);
    engine::Collider* volume = volumes.Of(*pad->gameObject());
    // Recorded before the payment test, so the volumes of pads that take no money now are in the
    // world too, though no site is made for them.
    if (volume) world.padVolumes.push_back(volume->bounds());
    if (pad->isAdState() || !pad->AcceptsPayment()) return;
    BotSite site;
    if (!SiteOn(SiteKind::Pad, *pad->gameObject(), volume, site)) return;
    // Rounded up, so that 99.2 becomes 100 and the price never falls short of the cost. The cap
    // comes before the cast, because converting a float beyond the int range is undefined.
    site.price = int(std::ceil(std::min(pad->unlockCost, float(plenty))));
    // A pad that hires a cashier frees the character from the counter: as good as an unlock.
    PadKind& kind = padKinds[pad];
    // A new entry has an empty handle, and one left by a pad that is gone no longer matches, so
    // both are filled here; otherwise the casts are skipped.
    if (kind.pad.Get() != pad) {
        kind.pad = pad;
        kind.hiresCashier = dynamic_cast<CustomerStandWorkerUnlocker*>(pad) || dynamic_cast<PrepareStandWorkerUnlock*>(pad);
    }
    site.upgrader = pad->key == StringKeys::Upgrader && !kind.hiresCashier;
    // Stored under the key of the site, which is how PadOf gets from a planned site to the pad.
    pads.emplace_back(site.key, pad);
    world.sites.push_back(site);
}

void BotSensors::ReadPads(BotWorld& world) {
    // The registries first, in their order; the scene's other pads (the cashier pads keep out of
    // both) follow when the layers are read.
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    // A pad listed in both registries is taken from this one, as AddPad ignores it the second
    // time.
    for (PayableBaseClass* pad : level->unlockers) AddPad(world, pad);
    for (PayableBaseClass* pad : level->Upgraders) AddPad(world, pad);
}

// Sorts the objects by layer: pads on the unlock layer, offices on the two office layers, then
// trash cans, and tables for what remains. Sites are added in scene order, so the kinds may be
// mixed.
void BotSensors::ReadSceneLayers(BotWorld& world) {
    const int hr = engine::Layers::ToIndex("HR"), upgrade = engine::Layers::ToIndex("Upgrade");
    const int tableLayer = engine::Layers::ToIndex("TableManager"), trash = engine::Layers::ToIndex("TrashCan");
    const int unlock = engine::Layers::ToIndex("Unlock");
    BotSite site;
    for (engine::SceneObject* object : layered.Objects({hr, upgrade, tableLayer, trash, unlock})) {
        const int layer = object->layer;
        // The cached list also holds hidden objects, so visibility is tested in each reading.
        if (!Shown(object)) continue;
        if (layer == unlock) {
            if (auto* pad = object->GetComponent<PayableBaseClass>()) AddPad(world, pad);
        } else if (layer == hr || layer == upgrade) {
            // The two layers differ in which panel of the owners is searched: the hiring panel for
            // one, the player's upgrades for the other.
            ReadOffice(world, *object, layer == hr);
        } else if (layer == trash) {
            if (MakeSite(SiteKind::TrashCan, *object, site)) {
                site.room = plenty;
                world.sites.push_back(site);
            }
        } else if (auto* table = object->GetComponent<TableManager>(); Live(table) && MakeSite(SiteKind::DirtyTable, *object, site)) {
            // A dirty table with a count of 0 gives 2, and one with 5 gives 5. A clean table still
            // becomes a site, with stock 0.
            site.stock = table->isDirty ? std::max(table->DirtyBucketCount, minimumTrash) : 0;
            world.sites.push_back(site);
        }
    }
}

// Objects only ever join the end of a scene's list, so the cache scans just the newcomers; a removal or
// another scene starts it over. Scene order is kept, so readings match a full scan.
const std::vector<engine::SceneObject*>& BotSensors::LayeredObjects::Objects(std::initializer_list<int> wanted) {
    // The list is not keyed by the wanted layers, so callers have to pass the same ones each time.
    // An object's layer is tested when the object is first scanned.
    const engine::Scene& scene = engine::Runtime::Current().activeScene();
    const auto& all = scene.objects();
    // The size test also keeps the scan position within the list should it have become shorter.
    if (scene.serial() != sceneSerial || scene.removals() != removals || all.size() < scanned) {
        sceneSerial = scene.serial();
        removals = scene.removals();
        scanned = 0;
        objects.clear();
    }
    // The position survives between calls: after 200 scanned objects, a scene of 203 costs three
    // tests.
    for (; scanned < all.size(); ++scanned) {
        engine::SceneObject* object = all[scanned].get();
        // Negative layers are refused, so a wanted index of -1 matches nothing.
        if (std::find(wanted.begin(), wanted.end(), object->layer) != wanted.end() && object->layer >= 0)
            objects.push_back(object);
    }
    return objects;
}

void BotSensors::ReadOffice(BotWorld& world, engine::SceneObject& area, bool workerOffice) {
    BotSite site;
    if (!MakeSite(SiteKind::Office, area, site)) return;
    // Copies the buttons, because ButtonsOf returns a reference into a vector that the next office
    // may cause to grow.
    Office office{site.key, ButtonsOf(area, workerOffice)};
    std::vector<ButtonBaseClass*> buyable = BuyableOf(office);
    // The front button is what would be bought next, so price and hire both describe that one.
    // With an upgrade at 50 and a hire at 200, the site shows 200 and hire; -1 means that nothing
    // can be bought.
    site.price = buyable.empty() ? -1 : buyable.front()->GetCurrentCost();
    site.hire = !buyable.empty() && dynamic_cast<OnHireWorker*>(buyable.front()) != nullptr;
    offices.push_back(std::move(office));
    world.sites.push_back(site);
}

// The buttons of the owners' panels that lie below the office's area. The panels and their buttons
// are laid out when the scene is built, so the search runs again only when an owner, its panel or
// its list of buttons is not the one seen last time.
const std::vector<ButtonBaseClass*>& BotSensors::ButtonsOf(const engine::SceneObject& area, bool workerOffice) {
    const std::vector<ButtonParent*> owners = engine::Runtime::Current().AllOfType<ButtonParent>();
    // A flat list of addresses, each owner's panel followed by its buttons. They are compared and
    // not followed, so an address that has gone stale does no harm here.
    layoutNow.clear();
    for (ButtonParent* owner : owners) {
        layoutNow.push_back(workerOffice ? owner->hrUI : owner->playerUpgradeUI);
        layoutNow.insert(layoutNow.end(), owner->buttons.begin(), owner->buttons.end());
    }
    // The same area may have one entry per kind of office, so both have to match.
    auto known = std::find_if(officeButtons.begin(), officeButtons.end(), [&](const OfficeButtons& entry) {
        return entry.area.Get() == &area && entry.workerOffice == workerOffice;
    });
    // Owners are compared through handles: a new owner at an old address does not pass for the one
    // seen before.
    const auto sameOwners = [&](const OfficeButtons& entry) {
        if (entry.owners.size() != owners.size()) return false;
        for (size_t i = 0; i < owners.size(); ++i)
            if (entry.owners[i].Get() != owners[i]) return false;
        return entry.layout == layoutNow;
    };
    if (known != officeButtons.end() && sameOwners(*known)) return known->buttons;
    if (known == officeButtons.end()) {
        // Entries of areas that are gone are dropped when a new one is about to be added. This
        // comes before the insertion because erasing invalidates iterators.
        std::erase_if(officeButtons, [](const OfficeButtons& entry) { return !entry.area.Get(); });
        known = officeButtons.insert(officeButtons.end(), OfficeButtons{});
    }
    OfficeButtons& entry = *known;
    entry.area = &area;
    entry.workerOffice = workerOffice;
    entry.owners.assign(owners.begin(), owners.end());
    entry.layout = layoutNow;
    entry.buttons.clear();
    for (ButtonParent* owner : owners) {
        // A button belongs to the office when it hangs under its own owner's panel of the wanted
        // kind; the area serves as the cache key. An owner without that panel adds nothing.
        const engine::SceneObject* panel = workerOffice ? owner->hrUI : owner->playerUpgradeUI;
        for (ButtonBaseClass* button : owner->buttons)
            if (button && panel && Below(button->gameObject(), panel)) entry.buttons.push_back(button);
    }
    return entry.buttons;
}

// Evaluated anew on each call, since costs and what can be afforded change while the list of
// buttons stays the same.
std::vector<ButtonBaseClass*> BotSensors::BuyableOf(const Office& office) const {
    // Keeps the result of the cast, so that it is made once per button and not in each comparison
    // of the sort.
    struct Candidate {
        ButtonBaseClass* button;
        bool hire;
    };
    std::vector<Candidate> candidates;
    for (ButtonBaseClass* button : office.buttons) {
        const engine::Button* buy = button->buyButton;
        if (!buy || !buy->enabled() || !buy->interactable || button->isUpgradesMaxed() || !button->isAbleToBuy()) continue;
        candidates.push_back({button, dynamic_cast<OnHireWorker*>(button) != nullptr});
    }
    // Hires at 200 and 120 with upgrades at 30 and 80 come out as 120, 200, 30, 80. The stable
    // sort keeps buttons of equal cost in panel order, so the choice does not flip between
    // readings.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.hire != b.hire) return a.hire;
        return a.button->GetCurrentCost() < b.button->GetCurrentCost();
    });
    std::vector<ButtonBaseClass*> buyable;
    buyable.reserve(candidates.size());
    for (const Candidate& candidate : candidates) buyable.push_back(candidate.button);
    return buyable;
}

// Remembers the new value on each call, so a change is reported once. A key not asked for in some
// readings keeps its last value and is compared with that when it returns.
int BotSensors::Changed(std::vector<Watched>& watched, int key, int value) {
    for (Watched& each : watched)
        if (each.key == key) {
            int change = value - each.value;
            each.value = value;
            return change;
        }
    // The first sight of a key sets the baseline: a pile that already holds 500 does not count as
    // a change.
    watched.push_back({key, value});
    return 0;
}

// Live pieces

PayableBaseClass* BotSensors::PadOf(int key) const {
    // Holds the pads that took payment at the last reading; other pads give null even when they
    // are visible.
    for (const auto& [padKey, pad] : pads)
        if (padKey == key) return pad;
    return nullptr;
}

std::vector<ButtonBaseClass*> BotSensors::BuyableButtons(int officeKey) const {
    for (const Office& office : offices)
        if (office.key == officeKey) return BuyableOf(office);
    return {};
}

// Sums over the whole button list, including buttons that are maxed or cannot be bought now. An
// unknown key gives 0.
int BotSensors::OfficeLevels(int officeKey) const {
    int levels = 0;
    for (const Office& office : offices)
        if (office.key == officeKey)
            for (const ButtonBaseClass* button : office.buttons) levels += button->level();
    return levels;
}

bool BotSensors::CanMove() const {
    PlayerControllerManager* player = PlayerControllerManager::Instance();
    GameManager* game = GameManager::Instance();
    // Without a game manager the game counts as running; without a player there is no moving.
    return player && !player->isUpgradeState && (!game || game->IsPlayGame);
}

float BotSensors::PlayerSpeed() const {
    PlayerControllerManager* player = PlayerControllerManager::Instance();
    return player ? player->Speed() : 0.0f;
}

glm::vec3 BotSensors::PlayerVelocity() const {
    PlayerControllerManager* player = PlayerControllerManager::Instance();
    return player && player->rb ? player->rb->velocity : glm::vec3(0);
}

float BotSensors::OrbitalAngle() const {
    PlayerCameraController* camera = PlayerCameraController::Instance();
    return camera ? camera->OrbitalAngle : 0.0f;
}

// Report

float BotSensors::FranchiseProgress() {
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    if (!level) return 0;
    // The leading colons are needed, because inside this class the bare name means this very
    // function.
    return std::clamp(::FranchiseProgress::SavedProgress(level->CurrentSceneName), 0.0f, 1.0f);
}

bool BotSensors::FranchiseCompletedKey() {
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    // An empty scene name is turned down before the saved progress is asked.
    return level && !level->CurrentSceneName.empty() && ::FranchiseProgress::IsCompleted(level->CurrentSceneName);
}

int BotSensors::PadsDone() {
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    if (!level) return 0;
    // Counted again only when the save's keys or the pads changed: the autopilot asks every frame.
    struct Count {
        long keySetVersion = -1;
        int buildIndex = 0;
        std::vector<std::pair<PayableBaseClass*, StringKeys>> pads;
        int done = 0;
    };
    // Shared by all callers and kept for the life of the program, hence the build index and the
    // pad list among the things compared.
    static Count last;
    const long version = engine::Prefs::Store().keySetVersion();
    const int buildIndex = ActiveBuildIndex();
    auto samePads = [&] {
        // The sizes must agree first, since the loop below indexes the registry by the length of
        // the old list.
        if (level->unlockers.size() != last.pads.size()) return false;
        for (size_t i = 0; i < last.pads.size(); ++i) {
            PayableBaseClass* pad = level->unlockers[i];
            if (pad != last.pads[i].first || (pad && pad->key != last.pads[i].second)) return false;
        }
        return true;
    };
    if (version == last.keySetVersion && buildIndex == last.buildIndex && samePads()) return last.done;
    // The save key is the pad's key name followed by the build index, so the same pad name counts
    // separately in each level. It is enough that the key exists; its value is not read.
    const std::string index = std::to_string(buildIndex);
    last.done = int(std::count_if(level->unlockers.begin(), level->unlockers.end(),
                                  [&](PayableBaseClass* pad) { return pad && engine::Prefs::HasKey(pad->KeyName() + index); }));
    last.keySetVersion = version;
    last.buildIndex = buildIndex;
    last.pads.clear();
    // A null pad gets a filler key, which samePads never compares.
    for (PayableBaseClass* pad : level->unlockers) last.pads.emplace_back(pad, pad ? pad->key : StringKeys::Upgrader);
    return last.done;
}

std::vector<std::string> BotSensors::DonePadNames() {
    std::vector<std::string> names;
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    if (!level) return names;
    // The same test as in PadsDone, but made anew on each call.
    const std::string index = std::to_string(ActiveBuildIndex());
    for (PayableBaseClass* pad : level->unlockers)
        if (pad && engine::Prefs::HasKey(pad->KeyName() + index)) names.push_back(pad->gameObject()->name);
    return names;
}

int BotSensors::PadsTotal() {
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    // Counts null entries of the registry too, which PadsDone leaves out.
    return level ? int(level->unlockers.size()) : 0;
}
