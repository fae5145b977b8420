/*
 * Grows plants on a timer and gives them out again. While a slot is free, OnFrame adds up time and
 * then calls GetPlants, which borrows a pooled plant and raises it into slot plantCount.
 * GetLastElement and MinusBottle take plants off; both shorten plantList and plantCount together,
 * because that count also picks the next slot.
 */
#include "stations/PlantCreator.h"

#include <algorithm>

#include "core/IdleLevelDataManager.h"
#include "core/PoolingManager.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "stations/Plant.h"
#include "tutorial/TutorialManager.h"

namespace {

constexpr float riseDepth = 2;
constexpr float riseSeconds = 0.5f;
constexpr int plantGrownStep = 4;

}  // namespace

void PlantCreator::OnActivate() {
    if (auto* level = IdleLevelDataManager::Instance()) LevelRegistries::Join(level->plantCreators, this);
}

void PlantCreator::OnDeactivate() {
    if (auto* level = IdleLevelDataManager::Instance()) LevelRegistries::Leave(level->plantCreators, this);
}

void PlantCreator::OnFrame() {
    // The timer rests while the field is full, so the first plant after a harvest takes a whole
    // interval.
    if (plantCount >= int(emptyPoints.size())) return;
    timer += engine::Time::Delta();
    if (timer < growInterval) return;
    // Reset before growing: if the pool lends nothing, the next try comes 2.5 s later, not on the
    // next frame.
    timer = 0;
    GetPlants();
}

bool PlantCreator::isGettible() const { return plantCount > 0; }

Plant* PlantCreator::GetLastElement() {
    if (plantList.empty()) return nullptr;
    Plant* newest = plantList.back();
    newest->gameObject()->SetActive(false);
    plantList.pop_back();
    --plantCount;
    return newest;
}

void PlantCreator::MinusBottle(Plant* bottleTemp) {
    auto found = std::find(plantList.begin(), plantList.end(), bottleTemp);
    if (found == plantList.end()) return;
    plantList.erase(found);
    --plantCount;
}

void PlantCreator::GetPlants() {
    if (plantCount < 0 || plantCount >= int(emptyPoints.size()) || !emptyPoints[size_t(plantCount)]) return;
    auto* pool = PoolingManager::Instance();
    Plant* plant = pool ? pool->GetPlant() : nullptr;
    if (!plant) return;
    if (auto* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(plantGrownStep);
    plantList.push_back(plant);

    engine::Transform* grown = plant->transform();
    grown->SetLocalScale(glm::vec3(0));
    grown->SetEulerAngles(plantRotation);
    glm::vec3 slot = emptyPoints[size_t(plantCount)]->position();
    // Starts 2 below its slot at scale zero and arrives at full size after 0.5 s.
    grown->SetPosition(slot - glm::vec3(0, riseDepth, 0));
    engine::Tweens::Move(grown, slot, riseSeconds);
    engine::Tweens::Scale(grown, 1.0f, riseSeconds);
    ++plantCount;
}
