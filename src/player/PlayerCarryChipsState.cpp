/*
 * Carries chips cases from a creator to the stands with a single count, chipsCount, which goes up
 * when a case takes off and down when one is dropped. A case in flight can therefore be dropped
 * already, and the landing step checks the count before showing its slot. Entering a trigger acts
 * at once, staying in it acts once per stackSpeed interval, and both stations share one timer.
 * Dropping the last case switches back to wandering.
 */
#include "player/PlayerCarryChipsState.h"

#include <algorithm>

#include "core/PoolingManager.h"
#include "platform/time/Time.h"
#include "player/CarryHelpers.h"
#include "player/PlayerControllerManager.h"
#include "player/PlayerWanderState.h"
#include "stations/Chips.h"
#include "stations/ChipsCreator.h"
#include "stations/StandManager.h"

void PlayerCarryChipsState::Enter(PlayerControllerManager* manager) {
    nLayerBottleManager = carry::Layer("StandManager");
    nLayerChipsManager = carry::Layer("ChipsManager");
    manager->ToggleChipsSpline(true);
    timer = 0;
    // The state starts with one case in hand, which belongs to slot 0, so the next pick-up goes to
    // slot 1.
    chipsCount = 1;
    carry::SetCarrying(manager, true);
    carry::Tutorial(7);
}

void PlayerCarryChipsState::Tick(PlayerControllerManager* manager) {
    manager->MovePlayer();
    carry::SetCarrying(manager, true);
}

void PlayerCarryChipsState::Exit(PlayerControllerManager* manager) {
    manager->ToggleChipsSpline(false);
    carry::SetCarrying(manager, false);
}

void PlayerCarryChipsState::TriggerExit(PlayerControllerManager* manager, engine::Collider* other) {}

bool PlayerCarryChipsState::CanPickUp(PlayerControllerManager* manager, ChipsCreator* creator) const {
    return creator && creator->isGettible() && chipsCount < manager->MaxStackAmount();
}

void PlayerCarryChipsState::TriggerEnter(PlayerControllerManager* manager, engine::Collider* other) {
    if (carry::OnLayer(other, nLayerChipsManager)) {
        auto* creator = carry::StationOf<ChipsCreator>(other);
        if (CanPickUp(manager, creator)) PickUpCase(manager, creator);
    } else if (carry::OnLayer(other, nLayerBottleManager)) {
        if (!carry::StationOf<StandManager>(other)) return;
        // The first case is dropped on contact, and the reset makes the second wait a full
        // interval.
        timer = 0;
        DropCase(manager, other);
    }
}

void PlayerCarryChipsState::TriggerStay(PlayerControllerManager* manager, engine::Collider* other) {
    if (carry::OnLayer(other, nLayerChipsManager)) {
        timer += engine::Time::Delta();
        auto* creator = carry::StationOf<ChipsCreator>(other);
        // No reset is needed here, as PickUpCase clears the timer itself.
        if (CanPickUp(manager, creator) && timer >= manager->stackSpeed()) PickUpCase(manager, creator);
    } else if (carry::OnLayer(other, nLayerBottleManager)) {
        timer += engine::Time::Delta();
        if (!carry::StationOf<StandManager>(other) || timer < manager->stackSpeed()) return;
        // Reset before the attempt, so a stand without room is asked again only after another
        // interval.
        timer = 0;
        DropCase(manager, other);
    }
}

void PlayerCarryChipsState::PickUpCase(PlayerControllerManager* manager, ChipsCreator* creator) {
    carry::PlayStackSound();
    const glm::vec3 from = creator->ChipsGet();
    auto* pool = PoolingManager::Instance();
    engine::SceneObject* flying = carry::Copy(pool ? pool->GetChipsFromPool() : nullptr, from);
    const int slotIndex = std::clamp(chipsCount, 0, int(manager->chips.size()) - 1);
    engine::SceneObject* slot = manager->chips[size_t(slotIndex)]->gameObject();
    timer = 0;
    // A case handed on before it landed stays hidden when it lands.
    carry::Fly(flying, slot->transform()->position(), 2, 0.2f, [this, flying, slot, slotIndex] {
        // With chipsCount 1 the case flies to slot 1 and the count becomes 2, so 1 < 2 shows the
        // slot. If a drop lowers the count to 1 during the flight, 1 < 1 fails and the slot stays
        // hidden.
        if (slotIndex < chipsCount) slot->SetActive(true);
        engine::Show(flying, false);
    });
    ++chipsCount;
    if (chipsCount >= manager->MaxStackAmount()) manager->GetMaxEffect();
}

void PlayerCarryChipsState::DropCase(PlayerControllerManager* manager, engine::Collider* other) {
    auto* stand = carry::StationOf<StandManager>(other);
    if (!stand || chipsCount <= 0 || !stand->HasRoomForChips()) return;
    carry::PlayStackSound();
    // The count may exceed the number of slots, so it is capped first: 3 cases give slot 2, while
    // 12 cases with 10 slots give slot 9.
    const int item = std::min(chipsCount, int(manager->chips.size())) - 1;
    stand->ChipsIn(manager->chips[size_t(item)]);
    manager->DisableMaxText();
    const bool wasLast = chipsCount == 1;
    --chipsCount;
    if (wasLast) manager->SwitchState(manager->wanderState.get());
}
