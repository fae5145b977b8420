// ChipsCreator: the warehouse machine that turns potatoes into chips. Carriers drop potatoes into
// it up to maxPatatoStackAmount; its work animation (WarehouseAnimController) consumes
// plantCountToStart of them and puts chipsCount chips on the output column above startPos. The
// creator lies on the layer "ChipsManager" and lists itself in the level data's
// currentChipsCreators while active.
//
// Saved: pref_key + "Chips" = chips on the output stack. The potatoes inside are not saved.
//
// Index: takes | drops | upgrades and cycle | fields | private
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {
class Animator;
class BoxCollider;
class ParticleEffect;
class Text;
}  // namespace engine

class Chips;
class Plant;

class ChipsCreator : public engine::Component {
public:
    // Batches stop while the output stack holds this many chips; a restored stack keeps its saved
    // count whatever it is, showing at most this many as objects.
    static constexpr int maxChipsOnStack = 500;

    // Takes from the output stack; callers check isGettible() first.
    bool isGettible() const;
    glm::vec3 ChipsGet();                 // player: hides the top chip, saves, returns where it stood
    int CurrentPatatoCounts() const;      // chips on the output stack, shown or not
    void MinusBottle();                   // worker: counts the top chip off, leaves it shown, no save
    std::vector<Chips*>& GetCurrentChips() { return chips; }

    // Drops of potatoes.
    bool isFilledWPatato() const;
    void RegisterPlants(Plant* plant);    // player: one potato; the caller checks isFilledWPatato()
    bool PlantsIn(const std::vector<Plant*>& plantListIn);   // worker: false when it filled up midway

    // Upgrades and the work cycle.
    void UpgradeBucketMachine(float speedIncrement, int capacityIncrement);
    bool hasEnoughPlant() const;
    bool isIsMaxed() const;               // true while the stack holds no more than maxStackAmount
    bool hasRoomForBatch() const;         // a batch fits under maxChipsOnStack
    void GetPatatoes();                   // consumes one batch of potatoes
    void GetChips();                      // produces one batch of chips
    void ToggleMaxText(bool trggr);
    void ResetCollider();
    void UpdatePatatoText();

    // Fields the scene sets.
    engine::Transform* startPos = nullptr;
    int chipsCount = 5;
    int maxStackAmount = 5;
    int plantCountToStart = 2;
    int maxPatatoStackAmount = 8;
    engine::ParticleEffect* upgradeParticle = nullptr;
    engine::SceneObject* maxText = nullptr;
    engine::Text* patatoText = nullptr;
    std::vector<Plant*> plantList;        // only its length counts: the potatoes inside
    std::vector<Chips*> chips;            // the output stack's shown chips, bottom first
    int chipsBeyondShown = 0;             // chips counted above them, not shown
    float chipsOffset = 0.6f;
    engine::Animator* anim = nullptr;
    std::string pref_key;
    static constexpr const char* chips_key = "Chips";
    static constexpr const char* potato_key = "Potato";
    std::vector<engine::BoxCollider*> colliders;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;

private:
    void Load();
    void SaveChips() const;
    void MovePotatoIn(Plant* given);
    void PushChip(Chips* chip);
    void RefillTop();                          // a counted chip takes the place of the one taken
    glm::vec3 StackPosition(size_t n) const;   // where the n-th chip (from 1) stands
    std::string ChipsKey() const { return pref_key + chips_key; }
    engine::Routine ColliderReset();
};
