/*
 * Keeps the two stocks of a chips machine: potatoes waiting inside, where only the length of
 * plantList matters, and finished chips, counted as shown objects plus chipsBeyondShown. Drops
 * reach plantList through MovePotatoIn; a work cycle then takes potatoes with GetPatatoes and adds
 * chips with GetChips. Neither of these tests whether a cycle may start, so the caller asks
 * hasEnoughPlant, isIsMaxed and hasRoomForBatch beforehand. The chip total is written by ChipsGet
 * and GetChips, while MinusBottle changes it without saving.
 */
#include "stations/ChipsCreator.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/IdleLevelDataManager.h"
#include "core/PoolingManager.h"
#include "platform/animation/Animator.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "stations/Chips.h"
#include "stations/Plant.h"
#include "stations/StackCount.h"

namespace {

constexpr float potatoJumpHeight = 2;
constexpr float potatoJumpSeconds = 0.2f;

}  // namespace

void ChipsCreator::OnActivate() {
    if (auto* level = IdleLevelDataManager::Instance()) LevelRegistries::Join(level->currentChipsCreators, this);
}

void ChipsCreator::OnDeactivate() {
    if (auto* level = IdleLevelDataManager::Instance()) LevelRegistries::Leave(level->currentChipsCreators, this);
}

void ChipsCreator::OnStart() {
    // The boxes are gathered before UpdatePatatoText, which already starts a collider reset over
    // this list.
    for (auto& component : gameObject()->components())
        if (auto* box = dynamic_cast<engine::BoxCollider*>(component.get())) colliders.push_back(box);
    Load();
    UpdatePatatoText();
}

// The saved count comes back whole; what is not shown is counted above the shown chips.
void ChipsCreator::Load() {
    const stackcount::Split saved = stackcount::SplitSaved(engine::Prefs::GetInt(ChipsKey(), 0), maxChipsOnStack);
    if (!PoolingManager::Instance()) return;
    stackcount::ShowSaved(saved, &PoolingManager::GetChipsFromPool, [this](Chips* chip) { PushChip(chip); });
    // Worked out from the chips really on the stack, so it has to follow ShowSaved.
    chipsBeyondShown = stackcount::BeyondShown(saved, chips.size());
}

glm::vec3 ChipsCreator::StackPosition(size_t n) const {
    glm::vec3 base = startPos ? startPos->position() : transform()->position();
    return base + glm::vec3(0, chipsOffset * float(n), 0);
}

void ChipsCreator::PushChip(Chips* chip) {
    chips.push_back(chip);
    // The chip is already in the list, so its place counts from 1: with an offset of 0.6 the first
    // stands 0.6 above the base and the third 1.8.
    chip->transform()->SetPosition(StackPosition(chips.size()));
}

// PushChip places by stack size, so a refilled chip stands where the popped one belonged: 500
// shown become 499, and the push fills place 500 again.
void ChipsCreator::RefillTop() {
    stackcount::RefillTop(chipsBeyondShown, &PoolingManager::GetChipsFromPool, [this](Chips* chip) { PushChip(chip); });
}

void ChipsCreator::SaveChips() const { engine::Prefs::SetInt(ChipsKey(), CurrentPatatoCounts()); }

bool ChipsCreator::isGettible() const { return !chips.empty(); }

// A take from above the shown chips leaves the top chip where it is: the stack looks the same.
glm::vec3 ChipsCreator::ChipsGet() {
    // With nothing to take, the answer is the place where a first chip would stand, and nothing is
    // saved.
    if (chips.empty()) return StackPosition(1);
    Chips* top = chips.back();
    glm::vec3 stood = top->transform()->position();
    if (chipsBeyondShown > 0) {
        --chipsBeyondShown;
    } else {
        top->gameObject()->SetActive(false);
        chips.pop_back();
    }
    SaveChips();
    return stood;
}

int ChipsCreator::CurrentPatatoCounts() const { return stackcount::Total(chips.size(), chipsBeyondShown); }

// The worker flies the top chip itself away, so a counted one is shown in its place.
void ChipsCreator::MinusBottle() {
    if (chips.empty()) return;
    chips.pop_back();
    RefillTop();
}

bool ChipsCreator::isFilledWPatato() const { return int(plantList.size()) >= maxPatatoStackAmount; }

void ChipsCreator::MovePotatoIn(Plant* given) {
    auto* pool = PoolingManager::Instance();
    Plant* potato = pool ? pool->GetPlant() : nullptr;
    if (potato) {
        // The potato counts from this moment, not from its landing, so hasEnoughPlant can turn
        // true while it still flies. The list keeps the pointer after the jump hides the object.
        plantList.push_back(potato);
        potato->transform()->SetPosition(given->transform()->position());
    }
    given->gameObject()->SetActive(false);
    if (potato) {
        engine::SceneObject* flying = potato->gameObject();
        engine::Tweens::Jump(potato->transform(), transform()->position(), potatoJumpHeight, 1, potatoJumpSeconds)
            .OnComplete([flying] { flying->SetActive(false); });
    }
    UpdatePatatoText();
}

void ChipsCreator::RegisterPlants(Plant* plant) {
    if (plant) MovePotatoIn(plant);
}

// Goes from the last carried potato to the first. With room for one and three carried, the last
// goes in and the next returns false; if the last one fills the machine exactly, the answer is
// true. Taken potatoes are inactive afterwards, so a repeated call skips them.
bool ChipsCreator::PlantsIn(const std::vector<Plant*>& plantListIn) {
    for (size_t i = plantListIn.size(); i-- > 0;) {
        Plant* carried = plantListIn[i];
        if (!carried || !carried->gameObject()->activeSelf()) continue;
        if (isFilledWPatato()) return false;
        MovePotatoIn(carried);
    }
    return true;
}

void ChipsCreator::UpgradeBucketMachine(float speedIncrement, int capacityIncrement) {
    maxStackAmount += capacityIncrement;
    maxPatatoStackAmount += capacityIncrement;
    if (anim) anim->speed += speedIncrement;
    if (upgradeParticle) upgradeParticle->Play();
    UpdatePatatoText();
}

bool ChipsCreator::hasEnoughPlant() const { return int(plantList.size()) >= plantCountToStart; }

bool ChipsCreator::isIsMaxed() const { return CurrentPatatoCounts() <= maxStackAmount; }

// The sum is made in 64 bits because a restored count may be near the largest int. With a batch of
// 5, 495 chips still fit and 496 do not.
bool ChipsCreator::hasRoomForBatch() const { return int64_t(CurrentPatatoCounts()) + std::max(chipsCount, 0) <= maxChipsOnStack; }

void ChipsCreator::GetPatatoes() {
    // Never more than the list holds, so the subtraction below cannot wrap around; a negative
    // plantCountToStart takes nothing.
    size_t taken = std::min(plantList.size(), size_t(std::max(plantCountToStart, 0)));
    plantList.resize(plantList.size() - taken);
    UpdatePatatoText();
}

void ChipsCreator::GetChips() {
    auto* pool = PoolingManager::Instance();
    // The limit is tested before each chip, so a batch of 5 started at 498 adds only 2.
    for (int i = 0; pool && i < chipsCount && CurrentPatatoCounts() < maxChipsOnStack; ++i)
        if (Chips* chip = pool->GetChipsFromPool()) PushChip(chip);
    ResetCollider();
    SaveChips();
}

void ChipsCreator::ToggleMaxText(bool trggr) {
    if (maxText) maxText->SetActive(trggr);
}

void ChipsCreator::ResetCollider() { StartRoutine(ColliderReset()); }

void ChipsCreator::UpdatePatatoText() {
    if (patatoText) patatoText->text = std::to_string(plantList.size()) + "/" + std::to_string(maxPatatoStackAmount);
    // Runs even without a text, so each change of the potato count also resets the colliders.
    ResetCollider();
}

engine::Routine ChipsCreator::ColliderReset() {
    for (engine::BoxCollider* box : colliders) box->SetEnabled(false);
    co_await engine::EndOfFrame();
    for (engine::BoxCollider* box : colliders) box->SetEnabled(true);
}
