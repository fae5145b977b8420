// PlayerControllerManager: the character the player steers. It moves its body with the joystick
// relative to the camera's orbital angle, owns the four carried stacks and bends them while it walks,
// keeps speed and capacity from upgrades and boosters, plays the money effects, points the tutorial
// and trash arrows, hands its trigger contacts to the current carry state and to the event hub, and
// pays for payment pads while it stands still on them.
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
class Chips;
class Package;
class PayableBaseClass;
class Plant;
class PlayerBaseState;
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
    static constexpr float boosterSeconds = 180;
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
    bool isPaying() const { return payRun != 0; }
    PayableBaseClass* payingPad() const { return payingComp.Get(); }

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
    // Stacks.
    bool HasStacks() const;   // the carry states need all four lists built
    void BuildStacks();
    void PlaceStacks(int bottleCount, int chipsCount, int packageCount, int plantCount);
    void StraightenCarriedBottles(int count);
    void ShapeStack(engine::Transform* anchor, engine::Transform* tangent, engine::Transform* foot, int count,
                    float itemHeight, int bendThreshold, bool walking, bool keepAnchorX);
    // Frame helpers.
    void FaceCamera(engine::SceneObject* object) const;
    void PointArrows();
    void DebugKeys();
    // Boosters and money effects.
    engine::Routine ColliderWarmUp();
    engine::Routine ShoeBooster();
    engine::Routine GloveBooster();
    engine::Routine VehicleBooster();
    engine::Routine HideMoneyText();
    engine::Routine CollectEffect();
    void EndShoeBooster();
    void EndGloveBooster();
    void EndVehicleBooster();
    void ShowBoosters(engine::SceneObject* first, engine::SceneObject* second, bool shown);
    // Paying.
    void StandStillCheck(PayableBaseClass* pad);
    void BeginRun(PayableBaseClass* pad, bool advertisement);
    void EndRun(uint64_t id);
    void StopPaying();
    void ReportRun(PayableBaseClass* pad, int spent, int balance);
    engine::Routine PayAnimation(int cost, engine::Handle<PayableBaseClass> pad, uint64_t id);
    engine::Routine PayAnimationAd(engine::Handle<PayableBaseClass> pad);
    engine::Routine MakeMoneysGone();
    void FlyMoneyToPad(PayableBaseClass* comp);
    PayableBaseClass* PadOf(engine::Collider* other) const;
    // Subscriptions.
    void Subscribe();
    void Unsubscribe();

    engine::Handle<PayableBaseClass> payingComp;   // the pad of the running payment run
    uint64_t payRun = 0;                      // id of the running payment run, 0 when none
    uint64_t lastPayRun = 0;
    int payRunSpent = 0;                      // money paid by the running run so far
    bool payRunAd = false;                    // the running run fills an advertisement bar
    float shoeTimeLeft = 0;
    float gloveTimeLeft = 0;
    float vehicleTimeLeft = 0;
    bool subscribed = false;
};
