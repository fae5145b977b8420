// CustomerManager: a counter with its line of customers. It spawns customers from its own pool of
// 100 while the line has room, sends each to the next free queue position and serves the one at the
// front: bottles from carriers, one item every workSpeed seconds, each item paying moneyAmount into
// the counter's money area. Three kinds: manned (serves while the player stands in the waiting area
// or once a cashier is bought), automat (fixed bottle slots, a capacity, faster) and sauce machine
// (turns each bottle into sauced chips and sells those on its own). A share of its customers
// (eatInShare, none by default) eat in at the level's tables once served: each tips eatInTip into the
// table's money area as it sits, and waits beside the line (eatInWaitPoint) up to eatInPatience
// seconds when no seat is free.
//
// Saved: prefKey + "Bottle" (bottles on the counter, after every delivery), prefKey + "SaucedChips",
// "TotalCustomer" + build index (every spawn attempt).
//
// Index: carriers | player and cashier | line | sauce machine steps | scene fields | state | private
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
class BoxCollider;
class Image;
class ParticleEffect;
class SceneObject;
class Transform;
}  // namespace engine

class Bottle;
class CustomerStandart;
class MoneyAreaManager;

class CustomerManager : public engine::Component {
public:
    // Carriers. isNotFull is false only for an automat whose slots are all taken.
    bool isNotFull() const;
    int BottleCount() const;        // on the counter, shown or not
    int SaucedChipsCount() const;   // shown or not
    void RegsiterBottles(Bottle* bottle);                        // the player's drop of its top bottle
    bool RegsiterBottles(const std::vector<Bottle*>& bottles);   // a worker's drop; false: the automat filled up

    // Player and cashier.
    void PlayerIn();
    void PlayerOut();
    void WorkerBought();
    void UpgradeBucketMachine(float v);

    // Line.
    void CustomerStandInLine(CustomerStandart* customerStandart);
    void RelineCustomers();
    void GetCustomer();   // one spawn attempt
    void GiveInBottle();  // one serving step

    // Sauce machine steps, called from the "SauceIt" clip.
    void DisableLastElement();
    void GetSaucedChips();
    void SellSaucedChips();

    // Fields the scene sets (and the state the counter keeps), in order.
    engine::ParticleEffect* upgradeParticle = nullptr;
    engine::ParticleEffect* unlockParticle = nullptr;
    engine::ParticleEffect* tutorialParticleRed = nullptr;
    engine::Animator* bottleInAnim = nullptr;
    engine::Image* playerInUI = nullptr;
    engine::Animator* playerInAnim = nullptr;
    engine::BoxCollider* playerInCollider = nullptr;
    bool isPlayerIn = false;
    bool isWorkerBought = false;
    engine::Transform* bottleStackPos = nullptr;
    engine::Transform* bottleSaucePosition = nullptr;
    std::vector<Bottle*> currentBottles;              // shown, bottom first
    std::vector<engine::SceneObject*> saucedChips;    // shown, bottom first
    int bottlesBeyondShown = 0;                       // counted above the shown ones
    int saucedChipsBeyondShown = 0;
    engine::Transform* exitPoint = nullptr;
    engine::PrefabRef customerTemplate;
    std::vector<engine::Transform*> CustomerPositions;
    std::vector<CustomerStandart*> customerStandartPool;   // the line, front first
    std::vector<CustomerStandart*> customerPool;           // every customer this counter owns
    int moneyAmount = 0;
    engine::Transform* WorkerDeliverPosition = nullptr;
    int customerIndex = 0;
    bool isDelivering = false;
    float stackableOffset = 1;
    float customerCallTimer = 0;
    engine::Transform* outPos = nullptr;
    bool customersLined = false;
    float prepareTimer = 3;
    float workSpeed = 1.8f;
    MoneyAreaManager* moneyAreaManager = nullptr;
    engine::SceneObject* customerStandWorker = nullptr;
    engine::Animator* anim = nullptr;
    engine::Animator* sauceAnimator = nullptr;
    float timer = 0;
    bool isAutomat = false;
    bool isSauceMachine = false;
    std::vector<engine::Transform*> emptytransformList;
    int bottleCount = 0;
    std::string prefKey;
    float eatInShare = 0;                       // 0 to 1
    int eatInTip = 0;
    float eatInPatience = 20;
    engine::Transform* eatInWaitPoint = nullptr;   // without one, eatInWaitOffset from the counter
    static constexpr glm::vec3 eatInWaitOffset{-2.2f, 0, 2.5f};
    static constexpr const char* bottle_key = "Bottle";
    static constexpr const char* sauced_chips_key = "SaucedChips";

    static constexpr int customerPoolSize = 100;
    // Most bottles and sauced chips a counter shows; the rest of its count has no objects.
    static constexpr int maxShownBottles = 200;
    static constexpr int maxShownSaucedChips = 200;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void Loader();
    void FillCustomerPool();
    void SauceStep();
    void ApplySauceSpeed();   // the "SauceIt" clip keeps pace with workSpeed
    void ServeFront();                       // steps 4 to 6 of the serving step
    void HandOver(std::vector<engine::SceneObject*>& items);
    void FrontCustomerServed();
    bool ChoosesToEatIn() const;
    void OnCustomerCatchedDestination() {}
    void SaveBottleCount() const;
    void SaveSaucedChipsCount() const;
    bool PlaceBottle(Bottle* given, float jumpHeight);   // false: counted above the shown ones
    void RefillTopBottle();
    void RefillTopSaucedChips();
    void EndDeliveryLater();
    glm::vec3 BottleStackPoint(size_t index) const;
    engine::Routine Reline();
    bool IsManned() const { return isPlayerIn || isWorkerBought; }
};
