// PlayerControllerManager: the character the player steers. It moves its body with the joystick
// relative to the camera's orbital angle, keeps speed and capacity from upgrades, plays the money
// effects, points the tutorial and trash arrows and hands its trigger contacts to the current carry
// state and to the event hub. Its carried stacks (CarriedStacks), boosters (PlayerBoosters) and
// payment runs at pads (PadPayer) are parts it owns.
//
// Saved: reads "PlayerSpeedCount" and "PlayerCapacityAmount"; writes "TotalPlayerSpeed" and
// "TotalCapacityAmount".
//
// Index: constants | carry-state operations | operations for others | paying | scene fields |
//        stacks and counters | speed, states, boosters | private
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/data/Prefab.h"
#include "platform/events/Subscriptions.h"
#include "platform/routine/Routine.h"
#include "platform/scene/SceneSingleton.h"
#include "platform/tween/Tween.h"

namespace engine {
class Animator;
class AnimatorController;
class Body;
class Collider;
class Joystick;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

class Bottle;
class CarriedStacks;
class Chips;
class Package;
class PadPayer;
class PayableBaseClass;
class Plant;
class PlayerBaseState;
class PlayerBoosters;
class PlayerCarryBottleState;
class PlayerCarryChipsState;
class PlayerCarryPackages;
class PlayerCarryPlants;
class PlayerCollectingDirtyBottles;
class PlayerWanderState;
class StackSpline;

class PlayerControllerManager : public engine::SceneSingleton<PlayerControllerManager> {
public:
    // Constants.
    static constexpr float PlayerBaseSpeed = 6;
    static constexpr int PlayerBaseStackAmount = 6;
    static constexpr const char* strLayerUnlock = "Unlock";
    static constexpr const char* strTagHR = "HR";
    static constexpr const char* strTagUpgrade = "Upgrade";
    static constexpr const char* strTagFranchiseLogo = "FranchiseLogo";
    static constexpr int stackSlots = 200;          // hidden items made per carried kind
    static constexpr float payDelay = 0.5f;         // seconds stood still before a payment run starts

    PlayerControllerManager();
    ~PlayerControllerManager() override;

    // Operations for the carry states.
    void SwitchState(PlayerBaseState* state);
    void MovePlayer();
    int MaxStackAmount() const;
    float stackSpeed() const;
    void GetMaxEffect();
    void DisableMaxText();
    void ToggleBottleSpline(bool toggl);
    void ToggleChipsSpline(bool toggl);
    void TogglePackageSpline(bool toggl);
    void TogglePlantSpline(bool toggl);
    float CurrentActiveBottleCount() const;
    float CurrentActivatedChipsCount() const;
    float CurrentActivePackages() const;
    float CurrentActrvatedPlants() const;
    void LateEnableObject(engine::SceneObject* oj, float time);

    // Operations for other parts of the game.
    void MoneyCollected(int amount);
    float GetSpeed() const;
    float Speed() const;   // the movement speed the joystick gets now
    void TutorialStart(engine::Transform* indicatorPos);
    void TutorialEnd(engine::Transform* indicatorPos);
    void CloseArrow();
    void SetHeldByUpgradeView(bool locked);
    void UpgradeSpeedPlayer(float upgradeAmount);
    void UpgradePlayerCapacity(float upgradeAmount);
    void ShoeUpgrade();
    void GloveUpgrade();
    void VehicleUpgrade();
    void GetShoeUpgradePermament();
    void GetVehiclePermament();
    void SwapAnimators();

    // Paying at pads.
    int FindBiggestDivisor(int cost) const;              // BiggestDivisor with the wallet's money
    static int BiggestDivisor(int cost, int money);       // largest i <= 50, i < cost, dividing cost, i <= money; else 1
    static int PaymentAmount(int cost, int money);        // the amount of each payment of a run
    bool isPaying() const;
    PayableBaseClass* payingPad() const;

    // Fields the scene sets, in declared order.
    std::shared_ptr<const engine::AnimatorController> standartAnimator;
    std::shared_ptr<const engine::AnimatorController> vehicleAnimator;
    engine::SceneObject* tutorialArrowPlayer = nullptr;
    engine::SceneObject* garbageArrow = nullptr;
    engine::Transform* targetArrowTutorial = nullptr;
    float lerpTime = 0.2f;
    engine::SceneObject* Shoe1 = nullptr;
    engine::SceneObject* Shoe2 = nullptr;
    engine::SceneObject* Vehicle = nullptr;
    engine::SceneObject* Glove1 = nullptr;
    engine::SceneObject* Glove2 = nullptr;
    bool isUpgradeState = false;
    float payTimer = 0;
    StackSpline* spline = nullptr;
    StackSpline* splineChips = nullptr;
    StackSpline* plantSpline = nullptr;
    StackSpline* splinePackage = nullptr;
    engine::SceneObject* maxText = nullptr;
    int nLayerFranchiseLogo = -1;
    int nLayerHR = -1;
    int nLayerUpgrade = -1;
    int nLayerUnlock = -1;
    float stackableStackOffset = 0.01f;
    float chipsStackOffset = 0.01f;
    float packageStackOffset = 0.01f;
    int MaxBottleStackAmount = PlayerBaseStackAmount;
    int upgradeStackAmountDouble = 0;
    int upgradeStackAmountEightyPercent = 0;
    float packagesOffset = 0.4f;
    float chipsOffset = 0.3f;
    float bottlesOffset = 0.35f;
    float plantStackOffset = 0.3f;
    float baseDirtyBottleOffset = 0.05f;
    engine::Transform* AnchorPosition = nullptr;
    engine::Transform* inTangentPosition = nullptr;
    engine::Transform* AnchorPositionDirty = nullptr;
    engine::Transform* inTangentPositionDirty = nullptr;
    engine::Transform* AnchorPositionPackage = nullptr;
    engine::Transform* inTangentPositionPackage = nullptr;
    engine::Transform* AnchorPositionPlant = nullptr;
    engine::Transform* inTangentPositionPlant = nullptr;
    engine::Transform* AnchorPositionBaseBottle = nullptr;
    engine::Transform* AnchorPositionBaseDirty = nullptr;
    engine::Transform* AnchorPositionBasePackage = nullptr;
    engine::Transform* AnchorPositionBasePlant = nullptr;
    engine::Joystick* joystick = nullptr;
    engine::Body* rb = nullptr;
    engine::Text* moneyText = nullptr;
    engine::TweenId moneyTextDissepearTween;
    engine::RoutineHandle moneyTextDissepearRoutine;
    engine::SceneObject* UIradialBar = nullptr;
    engine::PrefabRef bottleTemplate;
    engine::PrefabRef caseTemplate;
    engine::PrefabRef packageTemplate;
    engine::PrefabRef plantTemplate;

    // Stacks and counters: item k of a list shown means item k is carried.
    std::vector<Bottle*> bottles;
    int currentBottleCount = 0;
    int currentDirtyBottleCount = 0;
    int currentPackageCount = 0;
    std::vector<Package*> packages;
    std::vector<Chips*> chips;
    std::vector<Plant*> plants;

    // Speed, states and boosters.
    float PlayerSpeed = PlayerBaseSpeed;
    float PlayerUpgradeSpeed = 0;
    float PlayerUpgradeSpeedShoe = 0;
    PlayerBaseState* currentState = nullptr;
    std::unique_ptr<PlayerWanderState> wanderState;
    std::unique_ptr<PlayerCarryBottleState> carryBottleState;
    std::unique_ptr<PlayerCollectingDirtyBottles> collectingDirtyBottlesState;
    std::unique_ptr<PlayerCarryPackages> carryPackagesState;
    std::unique_ptr<PlayerCarryChipsState> carryChipsState;
    std::unique_ptr<PlayerCarryPlants> carryPlantsState;
    engine::Transform* bottleStackPosition = nullptr;
    std::vector<engine::SceneObject*> moneysWillBeDissepear;
    engine::RoutineHandle currentPayAnimationRoutine;
    float stackTimer = 1;
    engine::Animator* anim = nullptr;
    engine::SceneObject* playerModel = nullptr;
    engine::Collider* col = nullptr;
    engine::RoutineHandle shoeUpgradeRoutine;
    engine::RoutineHandle gloveUpgradeRoutine;
    engine::RoutineHandle vehicleUpgradeRoutine;
    bool isOnVehicle = false;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void FaceCamera(engine::SceneObject* object) const;
    void PointArrows();
    void DebugKeys();
    engine::Routine ColliderWarmUp();
    engine::Routine HideMoneyText();
    engine::Routine CollectEffect();
    void Subscribe();

    std::unique_ptr<CarriedStacks> stacks;
    std::unique_ptr<PlayerBoosters> boosters;
    std::unique_ptr<PadPayer> payer;
    engine::Subscriptions subscriptions;
};
