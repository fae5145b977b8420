/*
 * Turns delivered chips into a stock and places bottles on the shelf, keeping both counts in the
 * preferences. OnStart sets the capacity and either restores the saved counts or begins a fresh
 * stand. Chips enter through ChipsIn and leave through RemoveLastElement; bottles enter through
 * GetBottleIn and are counted off by MinusBottle when the shelf raises its event. The shown chips
 * and chipsBeyondShown together form the stock. Slots must be arranged before a bottle is placed,
 * because the bottle copies its slot's position at that moment.
 */
#include "stations/StandManager.h"

#include <algorithm>

#include "core/IdleLevelDataManager.h"
#include "core/PoolingManager.h"
#include "platform/animation/Animator.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Look.h"
#include "platform/tween/Tween.h"
#include "stations/Bottle.h"
#include "stations/BottleManager.h"
#include "stations/Chips.h"
#include "stations/StackCount.h"
#include "stations/SurfaceMaterial.h"

namespace {

constexpr float chipJumpHeight = 2;
constexpr float chipJumpSeconds = 0.1f;
constexpr float scrollSeconds = 3;
constexpr float firstStartArrangeDelay = 0.5f;
const glm::vec2 scrollTo{-1, 0};

}  // namespace

void StandManager::OnActivate() {
    if (bottleManager) subscriptions.Add(bottleManager->OnMinusBottle, this, &StandManager::MinusBottle);
    if (auto* level = IdleLevelDataManager::Instance()) {
        LevelRegistries::Join(level->currentBottleManagers, bottleManager);
        LevelRegistries::Join(level->currentStandManagers, this);
    }
}

void StandManager::OnDeactivate() {
    // Ends the subscription made in OnActivate, so each activation starts with a fresh one.
    subscriptions.Clear();
    if (auto* level = IdleLevelDataManager::Instance()) {
        LevelRegistries::Leave(level->currentBottleManagers, bottleManager);
        LevelRegistries::Leave(level->currentStandManagers, this);
    }
}

// The capacity starts from 8 whatever the scene gave; steps an upgrader applied before this
// stand's first frame (a stand unlocked later) are kept.
void StandManager::OnStart() {
    maxBucketCapacity = startBucketCapacity + capacityFromUpgrades;
    StartSurfaceScroll();
    if (engine::Prefs::HasKey(prefKey)) {
        // Must come before Load, which puts the saved bottles at the slots' final heights.
        ArrangeBottleSlots();
        Load();
        return;
    }
    engine::SceneObject* self = gameObject();
    // The empty tween is only a timer: it arranges the slots half a second later, even while the
    // game's time scale is zero.
    engine::Tweens::Value(self, 0, 1, firstStartArrangeDelay, [](float) {})
        .SetIgnoreTimeScale()
        .OnComplete([this] { ArrangeBottleSlots(); });
    // From now on the key exists, so the next start takes the loading branch.
    engine::Prefs::SetInt(prefKey, 1);
}

// The belt's texture runs on for ever; every pass restarts from where the scroll began.
void StandManager::StartSurfaceScroll() {
    if (!materialRenderer) return;
    engine::SceneObject* surface = materialRenderer->gameObject();
    tileMaterial = surface->GetComponent<SurfaceMaterial>();
    if (!tileMaterial) tileMaterial = surface->AddComponent<SurfaceMaterial>();
    SurfaceMaterial* material = tileMaterial;
    glm::vec2 from = material->mainTextureOffset;
    // From offset 0 the texture moves by one whole width in 3 s, so on a repeating texture the
    // jump back does not show.
    engine::Tweens::Value(surface, 0, 1, scrollSeconds, [material, from](float t) { material->mainTextureOffset = glm::mix(from, scrollTo, t); })
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

// Slots stand in pairs; each pair above the first rises by one more spacing pair.
void StandManager::ArrangeBottleSlots() {
    // The rise is added to the current position, so a second run would lift the slots again.
    if (slotsArranged) return;
    slotsArranged = true;
    for (size_t i = 2; i < emptyBottleStacks.size(); ++i) {
        engine::Transform* slot = emptyBottleStacks[i];
        if (!slot) continue;
        // Rounds the index down to its pair: with an offset of 0.5, slots 2 and 3 rise by 1.0 and
        // slots 4 and 5 by 2.0.
        float rise = bottleOffset * float(i - i % 2);
        slot->SetLocalPosition(slot->localPosition() + glm::vec3(0, rise, 0));
    }
}

// Saved counts are outside input: waiting chips come back whole (shown up to maxWaitingChips),
// bottles up to the shelf's slots.
void StandManager::Load() {
    const stackcount::Split waiting = stackcount::SplitSaved(engine::Prefs::GetInt(ChipsKey(), 0), maxWaitingChips);
    // Read before the loop below, since every GetBottleIn overwrites this key with the count
    // reached so far.
    int onShelf = std::clamp(engine::Prefs::GetInt(BottlesKey(), 0), 0, int(emptyBottleStacks.size()));
    stackcount::ShowSaved(waiting, &PoolingManager::GetChipsFromPool, [this](Chips* chip) { ChipsIn(chip); });
    chipsBeyondShown = stackcount::BeyondShown(waiting, chips.size());   // shown may fall short of an empty pool
    // ChipsIn saved only the shown chips while they came back. With 700 saved, the key holds 500
    // at this point, and this call restores 700.
    if (waiting.beyond > 0) SaveChips();
    for (int i = 0; i < onShelf; ++i) GetBottleIn();
}

bool StandManager::HasRoomForChips() const { return stackcount::HasRoom(chips.size(), chipsBeyondShown); }

int StandManager::WaitingChipsCount() const { return stackcount::Total(chips.size(), chipsBeyondShown); }

// A drop above the shown chips is counted: the chip leaves the carrier and is kept.
void StandManager::ChipsIn(Chips* chip) {
    if (!chip || !HasRoomForChips()) return;
    if (int(chips.size()) >= maxWaitingChips) {
        chip->gameObject()->SetActive(false);
        ++chipsBeyondShown;
        SaveChips();
        return;
    }
    auto* pool = PoolingManager::Instance();
    Chips* arriving = pool ? pool->GetChipsFromPool() : nullptr;
    if (!arriving) {
        chip->gameObject()->SetActive(false);
        return;
    }
    // A second pooled chip makes the flight, starting where the carrier's chip is; the carrier's
    // own object is merely hidden.
    arriving->transform()->SetPosition(chip->transform()->position());
    glm::vec3 base = chipsStackPos ? chipsStackPos->position() : transform()->position();
    // Uses the count before this chip is added: with three chips shown and an offset of 0.6, the
    // fourth lands 1.8 above the base.
    glm::vec3 landing = base + glm::vec3(0, chipsOffset * float(chips.size()), 0);
    engine::SceneObject* given = chip->gameObject();
    // The giver's case goes at once: its slot may be shown again before the flight starts.
    given->SetActive(false);
    engine::Tweens::Jump(arriving->transform(), landing, chipJumpHeight, 1, chipJumpSeconds);
    chips.push_back(arriving);
    SaveChips();
}

void StandManager::ChipsIn(const std::vector<Chips*>& carried) {
    for (Chips* chip : carried)
        if (chip && chip->gameObject()->activeSelf()) ChipsIn(chip);
}

bool StandManager::isReadyToCook() const { return WaitingChipsCount() > 0; }

// Compares against the upgradable capacity, not the number of slots. GetBottleIn checks only the
// slots, so callers ask this first.
bool StandManager::isNotStillMaxed() const { return BottleCount() < maxBucketCapacity; }

void StandManager::GetBottleIn() {
    if (bottleStackIndex < 0 || bottleStackIndex >= int(emptyBottleStacks.size())) return;
    engine::Transform* slot = emptyBottleStacks[size_t(bottleStackIndex)];
    auto* pool = PoolingManager::Instance();
    Bottle* bottle = slot && pool ? pool->GetBottle() : nullptr;
    if (!bottle) return;
    bottle->transform()->SetPosition(slot->position());
    bottle->transform()->SetLocalEulerAngles(offsetRotation);
    // Advanced before SaveBottles, which writes this index as the bottle count.
    ++bottleStackIndex;
    SaveBottles();
    if (bottleManager) bottleManager->RegisterBottle(bottle);
    ShowMaxText(BottleCount() >= maxBucketCapacity);
}

// A chip counted above the shown ones goes first: the pile looks the same.
void StandManager::RemoveLastElement() {
    if (chipsBeyondShown > 0) {
        --chipsBeyondShown;
    } else {
        if (chips.empty()) return;
        chips.back()->gameObject()->SetActive(false);
        chips.pop_back();
    }
    SaveChips();
}

void StandManager::MinusBottle() {
    // The floor at zero keeps the index usable as a slot number and the saved count from going
    // negative.
    bottleStackIndex = std::max(bottleStackIndex - 1, 0);
    SaveBottles();
    ShowMaxText(false);
}

int StandManager::BottleCount() const { return bottleManager ? bottleManager->CurrentBottleCount() : 0; }

void StandManager::UpgradeBucketMachine(float speedUpgradeAmount, int stackAmountUpgradeAmount) {
    if (machineAnimator) machineAnimator->speed += speedUpgradeAmount;
    maxBucketCapacity += stackAmountUpgradeAmount;
    // Remembered separately because OnStart recomputes the capacity: an upgrade of 2 applied
    // before it gives 8 + 2 = 10.
    capacityFromUpgrades += stackAmountUpgradeAmount;
    if (upgradeParticle) upgradeParticle->Play();
}

void StandManager::SaveChips() const { engine::Prefs::SetInt(ChipsKey(), WaitingChipsCount()); }

void StandManager::SaveBottles() const { engine::Prefs::SetInt(BottlesKey(), bottleStackIndex); }

void StandManager::ShowMaxText(bool shown) const {
    if (maxTextBottles) maxTextBottles->SetActive(shown);
}
