/*
 * Moves bottles from shelves to the character's stack and from there to package stands and
 * customer counters. Two counts drive it: tempBottleCount rises when a bottle takes off, the
 * manager's currentBottleCount when it lands, and both fall on a drop. Capacity is checked against
 * the first and drops against the second. Trigger contact acts at once on entering and then by the
 * shared timer while staying. The state ends when both counts run out, or from Tick when nothing
 * has landed for longer than the grace time.
 */
#include "player/PlayerCarryBottleState.h"

#include <algorithm>

#include "customers/CustomerManager.h"
#include "customers/PackageServicePrepareStand.h"
#include "platform/time/Time.h"
#include "player/CarryHelpers.h"
#include "player/PlayerControllerManager.h"
#include "player/PlayerWanderState.h"
#include "stations/Bottle.h"
#include "stations/BottleManager.h"

void PlayerCarryBottleState::Enter(PlayerControllerManager* manager) {
    manager->ToggleBottleSpline(true);
    nLayerPackageServiceStand = carry::Layer("PackageServiceStand");
    nLayerCustomerStand = carry::Layer("CustomerStand");
    nLayerBottleManager = carry::Layer("BottleManager");
    // The state starts with one bottle counted as taken. lastPickUp is set as well, so Tick allows
    // that bottle the full grace time before it gives up on an empty stack.
    tempBottleCount = 1;
    lastPickUp = engine::Time::Now();
    carry::SetCarrying(manager, true);
    carry::Tutorial(9);
    carry::Tutorial(15);
    carry::Tutorial(23);
}

void PlayerCarryBottleState::Tick(PlayerControllerManager* manager) {
    manager->MovePlayer();
    carry::SetCarrying(manager, true);
    // Bottles still flying in keep the state after the last landed one is handed on; a flight that
    // never lands must not keep it for good.
    if (manager->currentBottleCount <= 0 && engine::Time::Now() - lastPickUp > landingGrace) {
        tempBottleCount = 0;
        manager->SwitchState(manager->wanderState.get());
    }
}

void PlayerCarryBottleState::Exit(PlayerControllerManager* manager) {
    manager->ToggleBottleSpline(false);
    manager->DisableMaxText();
    carry::SetCarrying(manager, false);
    carry::Tutorial(11);
}

void PlayerCarryBottleState::TriggerExit(PlayerControllerManager* manager, engine::Collider* other) {
    if (!carry::OnLayer(other, nLayerCustomerStand)) return;
    auto* counter = carry::StationOf<CustomerManager>(other);
    if (counter && counter->isAutomat) carry::Tutorial(16);
}

// Capacity is compared with the count that includes bottles in flight, otherwise several quick
// pick-ups could overfill the stack before the first one lands. The list is checked too because
// PickUpBottle takes its last element.
bool PlayerCarryBottleState::ShelfHasBottles(PlayerControllerManager* manager, BottleManager* shelf) const {
    return shelf && shelf->CurrentBottleCount() > 0 && !shelf->bottles.empty() &&
           tempBottleCount < manager->MaxStackAmount();
}

void PlayerCarryBottleState::TriggerEnter(PlayerControllerManager* manager, engine::Collider* other) {
    if (carry::OnLayer(other, nLayerBottleManager)) {
        auto* shelf = carry::StationOf<BottleManager>(other);
        if (ShelfHasBottles(manager, shelf)) PickUpBottle(manager, shelf);
    } else if (carry::OnLayer(other, nLayerPackageServiceStand)) {
        DropAtPackageStand(manager, other);
    } else if (carry::OnLayer(other, nLayerCustomerStand)) {
        // With nothing landed this passes -1, which DropAtCounter refuses.
        DropAtCounter(manager, other, manager->currentBottleCount - 1);
    }
}

void PlayerCarryBottleState::TriggerStay(PlayerControllerManager* manager, engine::Collider* other) {
    const float interval = manager->stackSpeed();
    if (carry::OnLayer(other, nLayerBottleManager)) {
        auto* shelf = carry::StationOf<BottleManager>(other);
        // Returning before the timer advances means time spent at an empty shelf, or with a full
        // stack, does not count towards the interval.
        if (!ShelfHasBottles(manager, shelf)) return;
        timer += engine::Time::Delta();
        if (timer < interval) return;
        PickUpBottle(manager, shelf);
        timer = 0;
    } else if (carry::OnLayer(other, nLayerPackageServiceStand)) {
        if (!carry::StationOf<PackageServicePrepareStand>(other)) return;
        timer += engine::Time::Delta();
        // The timer is reset inside DropAtPackageStand, and only after a successful drop, so a
        // refused one is tried again on the next frame.
        if (timer >= interval) DropAtPackageStand(manager, other);
    } else if (carry::OnLayer(other, nLayerCustomerStand)) {
        timer += engine::Time::Delta();
        if (timer < interval) return;
        // A full automat keeps the bottles, but the interval starts over all the same.
        DropAtCounter(manager, other, TopShownBottle(manager));
        timer = 0;
    }
}

// The caller must have checked ShelfHasBottles, since the shelf's last bottle is read without a
// test.
void PlayerCarryBottleState::PickUpBottle(PlayerControllerManager* manager, BottleManager* shelf) {
    carry::PlayStackSound();
    Bottle* bottle = shelf->bottles.back();
    shelf->MinusBottle(bottle);
    const int last = int(manager->bottles.size()) - 1;
    const int target = std::clamp(tempBottleCount + 1, 0, last);
    const glm::vec3 to = manager->bottles[size_t(target)]->transform()->position();
    carry::Fly(bottle->gameObject(), to, float(tempBottleCount + 1), 0.2f, [manager, bottle, last] {
        bottle->gameObject()->SetActive(false);
        // The slot is chosen on landing, not at take-off, because drops during the flight may have
        // lowered the count. With 2 bottles landed, slot 2 is shown and the count becomes 3.
        const int slot = std::clamp(manager->currentBottleCount, 0, last);
        manager->bottles[size_t(slot)]->gameObject()->SetActive(true);
        manager->currentBottleCount = std::clamp(manager->currentBottleCount + 1, 0, last);
    });
    ++tempBottleCount;
    lastPickUp = engine::Time::Now();
    if (tempBottleCount >= manager->MaxStackAmount()) manager->GetMaxEffect();
}

// A drop needs a bottle that has landed on the stack; one still flying in cannot be handed on.
void PlayerCarryBottleState::DropAtPackageStand(PlayerControllerManager* manager, engine::Collider* other) {
    auto* stand = carry::StationOf<PackageServicePrepareStand>(other);
    if (!stand || manager->currentBottleCount <= 0) return;
    carry::PlayStackSound();
    // Slots count from 0, so with 3 bottles landed the top one is in slot 2.
    stand->BottleIn(manager->bottles[size_t(manager->currentBottleCount - 1)]);
    --manager->currentBottleCount;
    --tempBottleCount;
    manager->DisableMaxText();
    // If a bottle is still flying in, tempBottleCount stays above 0 and the state goes on so that
    // it can land.
    if (manager->currentBottleCount == 0 && tempBottleCount <= 0) manager->SwitchState(manager->wanderState.get());
    timer = 0;
}

void PlayerCarryBottleState::DropAtCounter(PlayerControllerManager* manager, engine::Collider* other, int item) {
    auto* counter = carry::StationOf<CustomerManager>(other);
    if (!counter || !counter->isNotFull() || manager->currentBottleCount <= 0 || item < 0) return;
    carry::PlayStackSound();
    manager->DisableMaxText();
    counter->RegsiterBottles(manager->bottles[size_t(item)]);
    // Read before the counts go down, so 1 here means this drop empties the landed stack.
    const bool wasLast = manager->currentBottleCount == 1;
    --manager->currentBottleCount;
    --tempBottleCount;
    if (wasLast && tempBottleCount <= 0) manager->SwitchState(manager->wanderState.get());
}

// Searches from the top down, so with slots 0 to 2 shown it returns 2. It looks at what is
// visible, not at currentBottleCount.
int PlayerCarryBottleState::TopShownBottle(PlayerControllerManager* manager) const {
    for (int i = int(manager->bottles.size()) - 1; i >= 0; --i)
        if (manager->bottles[size_t(i)]->gameObject()->activeSelf()) return i;
    return -1;
}
