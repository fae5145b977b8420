/*
 * Drives the character each frame by handing control to the current carry state, whose Tick can
 * call back into MovePlayer to place the stacks and set the body's velocity. Activation loads
 * saved upgrades, builds the stacks and subscribes to the event hub; start then resolves the
 * layers and enters the wander state. Trigger contacts reach the state only once the stacks are
 * built, and after that the hub or the payer. Upgrade events rewrite the speed and capacity fields
 * that Speed and MaxStackAmount add up on demand. Boosters and payments are passed on to the owned
 * parts.
 */
#include "player/PlayerControllerManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/CarrierState.h"
#include "core/ColliderPause.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/IdleLevelDataManager.h"
#include "core/PoolingManager.h"
#include "customers/Package.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/data/Layers.h"
#include "platform/effects/Haptics.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/ActivateAfter.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "core/CarriedItems.h"
#include "player/CarriedStacks.h"
#include "player/PadPayer.h"
#include "player/PlayerBoosters.h"
#include "player/PlayerCarryBottleState.h"
#include "player/PlayerCarryChipsState.h"
#include "player/PlayerCarryPackages.h"
#include "player/PlayerCarryPlants.h"
#include "player/PlayerCollectingDirtyBottles.h"
#include "player/PlayerWanderState.h"
#include "player/StackSpline.h"
#include "presentation/PlayerCameraController.h"
#include "stations/Bottle.h"
#include "stations/Chips.h"
#include "stations/Plant.h"

namespace {

constexpr float maxSavedSpeed = 100;   // a saved speed bonus beyond this is not a real purchase
constexpr float colliderWarmUpSeconds = 0.5f;   // the collider stays off this long after each activation

// Under the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float value) { return int(std::nearbyint(value)); }

}  // namespace

// Members are built in the order the header declares them. The three parts that take *this come
// after the public fields, which are therefore ready, but subscriptions is declared last and does
// not exist yet while their constructors run.
PlayerControllerManager::PlayerControllerManager()
    : wanderState(std::make_unique<PlayerWanderState>()),
      carryBottleState(std::make_unique<PlayerCarryBottleState>()),
      collectingDirtyBottlesState(std::make_unique<PlayerCollectingDirtyBottles>()),
      carryPackagesState(std::make_unique<PlayerCarryPackages>()),
      carryChipsState(std::make_unique<PlayerCarryChipsState>()),
      carryPlantsState(std::make_unique<PlayerCarryPlants>()),
      stacks(std::make_unique<CarriedStacks>(*this)),
      boosters(std::make_unique<PlayerBoosters>(*this)),
      payer(std::make_unique<PadPayer>(*this)) {}

// Defined here and not in the header, because the unique_ptr members need the complete types to
// delete them and the header only forward-declares those.
PlayerControllerManager::~PlayerControllerManager() = default;

// Lifecycle

void PlayerControllerManager::OnActivate() {
    const float savedSpeed = engine::Prefs::GetFloat("PlayerSpeedCount", 0);
    // The saved value is a bonus on top of the base: 3 gives 9, and 250 is cut to 100 and gives
    // 106. A NaN or infinite value counts as no bonus, since clamp would let a NaN through.
    PlayerSpeed = (std::isfinite(savedSpeed) ? std::clamp(savedSpeed, 0.0f, maxSavedSpeed) : 0.0f) + PlayerBaseSpeed;
    const int savedCapacity = engine::Prefs::GetInt("PlayerCapacityAmount", 0);
    // Clamped before the base is added, so a saved 4 gives 10 and the result stays between 6 and
    // 206.
    MaxBottleStackAmount = std::clamp(savedCapacity, 0, stackSlots) + PlayerBaseStackAmount;
    stacks->Build();
    Subscribe();
    StartRoutine(ColliderWarmUp());
}

void PlayerControllerManager::OnDeactivate() {
    subscriptions.Clear();
    if (isPaying()) payer->StopPaying();   // its routine ends with the component; what was paid is kept
}

void PlayerControllerManager::OnStart() {
    // The strTag constants are looked up as layers too; the trigger handlers compare an object's
    // layer with these indices, not a tag.
    nLayerFranchiseLogo = engine::Layers::ToIndex(strTagFranchiseLogo);
    nLayerHR = engine::Layers::ToIndex(strTagHR);
    nLayerUpgrade = engine::Layers::ToIndex(strTagUpgrade);
    nLayerUnlock = engine::Layers::ToIndex(strLayerUnlock);
    // Set and entered directly because there is no earlier state to leave. Until this point
    // currentState is null, which is why the frame and trigger handlers test it.
    currentState = wanderState.get();
    currentState->Enter(this);
    GetShoeUpgradePermament();
    GetVehiclePermament();
}

void PlayerControllerManager::Subscribe() {
    auto* hub = EventManager::Instance();
    // The emptiness test keeps a repeated call from registering each handler twice. Without a hub
    // nothing is registered, and the next attempt comes with the next activation.
    if (!hub || !subscriptions.empty()) return;
    subscriptions.Add(hub->OnUpgradeSpeedPlayer, this, &PlayerControllerManager::UpgradeSpeedPlayer);
    subscriptions.Add(hub->OnUpgradeCapacityPlayer, this, &PlayerControllerManager::UpgradePlayerCapacity);
    subscriptions.Add(hub->OnRewardedGloveAdCallBack, this, &PlayerControllerManager::GloveUpgrade);
    subscriptions.Add(hub->OnRewardedShoeAdCallBack, this, &PlayerControllerManager::ShoeUpgrade);
    subscriptions.Add(hub->OnRewardedVehicleAdCallBack, this, &PlayerControllerManager::VehicleUpgrade);
    subscriptions.Add(hub->OnTutorialEnd, this, &PlayerControllerManager::TutorialEnd);
    subscriptions.Add(hub->OnTutorial, this, &PlayerControllerManager::TutorialStart);
    subscriptions.Add(hub->OnPlayerCollectedMoney, this, &PlayerControllerManager::MoneyCollected);
    subscriptions.Add(hub->OnPlayerReachedArrow, this, &PlayerControllerManager::CloseArrow);
    subscriptions.Add(hub->OnPlayerHeldByUpgradeView, this, &PlayerControllerManager::SetHeldByUpgradeView);
}

engine::Routine PlayerControllerManager::ColliderWarmUp() { return SwitchOffFor(col, colliderWarmUpSeconds); }

// Frame

void PlayerControllerManager::OnFrame() {
    if (moneyText) FaceCamera(moneyText->gameObject());
    // Reads the velocity as it stands before this frame's Tick changes it. On a vehicle the walk
    // animation stays off however fast the body moves.
    if (anim) anim->SetBool("isWalking", GetSpeed() > 0.01f && !isOnVehicle);
    FaceCamera(UIradialBar);
    FaceCamera(maxText);
    if (currentState) currentState->Tick(this);
    PointArrows();
    DebugKeys();
}

// Copies the camera's rotation instead of looking at its position, so the object lies parallel to
// the screen and its text is not seen from behind.
void PlayerControllerManager::FaceCamera(engine::SceneObject* object) const {
    engine::Camera* camera = engine::Camera::Main();
    if (object && camera) object->transform()->SetRotation(camera->transform()->rotation());
}

void PlayerControllerManager::PointArrows() {
    if (targetArrowTutorial && tutorialArrowPlayer)
        tutorialArrowPlayer->transform()->LookAt(targetArrowTutorial->position());
    auto* level = IdleLevelDataManager::Instance();
    // Only the direction is set here. The trash state shows and hides this arrow in its Enter and
    // Exit.
    if (garbageArrow && level && level->trashTransform) garbageArrow->transform()->LookAt(level->trashTransform->position());
}

void PlayerControllerManager::DebugKeys() {
    if (!engine::Input::GetKeyDown(engine::Key::T)) return;
    if (auto* level = IdleLevelDataManager::Instance()) level->MoneyCollected(2500);
    PlayerSpeed = 10;
}

// Trigger contacts: the carry state first, then the hub and the pads.

void PlayerControllerManager::OnTriggerEnter(engine::Collider* other) {
    // Carry states work on the slot lists, so contacts are held back from them until those are
    // built; the hub events below do not wait for that. The null test on other comes after this
    // call, so a state has to handle a null collider itself.
    if (currentState && stacks->Built()) currentState->TriggerEnter(this, other);
    auto* hub = EventManager::Instance();
    if (!hub || !other) return;
    const int layer = other->gameObject()->layer;
    if (layer == nLayerHR) hub->PlayerCollidesHR();
    else if (layer == nLayerUpgrade) hub->PlayerCollidesPlayerUpgrade();
    else if (layer == nLayerFranchiseLogo) hub->PlayerCollidesFranchiseLogo();
}

void PlayerControllerManager::OnTriggerStay(engine::Collider* other) {
    if (currentState && stacks->Built()) currentState->TriggerStay(this, other);
    // Paying hangs on stay contacts rather than on enter, since a run depends on standing still on
    // the pad and not on arriving there.
    if (other && other->gameObject()->layer == nLayerUnlock) payer->StandStillCheck(PadPayer::PadOf(other));
}

void PlayerControllerManager::OnTriggerExit(engine::Collider* other) {
    if (currentState && stacks->Built()) currentState->TriggerExit(this, other);
    if (!other) return;
    const int layer = other->gameObject()->layer;
    if (auto* hub = EventManager::Instance()) {
        // HR and upgrade areas report both arrival and departure; the franchise logo reports
        // arrival only.
        if (layer == nLayerHR) hub->PlayerLeavesHR();
        else if (layer == nLayerUpgrade) hub->PlayerLeavesPlayerUpgrade();
    }
    // Leaving another pad than the one being paid leaves that run alone.
    if (layer != nLayerUnlock || !isPaying()) return;
    PayableBaseClass* pad = PadPayer::PadOf(other);
    // Only a contact known to be a different pad is ignored. If no pad can be found for the
    // collider, the run is stopped as well.
    if (pad && pad != payer->payingPad()) return;
    payer->StopPaying();
}

// Carry-state operations

void PlayerControllerManager::SwitchState(PlayerBaseState* state) { SwitchCarrierState(this, currentState, state); }

// Adds the bought capacity, both temporary boosts and the level's permanent amounts in 64 bits, so
// large values cannot overflow before the clamp. The cap is one less than the number of bottle
// slots: with 200 slots, a sum of 206 becomes 199 and a sum of 22 stays. An empty bottle list
// gives 0.
int PlayerControllerManager::MaxStackAmount() const {
    auto* level = IdleLevelDataManager::Instance();
    const int64_t permanent = level ? int64_t(level->shoeCapacityAmount) + level->vehicleCapacityAmount : 0;
    const int64_t sum = int64_t(MaxBottleStackAmount) + upgradeStackAmountDouble + upgradeStackAmountEightyPercent + permanent;
    const int64_t top = std::max<int64_t>(0, int64_t(bottles.size()) - 1);
    return int(std::clamp<int64_t>(sum, 0, top));
}

float PlayerControllerManager::stackSpeed() const {
    return stackTimer / (float(std::max(1, MaxStackAmount())) * 1.5f);
}

void PlayerControllerManager::GetMaxEffect() {
    if (maxText) maxText->SetActive(true);
}

void PlayerControllerManager::DisableMaxText() {
    if (maxText) maxText->SetActive(false);
}

void PlayerControllerManager::ToggleBottleSpline(bool toggl) {
    if (spline) spline->gameObject()->SetActive(toggl);
}

void PlayerControllerManager::ToggleChipsSpline(bool toggl) {
    if (splineChips) splineChips->gameObject()->SetActive(toggl);
}

void PlayerControllerManager::TogglePackageSpline(bool toggl) {
    if (splinePackage) splinePackage->gameObject()->SetActive(toggl);
}

void PlayerControllerManager::TogglePlantSpline(bool toggl) {
    if (plantSpline) plantSpline->gameObject()->SetActive(toggl);
}

// These counts come from the slot lists, not from the counters such as currentDirtyBottleCount.
// The two can differ while items are in flight: trash raises its counter at launch and shows its
// slot on landing.
float PlayerControllerManager::CurrentActiveBottleCount() const { return float(carried::LeadingShown(bottles)); }
float PlayerControllerManager::CurrentActivatedChipsCount() const { return float(carried::LeadingShown(chips)); }
float PlayerControllerManager::CurrentActivePackages() const { return float(carried::LeadingShown(packages)); }
float PlayerControllerManager::CurrentActrvatedPlants() const { return float(carried::LeadingShown(plants)); }

void PlayerControllerManager::LateEnableObject(engine::SceneObject* oj, float time) {
    if (!oj) return;
    StartRoutine(engine::ActivateAfter(oj, time));
}

void PlayerControllerManager::MovePlayer() {
    // Comes before the early returns, so the stacks are placed even without a body or while the
    // game is not in play. Shape below reuses the same counts.
    const CarriedStacks::Counts counts = stacks->Place();
    if (!rb) return;

    auto* game = GameManager::Instance();
    if (game && !game->IsPlayGame) {
        rb->velocity = glm::vec3(0);   // out of play the character stands; it never coasts on
        return;
    }
    // With the joystick missing or disabled, or while an upgrade view holds the player, control
    // falls through to the full stop at the end.
    if (joystick && joystick->isActiveAndEnabled() && !isUpgradeState) {
        const float h = joystick->Horizontal();
        const float v = joystick->Vertical();
        const float speed = Speed();
        auto* camera = PlayerCameraController::Instance();
        const float orbital = camera ? camera->OrbitalAngle : 0.0f;
        const glm::quat turn = engine::Transform::EulerToQuat({0, orbital, 0});
        // Turns the stick's direction by the camera's orbital angle, so pushing forward follows
        // the view: at 90 degrees, a full push at speed 6 moves along x instead of z. The turn is
        // about the vertical axis, so the body's own vertical velocity passes through unchanged.
        rb->velocity = turn * glm::vec3(h * speed, rb->velocity.y, v * speed);
        const bool walking = h != 0 || v != 0;
        if (walking) {
            const glm::vec3 velocity = rb->velocity;
            const float length = glm::length(velocity);
            // The length test avoids dividing by zero when the stick is pushed but the resulting
            // velocity is nil, for example at speed 0; the character then keeps its facing.
            if (length > 1e-5f) transform()->LookAt(transform()->position() + velocity / length);
        }
        // Also called while standing, with walking false, so the stacks can be shaped for rest
        // before the body is stopped.
        stacks->Shape(counts, walking);
        if (walking) return;
    }
    // Reached when the stick is centred or input is blocked. It clears the whole velocity,
    // vertical part included.
    rb->velocity = glm::vec3(0);
}

// Speed, upgrades and boosters

float PlayerControllerManager::Speed() const {
    // Without level data the two permanent amounts count as 0, and the speed is the player's own
    // plus the boosters' share.
    auto* level = IdleLevelDataManager::Instance();
    float speed = PlayerSpeed;
    speed += PlayerUpgradeSpeed;
    speed += PlayerUpgradeSpeedShoe;
    speed += float(level ? level->shoeSpeedAmount : 0);
    speed += float(level ? level->vehicleSpeedAmount : 0);
    return speed;
}

// The body's actual speed, vertical motion included, unlike Speed(), which is what the joystick is
// allowed to give. Without a body it is 0.
float PlayerControllerManager::GetSpeed() const { return rb ? glm::length(rb->velocity) : 0.0f; }

void PlayerControllerManager::UpgradeSpeedPlayer(float upgradeAmount) {
    // Rejected before anything is changed, so a NaN or infinite amount cannot reach the speed, the
    // animator or the saved value.
    if (!std::isfinite(upgradeAmount)) return;
    // The amount replaces the earlier bonus and is not added to it: 2 gives 8, and a later 3 gives
    // 9, not 11.
    PlayerSpeed = upgradeAmount + PlayerBaseSpeed;
    if (anim) anim->speed += upgradeAmount / 10;
    engine::Prefs::SetFloat("TotalPlayerSpeed", PlayerSpeed);
    if (auto* level = IdleLevelDataManager::Instance()) {
        // Clamped before the cast, because converting a float outside the int range is undefined.
        // The fraction is dropped, so 8.7 becomes 8.
        const int whole = int(std::clamp(PlayerSpeed, -maxSavedSpeed, maxSavedSpeed));
        level->shoeSpeedAmount = whole;
        level->vehicleSpeedAmount = whole;
    }
}

void PlayerControllerManager::UpgradePlayerCapacity(float upgradeAmount) {
    if (!std::isfinite(upgradeAmount)) return;
    // Like the speed, this replaces the earlier capacity. The clamp keeps the conversion in range
    // and the cast drops the fraction: 4.9 gives 4 and a capacity of 10.
    MaxBottleStackAmount = int(std::clamp(upgradeAmount, 0.0f, float(stackSlots))) + PlayerBaseStackAmount;
    engine::Prefs::SetInt("TotalCapacityAmount", MaxBottleStackAmount);
    if (auto* level = IdleLevelDataManager::Instance()) {
        level->shoeCapacityAmount = MaxBottleStackAmount;
        level->vehicleCapacityAmount = MaxBottleStackAmount;
    }
}

void PlayerControllerManager::ShoeUpgrade() { boosters->ShoeUpgrade(); }
void PlayerControllerManager::GloveUpgrade() { boosters->GloveUpgrade(); }
void PlayerControllerManager::VehicleUpgrade() { boosters->VehicleUpgrade(); }
void PlayerControllerManager::GetShoeUpgradePermament() { boosters->GetShoeUpgradePermament(); }
void PlayerControllerManager::GetVehiclePermament() { boosters->GetVehiclePermament(); }
void PlayerControllerManager::SwapAnimators() { boosters->SwapAnimators(); }

// Money effects and the tutorial arrow

void PlayerControllerManager::MoneyCollected(int amount) {
    if (moneyText) {
        moneyText->gameObject()->SetActive(true);
        // A hide still pending from an earlier pickup would blank the new amount, and a count
        // still running would write to the same text, so both are ended before the new count
        // starts.
        if (moneyTextDissepearRoutine) StopRoutine(moneyTextDissepearRoutine);
        if (engine::Tweens::IsAlive(moneyTextDissepearTween)) engine::Tweens::Kill(moneyTextDissepearTween);
        engine::Text* text = moneyText;
        // Counts from 0 up to the amount in half a second, rounding each step to whole dollars.
        // The hide routine starts only when the count completes, so the final sum stays readable
        // for a moment.
        moneyTextDissepearTween = engine::Tweens::Value(text->gameObject(), 0, float(amount), 0.5f, [text](float f) {
                                      text->text.assign(1, '$').append(std::to_string(RoundHalfEven(f)));
                                  })
                                      .OnComplete([this] { moneyTextDissepearRoutine = StartRoutine(HideMoneyText()); })
                                      .id();
    }
    StartRoutine(CollectEffect());
}

engine::Routine PlayerControllerManager::HideMoneyText() {
    co_await engine::Seconds(0.3f);
    if (moneyText) moneyText->gameObject()->SetActive(false);
    // Clears the handle once the routine has done its work, so the next MoneyCollected does not
    // try to stop a finished one.
    moneyTextDissepearRoutine = {};
}

engine::Routine PlayerControllerManager::CollectEffect() {
    // The number of pieces varies, but the pauses are half a second divided by k, so the effect
    // lasts about as long each time: 5 pieces come 0.1 s apart.
    const int k = engine::Random::Range(5, 10);
    for (int i = 0; i < k; ++i) {
        auto* pool = PoolingManager::Instance();
        engine::SceneObject* money = pool ? pool->GetMoneyFromPool() : nullptr;
        if (money) {
            const glm::vec3 front = transform()->position() + transform()->forward();
            const float angle = float(engine::Random::Range(-5, 5));
            money->transform()->SetPosition(engine::Transform::EulerToQuat({0, angle, 0}) * front);
            engine::Tweens::Jump(money->transform(), transform()->position(), 5, 1, engine::Random::Range(0.3f, 0.4f))
                .OnComplete([money] { money->SetActive(false); });
        }
        // The vibration is independent of the piece above, so it is still felt when the pool is
        // absent or has none to give.
        auto* game = GameManager::Instance();
        if (game && game->isVibrated) engine::Haptics::Light();
        co_await engine::Seconds(0.5f / float(k));
    }
}

void PlayerControllerManager::TutorialStart(engine::Transform* indicatorPos) {
    if (tutorialArrowPlayer) tutorialArrowPlayer->SetActive(true);
    // PointArrows reads this target each frame, so the arrow keeps turning towards it as the
    // player moves.
    targetArrowTutorial = indicatorPos;
}

// The position is not used: ending the tutorial only hides the arrow.
void PlayerControllerManager::TutorialEnd(engine::Transform* indicatorPos) { CloseArrow(); }

// While this is set, MovePlayer ignores the joystick and holds the body still.
void PlayerControllerManager::SetHeldByUpgradeView(bool locked) { isUpgradeState = locked; }

void PlayerControllerManager::CloseArrow() {
    if (tutorialArrowPlayer) tutorialArrowPlayer->SetActive(false);
}

// Paying at pads

int PlayerControllerManager::FindBiggestDivisor(int cost) const {
    auto* level = IdleLevelDataManager::Instance();
    // Without level data the wallet counts as empty, which by the rule in the header leaves 1. By
    // that rule a cost of 120 with 45 in the wallet gives 40.
    return PadPayer::BiggestDivisor(cost, level ? level->Money : 0);
}

int PlayerControllerManager::BiggestDivisor(int cost, int money) { return PadPayer::BiggestDivisor(cost, money); }
int PlayerControllerManager::PaymentAmount(int cost, int money) { return PadPayer::PaymentAmount(cost, money); }
// The payer is made in the constructor and kept for the manager's whole life, so these calls need
// no null test.
bool PlayerControllerManager::isPaying() const { return payer->isPaying(); }
PayableBaseClass* PlayerControllerManager::payingPad() const { return payer->payingPad(); }
