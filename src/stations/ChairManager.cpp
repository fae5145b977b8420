#include "stations/ChairManager.h"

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

}  // namespace

void ChairManager::OnActivate() {
    if (ChairModel) {
        startRot = ChairModel->transform()->localEulerAngles();
        startPos = ChairModel->transform()->position();
    }
    StartRoutine(SubscribeToTable());
}

void ChairManager::OnDeactivate() {
    if (subscribedTable) subscribedTable->OnAllBottlesDone.Unsubscribe(this, &ChairManager::AllBottlesDone);
    subscribedTable = nullptr;
}

void ChairManager::OnStart() {
    _collider = GetComponent<engine::CapsuleCollider>();
    isFoodReady = false;
}

engine::Routine ChairManager::SubscribeToTable() {
    co_await engine::Seconds(subscribeDelay);
    if (!currentTableManager || subscribedTable) co_return;
    subscribedTable = currentTableManager;
    subscribedTable->OnAllBottlesDone.Subscribe(this, &ChairManager::AllBottlesDone);
}

void ChairManager::CleanTable() {
    if (currentTableManager) currentTableManager->isDirty = false;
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
    engine::Tweens::LocalRotate(model, {0, startRot.y + turn, 0}, cleanDuration);
    engine::Tweens::Move(model, model->position() + shift, cleanDuration);
}

void ChairManager::GiveBottles(const std::vector<Bottle*>& bottles) {
    if (currentTableManager) currentTableManager->GetBottle(bottles);
}

void ChairManager::RegisterBottle(Bottle* bottle) {
    auto* pool = PoolingManager::Instance();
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

engine::Routine ChairManager::ColliderReset() {
    if (!_collider) co_return;
    _collider->SetEnabled(false);
    co_await engine::Seconds(colliderOffSeconds);
    _collider->SetEnabled(true);
}
