/*
 * Handles the character while it carries nothing. Enter looks up the layers, and TriggerEnter then
 * offers each touched collider to the Take and Clean methods in turn until one accepts. An
 * accepting method starts the item's flight into the hands and switches to the matching carry
 * state at once, without waiting for the landing. Slots in the hands are existing objects that are
 * switched on, while the flying object is hidden on arrival.
 */
#include "player/PlayerWanderState.h"

#include <algorithm>

#include "core/PoolingManager.h"
#include "customers/CustomerManager.h"
#include "customers/Package.h"
#include "customers/PackageServicePrepareStand.h"
#include "platform/tween/Tween.h"
#include "player/CarryHelpers.h"
#include "player/PlayerCarryBottleState.h"
#include "player/PlayerCarryChipsState.h"
#include "player/PlayerCarryPackages.h"
#include "player/PlayerCarryPlants.h"
#include "player/PlayerCollectingDirtyBottles.h"
#include "player/PlayerControllerManager.h"
#include "stations/Bottle.h"
#include "stations/BottleManager.h"
#include "stations/ChipsCreator.h"
#include "stations/Chips.h"
#include "stations/Plant.h"
#include "stations/PlantCreator.h"
#include "stations/TableManager.h"

// The layer indices are -1 until this has run, so it must come before the trigger handlers, which
// compare colliders against them.
void PlayerWanderState::Enter(PlayerControllerManager* manager) {
    nLayerPlantManager = carry::Layer("PlantManager");
    nLayerChipsManager = carry::Layer("ChipsManager");
    nLayerTableManager = carry::Layer("TableManager");
    nLayerPackageServiceStand = carry::Layer("PackageServiceStand");
    nLayerBottleManager = carry::Layer("BottleManager");
    nLayerCustomerStand = carry::Layer("CustomerStand");
    timer = 0;
    tempBottleCount = 0;
}

void PlayerWanderState::Tick(PlayerControllerManager* manager) { manager->MovePlayer(); }

void PlayerWanderState::Exit(PlayerControllerManager* manager) {}

// Standing in a trigger gives nothing. Goods are taken only on entering, so a station that was
// empty at the first touch has to be entered again.
void PlayerWanderState::TriggerStay(PlayerControllerManager* manager, engine::Collider* other) {}

void PlayerWanderState::TriggerExit(PlayerControllerManager* manager, engine::Collider* other) {
    timer = 0;
    if (!carry::OnLayer(other, nLayerCustomerStand)) return;
    auto* counter = carry::StationOf<CustomerManager>(other);
    // The tutorial call is made on leaving, and only for a stand marked as an automat; walking
    // away from another customer stand does nothing more.
    if (counter && counter->isAutomat) carry::Tutorial(16);
}

// Each method returns false without side effects when the collider is not its kind of station or
// has nothing to give, so the next can try. The first true ends the search, which keeps one touch
// from switching state twice.
void PlayerWanderState::TriggerEnter(PlayerControllerManager* manager, engine::Collider* other) {
    if (TakeBottle(manager, other)) return;
    if (CleanTable(manager, other)) return;
    if (TakePackage(manager, other)) return;
    if (TakeChips(manager, other)) return;
    TakePlant(manager, other);
}

bool PlayerWanderState::TakeBottle(PlayerControllerManager* manager, engine::Collider* other) {
    if (!carry::OnLayer(other, nLayerBottleManager)) return false;
    auto* shelf = carry::StationOf<BottleManager>(other);
    if (!shelf || shelf->CurrentBottleCount() <= 0 || shelf->bottles.empty()) return false;
    carry::PlayStackSound();
    // The shelf's last bottle itself flies, not a copy, so it is taken off the shelf first and
    // hidden on landing.
    Bottle* bottle = shelf->bottles.back();
    shelf->MinusBottle(bottle);
    const glm::vec3 to = manager->bottleStackPosition ? manager->bottleStackPosition->position()
                                                      : manager->transform()->position();
    carry::Fly(bottle->gameObject(), to, 2, 0.1f, [manager, bottle] {
        bottle->gameObject()->SetActive(false);
        // The count still excludes this bottle, so it is also the index of the next free slot: 0
        // held gives slot 0. A count past the end is held at the last slot. The count rises only
        // on landing.
        const int slot = std::clamp(manager->currentBottleCount, 0, int(manager->bottles.size()) - 1);
        manager->bottles[size_t(slot)]->gameObject()->SetActive(true);
        ++manager->currentBottleCount;
    });
    manager->SwitchState(manager->carryBottleState.get());
    return true;
}

bool PlayerWanderState::CleanTable(PlayerControllerManager* manager, engine::Collider* other) {
    if (!carry::OnLayer(other, nLayerTableManager)) return false;
    auto* table = carry::StationOf<TableManager>(other);
    if (!table || !table->isDirty) return false;
    // The trash is read from the table before it is cleaned, so the number of pieces is the one
    // from the dirty table.
    CollectTrash(manager, table);
    table->CleanTable();
    manager->SwitchState(manager->collectingDirtyBottlesState.get());
    return true;
}

void PlayerWanderState::CollectTrash(PlayerControllerManager* manager, TableManager* table) {
    auto* pool = PoolingManager::Instance();
    // A table without a count above zero still gives 2 pieces, and there are never more than the
    // chips slots that show them: a count of 5 with 3 slots gives 3.
    const int pieces = std::min(table->DirtyBucketCount > 0 ? table->DirtyBucketCount : 2, int(manager->chips.size()));
    for (int k = 0; k < pieces; ++k) {
        // Pieces leave 0.1 s apart. The third, k = 2, starts at 0.2 s and its slot appears at 0.4
        // s, when its 0.2 s flight ends. The dirty count, however, rises at once for each.
        const float delay = 0.1f * float(k);
        engine::SceneObject* piece = carry::Copy(pool ? pool->GetDirtyBottle() : nullptr, table->transform()->position());
        engine::SceneObject* slot = manager->chips[size_t(k)]->gameObject();
        if (piece) {
            piece->transform()->SetLocalScale(glm::vec3(0));
            engine::Tweens::Scale(piece->transform(), 1.0f, 0.2f).SetDelay(delay);
        }
        carry::Fly(piece, slot->transform()->position(), 2, 0.2f, [piece] {
            engine::Show(piece, false);
            carry::PlayStackSound();
        }, delay);
        manager->LateEnableObject(slot, delay + 0.2f);
        ++manager->currentDirtyBottleCount;
    }
}

bool PlayerWanderState::TakePackage(PlayerControllerManager* manager, engine::Collider* other) {
    if (!carry::OnLayer(other, nLayerPackageServiceStand)) return false;
    auto* stand = carry::StationOf<PackageServicePrepareStand>(other);
    if (!stand || stand->PackageCount() <= 0 || stand->packageList.empty()) return false;
    carry::PlayStackSound();
    TakePackageFrom(manager, stand);
    manager->SwitchState(manager->carryPackagesState.get());
    return true;
}

// Expects a stand with at least one package, which TakePackage has checked. The slot is chosen
// from the count before it is raised, and the package pointer is fetched before the stand drops
// it, since the flight still needs it. Unlike bottles, the count rises at take-off.
void PlayerWanderState::TakePackageFrom(PlayerControllerManager* manager, PackageServicePrepareStand* stand) {
    Package* package = stand->packageList.back();
    const int slotIndex = std::clamp(manager->currentPackageCount, 0, int(manager->packages.size()) - 1);
    engine::SceneObject* slot = manager->packages[size_t(slotIndex)]->gameObject();
    carry::Fly(package->gameObject(), slot->transform()->position(), 2, 0.2f, [package] {
        package->gameObject()->SetActive(false);
        package->ReleaseChildBottles();
    });
    engine::Tweens::LocalRotate(package->transform(), glm::vec3(0), 0.2f);
    manager->LateEnableObject(slot, 0.2f);
    ++manager->currentPackageCount;
    stand->PopTopPackage();
}

bool PlayerWanderState::TakeChips(PlayerControllerManager* manager, engine::Collider* other) {
    if (!carry::OnLayer(other, nLayerChipsManager)) return false;
    auto* creator = carry::StationOf<ChipsCreator>(other);
    if (!creator || !creator->isGettible()) return false;
    const glm::vec3 from = creator->ChipsGet();
    auto* pool = PoolingManager::Instance();
    // A pooled copy makes the flight, starting where the creator handed the chips out. The
    // player's stacks get no count here; the carry state has its own chipsCount.
    engine::SceneObject* flying = carry::Copy(pool ? pool->GetChipsFromPool() : nullptr, from);
    const glm::vec3 to = manager->bottleStackPosition ? manager->bottleStackPosition->position()
                                                      : manager->transform()->position();
    engine::SceneObject* slot = manager->chips.front()->gameObject();
    carry::Fly(flying, to, 2, 0.2f, [flying, slot] {
        slot->SetActive(true);
        engine::Show(flying, false);
    });
    manager->SwitchState(manager->carryChipsState.get());
    return true;
}

bool PlayerWanderState::TakePlant(PlayerControllerManager* manager, engine::Collider* other) {
    if (!carry::OnLayer(other, nLayerPlantManager)) return false;
    auto* field = carry::StationOf<PlantCreator>(other);
    if (!field || !field->isGettible()) return false;
    // The harvested plant only supplies the starting point for a pooled copy. With none there, the
    // method gives up before any sound or state change.
    Plant* harvested = field->GetLastElement();
    if (!harvested) return false;
    carry::PlayStackSound();
    auto* pool = PoolingManager::Instance();
    engine::SceneObject* flying = carry::Copy(pool ? pool->GetPlant() : nullptr, harvested->transform()->position());
    engine::SceneObject* slot = manager->plants.front()->gameObject();
    carry::Fly(flying, slot->transform()->position(), 2, 0.2f, [flying, slot] {
        engine::Show(flying, false);
        slot->SetActive(true);
    });
    manager->SwitchState(manager->carryPlantsState.get());
    return true;
}
