/*
 * Moves trash from dirty tables to the trash can, driven by trigger contacts while Tick just keeps
 * the character walking. Touching a dirty table launches pieces that fly to the manager's chips
 * slots, and each landing shows one more slot. Touching the can sends the shown slots flying into
 * it and returns the manager to its wander state. The shown slots are the real load, while
 * currentDirtyBottleCount is a separate tally that changes at launch. Enter has to run before
 * contacts are handled, because it looks up the layers they are compared with.
 */
#include "player/PlayerCollectingDirtyBottles.h"

#include <algorithm>

#include "core/PoolingManager.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"
#include "player/CarryHelpers.h"
#include "player/PlayerControllerManager.h"
#include "player/PlayerWanderState.h"
#include "stations/Bottle.h"
#include "stations/Chips.h"
#include "stations/TableManager.h"

namespace {

// Stops at the first hidden slot, so shown, shown, hidden, shown counts as 2, and an empty list
// gives 0.
int ShownLeading(const std::vector<Chips*>& items) {
    int count = 0;
    while (count < int(items.size()) && items[size_t(count)]->gameObject()->activeSelf()) ++count;
    return count;
}

}  // namespace

void PlayerCollectingDirtyBottles::Enter(PlayerControllerManager* manager) {
    nLayerTableManager = carry::Layer("TableManager");
    nLayerTrashCanManager = carry::Layer("TrashCan");
    engine::Show(manager->garbageArrow, true);
    carry::SetCarrying(manager, true);
}

void PlayerCollectingDirtyBottles::Tick(PlayerControllerManager* manager) { manager->MovePlayer(); }

void PlayerCollectingDirtyBottles::Exit(PlayerControllerManager* manager) {
    manager->DisableMaxText();
    engine::Show(manager->garbageArrow, false);
    carry::SetCarrying(manager, false);
}

void PlayerCollectingDirtyBottles::TriggerStay(PlayerControllerManager* manager, engine::Collider* other) {}

void PlayerCollectingDirtyBottles::TriggerExit(PlayerControllerManager* manager, engine::Collider* other) {}

void PlayerCollectingDirtyBottles::TriggerEnter(PlayerControllerManager* manager, engine::Collider* other) {
    if (carry::OnLayer(other, nLayerTrashCanManager)) {
        EmptyHands(manager, other->transform());
        manager->SwitchState(manager->wanderState.get());
        return;
    }
    if (!carry::OnLayer(other, nLayerTableManager)) return;
    auto* table = carry::StationOf<TableManager>(other);
    if (!table || !table->isDirty) return;
    // CollectTrash reads the table's DirtyBucketCount, so it has to run before the table is told
    // to clean itself.
    CollectTrash(manager, table);
    table->CleanTable();
    manager->SwitchState(this);
}

// More trash than the stack has slots stays on the table's account: the pieces beyond are not made.
void PlayerCollectingDirtyBottles::CollectTrash(PlayerControllerManager* manager, TableManager* table) {
    auto* pool = PoolingManager::Instance();
    // A table marked dirty but holding no positive count still yields trash, a small random
    // amount.
    const int wanted = table->DirtyBucketCount > 0 ? table->DirtyBucketCount : engine::Random::Range(2, 4);
    const int x = int(manager->CurrentActivatedChipsCount());
    const int room = int(manager->chips.size()) - ShownLeading(manager->chips);
    // With 200 slots, 198 of them shown, and 4 pieces wanted, this gives 2, which also keeps the
    // index x + i below inside the list.
    const int pieces = std::min({wanted, room, int(manager->chips.size()) - x});
    for (int i = 0; i < pieces; ++i) {
        const float delay = 0.1f * float(i);
        engine::SceneObject* piece = carry::Copy(pool ? pool->GetDirtyBottle() : nullptr, table->transform()->position());
        if (piece) piece->transform()->SetLocalScale(glm::vec3(0));
        const glm::vec3 to = manager->chips[size_t(x + i)]->transform()->position();
        carry::Fly(piece, to, 2, 0.2f, [manager, piece] {
            engine::Show(piece, false);
            carry::PlayStackSound();
            // Fills the first hidden slot rather than slot x + i, so the shown slots stay without
            // gaps whatever order the flights land in; the leading count depends on that.
            for (Chips* slot : manager->chips)
                if (!slot->gameObject()->activeSelf()) {
                    slot->gameObject()->SetActive(true);
                    break;
                }
        }, delay);
        // The piece starts at scale zero and grows during its own flight, so both tweens share the
        // same delay and duration.
        if (piece) engine::Tweens::Scale(piece->transform(), 1.0f, 0.2f).SetDelay(delay);
        manager->currentDirtyBottleCount = std::clamp(manager->currentDirtyBottleCount + 1, 0, maxDirtyBottles);
    }
}

void PlayerCollectingDirtyBottles::EmptyHands(PlayerControllerManager* manager, engine::Transform* trashCan) {
    auto* pool = PoolingManager::Instance();
    // At least 1, so the division in the flight delay cannot be by zero.
    const float x = std::max(1.0f, manager->CurrentActivatedChipsCount());
    int a = 0;
    // Runs from the top slot down and spreads the launches over 0.7 seconds whatever the load:
    // with 7 pieces the first leaves at 0.1 s and the last at 0.7 s.
    for (int i = int(manager->chips.size()) - 1; i >= 0; --i) {
        engine::SceneObject* carried = manager->chips[size_t(i)]->gameObject();
        if (!carried->activeSelf()) continue;
        ++a;
        engine::SceneObject* piece = carry::Copy(pool ? pool->GetChipsFromPool() : nullptr, carried->transform()->position());
        engine::Tween* flight =
            carry::Fly(piece, trashCan->position(), 2, 0.2f, [piece] { engine::Show(piece, false); }, 0.7f / x * float(a));
        // The slot is hidden when its piece takes off, so the stack shrinks one by one; without a
        // flight there is no start to wait for and it is hidden at once.
        if (flight) flight->OnStart([carried] { carried->SetActive(false); });
        else carried->SetActive(false);
    }
    carry::PlayGarbageSound();
    manager->currentDirtyBottleCount = 0;
}
