// StandManager: a sauce stand. Carriers drop chips into it (layer "StandManager"); its work
// animation (ChipsCreatorAnimationController) consumes one chip and puts three bottles into the
// slots of its shelf (BottleManager, layer "BottleManager"). It lists its shelf in the level data's
// currentBottleManagers and itself in currentStandManagers while active.
//
// Saved, keyed by prefKey: prefKey = 1 once the stand has started; prefKey + "Chips" = chips
// waiting; prefKey + "Bottles" = bottleStackIndex.
//
// Index: drops | cycle | shelf | upgrades | fields | private
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/events/Subscriptions.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
class MeshLook;
class ParticleEffect;
}  // namespace engine

class BottleManager;
class Chips;
class SurfaceMaterial;

class StandManager : public engine::Component {
public:
    // The most waiting chips a stand shows; chips beyond them are counted, not shown, in play and
    // when restored.
    static constexpr int maxWaitingChips = 500;
    static constexpr int startBucketCapacity = 8;

    // Drops of chips.
    void ChipsIn(Chips* chip);                  // player: one chip
    void ChipsIn(const std::vector<Chips*>& chips);   // worker: every shown chip, first to last
    bool HasRoomForChips() const;               // false only at the largest savable count
    int WaitingChipsCount() const;              // shown or not

    // The work cycle.
    bool isReadyToCook() const;
    bool isNotStillMaxed() const;
    void GetBottleIn();                         // one bottle into the next free slot
    void RemoveLastElement();                   // consumes the top waiting chip

    // The shelf.
    void MinusBottle();                         // handler of the shelf's OnMinusBottle
    int BottleCount() const;

    // Upgrades.
    void UpgradeBucketMachine(float speedUpgradeAmount, int stackAmountUpgradeAmount);

    // Fields the scene sets.
    BottleManager* bottleManager = nullptr;
    std::vector<engine::Transform*> emptyBottleStacks;
    engine::SceneObject* maxTextBottles = nullptr;
    engine::ParticleEffect* upgradeParticle = nullptr;
    engine::Animator* machineAnimator = nullptr;
    std::string prefKey;
    engine::Transform* chipsStackPos = nullptr;
    int bottleStackIndex = 0;
    std::vector<Chips*> chips;                  // waiting and shown, bottom first
    int chipsBeyondShown = 0;                   // waiting above them, not shown
    float chipsOffset = 0.6f;
    int maxBucketCapacity = startBucketCapacity;
    static constexpr const char* chips_key = "Chips";
    static constexpr const char* bottles_key = "Bottles";
    engine::MeshLook* materialRenderer = nullptr;
    SurfaceMaterial* tileMaterial = nullptr;
    float bottleOffset = 0.5f;
    glm::vec3 offsetRotation{0};

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;

private:
    void StartSurfaceScroll();
    void ArrangeBottleSlots();
    void Load();
    void SaveChips() const;
    void SaveBottles() const;
    void ShowMaxText(bool shown) const;
    std::string ChipsKey() const { return prefKey + chips_key; }
    std::string BottlesKey() const { return prefKey + bottles_key; }

    bool slotsArranged = false;
    int capacityFromUpgrades = 0;
    engine::Subscriptions subscriptions;
};
