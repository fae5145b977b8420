/*
 * Takes plants from a field and feeds them to a chips creator. plantCount includes plants still in
 * flight: it rises at take-off, falls on a drop, and is compared with the capacity. The harvested
 * plant itself does not fly; a pooled copy does, and a slot of the manager's stack is shown when
 * it lands. Entering a trigger acts at once, staying acts by stackTimer, and dropping the last
 * plant returns to wandering.
 */
#include "player/PlayerCarryPlants.h"

#include <algorithm>

#include "core/PoolingManager.h"
#include "platform/time/Time.h"
#include "player/CarryHelpers.h"
#include "player/PlayerControllerManager.h"
#include "player/PlayerWanderState.h"
#include "stations/ChipsCreator.h"
#include "stations/Plant.h"
#include "stations/PlantCreator.h"

void PlayerCarryPlants::Enter(PlayerControllerManager* manager) {
    manager->TogglePlantSpline(true);
    nLayerChipsManager = carry::Layer("ChipsManager");
    nLayerPlantManager = carry::Layer("PlantManager");
    carry::SetCarrying(manager, true);
    carry::Tutorial(5);
    // The state starts with one plant in hand, in slot 0, so the next one is sent to slot 1.
    plantCount = 1;
    stackTimer = 0;
}

void PlayerCarryPlants::Tick(PlayerControllerManager* manager) {
    manager->MovePlayer();
    carry::SetCarrying(manager, true);
}

void PlayerCarryPlants::Exit(PlayerControllerManager* manager) {
    manager->TogglePlantSpline(false);
    carry::SetCarrying(manager, false);
}

void PlayerCarryPlants::TriggerExit(PlayerControllerManager* manager, engine::Collider* other) {}

bool PlayerCarryPlants::CanPickUp(PlayerControllerManager* manager, PlantCreator* field) const {
    // Two different counts: the field's plants still to harvest, and this state's own plants,
    // which must stay below the capacity.
    return field && field->plantCount > 0 && plantCount < manager->MaxStackAmount();
}

void PlayerCarryPlants::TriggerEnter(PlayerControllerManager* manager, engine::Collider* other) {
    if (carry::OnLayer(other, nLayerPlantManager)) {
        auto* field = carry::StationOf<PlantCreator>(other);
        if (CanPickUp(manager, field)) PickUpPlant(manager, field);
    } else if (carry::OnLayer(other, nLayerChipsManager)) {
        auto* creator = carry::StationOf<ChipsCreator>(other);
        if (creator && !creator->isFilledWPatato()) DropPlant(manager, creator);
    }
}

void PlayerCarryPlants::TriggerStay(PlayerControllerManager* manager, engine::Collider* other) {
    if (carry::OnLayer(other, nLayerPlantManager)) {
        stackTimer += engine::Time::Delta();
        auto* field = carry::StationOf<PlantCreator>(other);
        if (!CanPickUp(manager, field) || stackTimer < manager->stackSpeed()) return;
        PickUpPlant(manager, field);
        stackTimer = 0;
    } else if (carry::OnLayer(other, nLayerChipsManager)) {
        stackTimer += engine::Time::Delta();
        auto* creator = carry::StationOf<ChipsCreator>(other);
        // The timer is not reset while the creator is full, so once it has room and the interval
        // has passed, the next frame drops a plant.
        if (!creator || creator->isFilledWPatato() || stackTimer < manager->stackSpeed()) return;
        stackTimer = 0;
        DropPlant(manager, creator);
    }
}

void PlayerCarryPlants::PickUpPlant(PlayerControllerManager* manager, PlantCreator* field) {
    Plant* harvested = field->GetLastElement();
    // The field may give no plant even though its count was positive; leaving here keeps the
    // sound, the copy and the count untouched.
    if (!harvested) return;
    carry::PlayStackSound();
    auto* pool = PoolingManager::Instance();
    engine::SceneObject* flying = carry::Copy(pool ? pool->GetPlant() : nullptr, harvested->transform()->position());
    // The index is taken before the count goes up and capped at the last slot: plant 3 goes to
    // slot 2.
    const int slotIndex = std::clamp(plantCount, 0, int(manager->plants.size()) - 1);
    engine::SceneObject* slot = manager->plants[size_t(slotIndex)]->gameObject();
    carry::Fly(flying, slot->transform()->position(), 2, 0.2f, [flying, slot] {
        engine::Show(flying, false);
        slot->SetActive(true);
    });
    ++plantCount;
    if (plantCount >= manager->MaxStackAmount()) manager->GetMaxEffect();
}

// Does not ask whether the creator is full; both callers check that first.
void PlayerCarryPlants::DropPlant(PlayerControllerManager* manager, ChipsCreator* creator) {
    if (plantCount <= 0) return;
    carry::PlayStackSound();
    manager->DisableMaxText();
    const int item = std::min(plantCount, int(manager->plants.size())) - 1;
    creator->RegisterPlants(manager->plants[size_t(item)]);
    const bool wasLast = plantCount == 1;
    --plantCount;
    // The switch comes last, after the plant has been handed over and the count has reached 0.
    if (wasLast) manager->SwitchState(manager->wanderState.get());
}
