/*
 * Moves one chair through its states and keeps its guest, the guest's items and the model's pose
 * in step with them. Take claims an open seat, Seat moves the carried items into meal, EatOne
 * removes them from the top, and GuestLeft leaves the place dirty until CleanTable empties it.
 * Release is the other way out, back to Empty without dirt. The table takes part: its isDirty flag
 * is written here, and its answers decide about seating and cleaning.
 */
#include "stations/ChairManager.h"

#include "core/CarriedItems.h"
#include "core/ColliderPause.h"
#include "core/PoolingManager.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"
#include "stations/Bottle.h"
#include "stations/TableManager.h"

namespace {

constexpr float subscribeDelay = 0.1f;
constexpr float colliderOffSeconds = 0.1f;
constexpr float askewDegrees = 30;
constexpr float askewShift = 0.1f;
constexpr float foodJumpHeight = 2;
constexpr float foodJumpSeconds = 0.3f;
constexpr float mealSpacing = 0.3f;

}  // namespace

void ChairManager::OnActivate() {
    if (ChairModel) {
        startRot = ChairModel->transform()->localEulerAngles();
        startPos = ChairModel->transform()->position();
    }
    StartRoutine(SubscribeToTable());
}

void ChairManager::OnDeactivate() { tableSubscription.Clear(); }

void ChairManager::OnStart() {
    _collider = GetComponent<engine::CapsuleCollider>();
    isFoodReady = false;
}

engine::Routine ChairManager::SubscribeToTable() {
    co_await engine::Seconds(subscribeDelay);
    // The table sets currentTableManager, so it is tested only after the wait. The empty() test
    // keeps a second activation from subscribing twice, which would raise OnBottlesDone twice for
    // one event.
    if (!currentTableManager || !tableSubscription.empty()) co_return;
    tableSubscription.Add(currentTableManager->OnAllBottlesDone, this, &ChairManager::AllBottlesDone);
}

// A guest still on the chair keeps it: cleaning never frees a taken seat.
void ChairManager::CleanTable() {
    if (currentTableManager) currentTableManager->isDirty = false;
    if (guest) return;
    chairState = ChairState::Empty;
    if (!ChairModel) return;
    engine::Transform* model = ChairModel->transform();
    engine::Tweens::LocalRotate(model, startRot, cleanDuration);
    engine::Tweens::Move(model, startPos, cleanDuration);
}

void ChairManager::PushAskew() {
    if (currentTableManager) currentTableManager->isDirty = true;
    chairState = ChairState::Dirty;
    if (!ChairModel) return;
    engine::Transform* model = ChairModel->transform();
    float turn = engine::Random::Range(-askewDegrees, askewDegrees);
    glm::vec3 shift{engine::Random::Range(-askewShift, askewShift), 0, engine::Random::Range(-askewShift, askewShift)};
    // The turn is measured from startRot, so repeated pushes do not add up: a model that stood at
    // 90 degrees ends between 60 and 120.
    engine::Tweens::LocalRotate(model, {0, startRot.y + turn, 0}, cleanDuration);
    engine::Tweens::Move(model, model->position() + shift, cleanDuration);
}

void ChairManager::GiveBottles(const std::vector<Bottle*>& bottles) {
    if (currentTableManager) currentTableManager->GetBottle(bottles);
}

void ChairManager::RegisterBottle(Bottle* bottle) {
    auto* pool = PoolingManager::Instance();
    // The bottle handed in only gives the starting point; a pooled one flies to the table. If
    // either is absent, currentBottle and isFoodReady stay as they were.
    Bottle* served = bottle && pool ? pool->GetBottle() : nullptr;
    if (!served) return;
    served->transform()->SetPosition(bottle->transform()->position());
    currentBottle = served;
    glm::vec3 landing = TablePos ? TablePos->position() : transform()->position();
    engine::Tweens::Jump(served->transform(), landing, foodJumpHeight, 1, foodJumpSeconds);
    isFoodReady = true;
}

void ChairManager::DirtyTable() {
    if (currentTableManager) currentTableManager->DirtyTable(this);
}

void ChairManager::AllBottlesDone() { OnBottlesDone.Raise(); }

void ChairManager::ColReset() { StartRoutine(ColliderReset()); }

engine::Routine ChairManager::ColliderReset() { return SwitchOffFor(_collider, colliderOffSeconds); }

// Guests

bool ChairManager::NeedsCleaning() const { return isDirty() && (!currentTableManager || currentTableManager->IsDirty()); }

bool ChairManager::IsOpenSeat() const {
    return isAvailable() && !guest && gameObject()->activeInHierarchy() && currentTableManager && currentTableManager->IsOpen();
}

bool ChairManager::Take(engine::SceneObject* who) {
    if (!who || !IsOpenSeat()) return false;
    guest = who;
    chairState = ChairState::WalkingProcess;
    // Starts over with each guest; EatOne and GuestLeft add to it.
    eaten = 0;
    return true;
}

void ChairManager::Seat(std::vector<engine::SceneObject*>& items) {
    chairState = ChairState::CustomerEating;
    engine::Transform* table = currentTableManager ? currentTableManager->transform() : transform();
    glm::vec3 base = TablePos ? table->InverseTransformPoint(TablePos->position()) : glm::vec3(0);
    for (engine::SceneObject* item : items) {
        engine::Tweens::KillTarget(item);
        item->transform()->SetParent(table);
        // The size is read before the push, so on an empty table the first item lands at base and
        // the third 0.6 above it. base is in the table's local space because the items become its
        // children.
        glm::vec3 landing = base + glm::vec3(0, mealSpacing * float(meal.size()), 0);
        engine::Tweens::LocalJump(item->transform(), landing, foodJumpHeight, 1, foodJumpSeconds);
        meal.push_back(item);
    }
    items.clear();
}

bool ChairManager::EatOne() {
    if (meal.empty()) return false;
    engine::SceneObject* item = meal.back();
    meal.pop_back();
    engine::Tweens::KillTarget(item);
    item->transform()->SetParent(nullptr);
    item->SetActive(false);
    ++eaten;
    return true;
}

// Leftovers join eaten before they are put away: two eaten and one left make 3. The table is told
// last, when the chair is already dirty and without a guest.
void ChairManager::GuestLeft() {
    eaten += int(meal.size());   // what is left on the plate goes out with the trash
    ClearMeal();
    guest = nullptr;
    chairState = ChairState::Dirty;
    if (currentTableManager) currentTableManager->GuestLeft(this);
}

// A late call from someone who no longer holds the chair changes nothing, and a chair already
// marked Dirty stays Dirty.
void ChairManager::Release(const engine::SceneObject* who) {
    if (!IsHeldBy(who)) return;
    ClearMeal();
    guest = nullptr;
    if (chairState == ChairState::WalkingProcess || chairState == ChairState::CustomerEating) chairState = ChairState::Empty;
}

void ChairManager::ClearMeal() { carried::PutAway(meal); }
