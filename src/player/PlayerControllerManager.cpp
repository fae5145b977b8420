#include "player/PlayerControllerManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analytics/ResourceChangeEvent.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/IdleLevelDataManager.h"
#include "core/PoolingManager.h"
#include "customers/Package.h"
#include "economy/PayableBaseClass.h"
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
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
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

constexpr float maxSavedSpeed = 100;        // a saved speed bonus beyond this is not a real purchase
constexpr glm::vec3 onVehicleModel{0, -0.6f, 0};
constexpr glm::vec3 onFootModel{0, -0.96f, 0};

// Bend thresholds: a stack of more items than this leans back while walking.
constexpr int bottleBend = 5;
constexpr int chipsBend = 12;
constexpr int packageBend = 6;
constexpr int plantBend = 5;

// Spherical interpolation of vectors: the direction turns and the length blends.
glm::vec3 Slerp(const glm::vec3& from, const glm::vec3& to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < 1e-6f || toLength < 1e-6f) return from + (to - from) * t;
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    const float length = fromLength + (toLength - fromLength) * t;
    if (angle < 1e-5f) return glm::normalize(a + (b - a) * t) * length;
    const float sine = std::sin(angle);
    const glm::vec3 direction = (std::sin((1 - t) * angle) / sine) * a + (std::sin(t * angle) / sine) * b;
    return glm::normalize(direction) * length;
}

int RoundHalfEven(float value) { return int(std::nearbyint(value)); }

bool Shown(const engine::Component* item) { return item && item->gameObject()->activeSelf(); }

// Leading shown items: the index of the first hidden one, the last index when all are shown, 0 when
// the list is empty.
template <class T> int LeadingShown(const std::vector<T*>& items) {
    for (size_t i = 0; i < items.size(); ++i)
        if (!Shown(items[i])) return int(i);
    return items.empty() ? 0 : int(items.size()) - 1;
}

template <class T> T* MakeStackItem(const engine::PrefabRef& ref, engine::SceneObject* parent, const char* name) {
    engine::SceneObject* object = nullptr;
    if (!ref.empty()) object = engine::Instantiate(ref, parent->transform(), false);
    if (!object) object = parent->scene()->CreateObject(name, parent->transform(), false);
    object->SetActive(false);
    T* item = object->GetComponent<T>();
    if (!item) item = object->AddComponent<T>();
    const float modelScale = parent->transform()->localScale().x;
    if (modelScale != 0) object->transform()->SetLocalScale(object->transform()->localScale() / modelScale);
    return item;
}

}  // namespace

PlayerControllerManager::PlayerControllerManager()
    : wanderState(std::make_unique<PlayerWanderState>()),
      carryBottleState(std::make_unique<PlayerCarryBottleState>()),
      collectingDirtyBottlesState(std::make_unique<PlayerCollectingDirtyBottles>()),
      carryPackagesState(std::make_unique<PlayerCarryPackages>()),
      carryChipsState(std::make_unique<PlayerCarryChipsState>()),
      carryPlantsState(std::make_unique<PlayerCarryPlants>()) {}

PlayerControllerManager::~PlayerControllerManager() = default;

// Lifecycle

void PlayerControllerManager::OnActivate() {
    const float savedSpeed = engine::Prefs::GetFloat("PlayerSpeedCount", 0);
    PlayerSpeed = (std::isfinite(savedSpeed) ? std::clamp(savedSpeed, 0.0f, maxSavedSpeed) : 0.0f) + PlayerBaseSpeed;
    const int savedCapacity = engine::Prefs::GetInt("PlayerCapacityAmount", 0);
    MaxBottleStackAmount = std::clamp(savedCapacity, 0, stackSlots) + PlayerBaseStackAmount;
    BuildStacks();
    Subscribe();
    StartRoutine(ColliderWarmUp());
}

void PlayerControllerManager::OnDeactivate() {
    Unsubscribe();
    if (isPaying()) StopPaying();   // its routine ends with the component; what was paid is kept
}

void PlayerControllerManager::OnStart() {
    nLayerFranchiseLogo = engine::Layers::ToIndex(strTagFranchiseLogo);
    nLayerHR = engine::Layers::ToIndex(strTagHR);
    nLayerUpgrade = engine::Layers::ToIndex(strTagUpgrade);
    nLayerUnlock = engine::Layers::ToIndex(strLayerUnlock);
    currentState = wanderState.get();
    currentState->Enter(this);
    GetShoeUpgradePermament();
    GetVehiclePermament();
}

void PlayerControllerManager::Subscribe() {
    auto* hub = EventManager::Instance();
    if (!hub || subscribed) return;
    hub->OnUpgradeSpeedPlayer.Subscribe(this, &PlayerControllerManager::UpgradeSpeedPlayer);
    hub->OnUpgradeCapacityPlayer.Subscribe(this, &PlayerControllerManager::UpgradePlayerCapacity);
    hub->OnRewardedGloveAdCallBack.Subscribe(this, &PlayerControllerManager::GloveUpgrade);
    hub->OnRewardedShoeAdCallBack.Subscribe(this, &PlayerControllerManager::ShoeUpgrade);
    hub->OnRewardedVehicleAdCallBack.Subscribe(this, &PlayerControllerManager::VehicleUpgrade);
    hub->OnTutorialEnd.Subscribe(this, &PlayerControllerManager::TutorialEnd);
    hub->OnTutorial.Subscribe(this, &PlayerControllerManager::TutorialStart);
    hub->OnPlayerCollectedMoney.Subscribe(this, &PlayerControllerManager::MoneyCollected);
    hub->OnPlayerReachedArrow.Subscribe(this, &PlayerControllerManager::CloseArrow);
    hub->OnPlayerHeldByUpgradeView.Subscribe(this, &PlayerControllerManager::SetHeldByUpgradeView);
    subscribed = true;
}

void PlayerControllerManager::Unsubscribe() {
    auto* hub = EventManager::Instance();
    if (!hub || !subscribed) return;
    hub->OnUpgradeSpeedPlayer.Unsubscribe(this, &PlayerControllerManager::UpgradeSpeedPlayer);
    hub->OnUpgradeCapacityPlayer.Unsubscribe(this, &PlayerControllerManager::UpgradePlayerCapacity);
    hub->OnRewardedGloveAdCallBack.Unsubscribe(this, &PlayerControllerManager::GloveUpgrade);
    hub->OnRewardedShoeAdCallBack.Unsubscribe(this, &PlayerControllerManager::ShoeUpgrade);
    hub->OnRewardedVehicleAdCallBack.Unsubscribe(this, &PlayerControllerManager::VehicleUpgrade);
    hub->OnTutorialEnd.Unsubscribe(this, &PlayerControllerManager::TutorialEnd);
    hub->OnTutorial.Unsubscribe(this, &PlayerControllerManager::TutorialStart);
    hub->OnPlayerCollectedMoney.Unsubscribe(this, &PlayerControllerManager::MoneyCollected);
    hub->OnPlayerReachedArrow.Unsubscribe(this, &PlayerControllerManager::CloseArrow);
    hub->OnPlayerHeldByUpgradeView.Unsubscribe(this, &PlayerControllerManager::SetHeldByUpgradeView);
    subscribed = false;
}

engine::Routine PlayerControllerManager::ColliderWarmUp() {
    if (!col) co_return;
    col->SetEnabled(false);
    co_await engine::Seconds(0.5f);
    col->SetEnabled(true);
}

// Frame

void PlayerControllerManager::OnFrame() {
    if (moneyText) FaceCamera(moneyText->gameObject());
    if (anim) anim->SetBool("isWalking", GetSpeed() > 0.01f && !isOnVehicle);
    FaceCamera(UIradialBar);
    FaceCamera(maxText);
    if (currentState) currentState->Tick(this);
    PointArrows();
    DebugKeys();
}

void PlayerControllerManager::FaceCamera(engine::SceneObject* object) const {
    engine::Camera* camera = engine::Camera::Main();
    if (object && camera) object->transform()->SetRotation(camera->transform()->rotation());
}

void PlayerControllerManager::PointArrows() {
    if (targetArrowTutorial && tutorialArrowPlayer)
        tutorialArrowPlayer->transform()->LookAt(targetArrowTutorial->position());
    auto* level = IdleLevelDataManager::Instance();
    if (garbageArrow && level && level->trashTransform) garbageArrow->transform()->LookAt(level->trashTransform->position());
}

void PlayerControllerManager::DebugKeys() {
    if (!engine::Input::GetKeyDown(engine::Key::T)) return;
    if (auto* level = IdleLevelDataManager::Instance()) level->MoneyCollected(2500);
    PlayerSpeed = 10;
}

// Trigger contacts: the carry state first, then the hub and the pads.

bool PlayerControllerManager::HasStacks() const {
    return !bottles.empty() && !chips.empty() && !packages.empty() && !plants.empty();
}

void PlayerControllerManager::OnTriggerEnter(engine::Collider* other) {
    if (currentState && HasStacks()) currentState->TriggerEnter(this, other);
    auto* hub = EventManager::Instance();
    if (!hub || !other) return;
    const int layer = other->gameObject()->layer;
    if (layer == nLayerHR) hub->PlayerCollidesHR();
    else if (layer == nLayerUpgrade) hub->PlayerCollidesPlayerUpgrade();
    else if (layer == nLayerFranchiseLogo) hub->PlayerCollidesFranchiseLogo();
}

void PlayerControllerManager::OnTriggerStay(engine::Collider* other) {
    if (currentState && HasStacks()) currentState->TriggerStay(this, other);
    if (other && other->gameObject()->layer == nLayerUnlock) StandStillCheck(PadOf(other));
}

void PlayerControllerManager::OnTriggerExit(engine::Collider* other) {
    if (currentState && HasStacks()) currentState->TriggerExit(this, other);
    if (!other) return;
    const int layer = other->gameObject()->layer;
    if (auto* hub = EventManager::Instance()) {
        if (layer == nLayerHR) hub->PlayerLeavesHR();
        else if (layer == nLayerUpgrade) hub->PlayerLeavesPlayerUpgrade();
    }
    // Leaving another pad than the one being paid leaves that run alone.
    if (layer != nLayerUnlock || !isPaying()) return;
    PayableBaseClass* pad = PadOf(other);
    if (pad && pad != payingComp.Get()) return;
    StopPaying();
}

// Carry-state operations

void PlayerControllerManager::SwitchState(PlayerBaseState* state) {
    if (!state) return;
    if (currentState) currentState->Exit(this);
    currentState = state;
    currentState->Enter(this);
}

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

float PlayerControllerManager::CurrentActiveBottleCount() const { return float(LeadingShown(bottles)); }

// Carried bottles keep no yaw of their own: whatever turned one on the way, it stands straight in hand.
void PlayerControllerManager::StraightenCarriedBottles(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Transform* item = bottles[size_t(i)]->transform();
        glm::vec3 euler = item->localEulerAngles();
        euler.y = 0;
        item->SetLocalEulerAngles(euler);
    }
}

float PlayerControllerManager::CurrentActivatedChipsCount() const { return float(LeadingShown(chips)); }
float PlayerControllerManager::CurrentActivePackages() const { return float(LeadingShown(packages)); }
float PlayerControllerManager::CurrentActrvatedPlants() const { return float(LeadingShown(plants)); }

void PlayerControllerManager::LateEnableObject(engine::SceneObject* oj, float time) {
    if (!oj) return;
    StartRoutine(engine::ActivateAfter(oj, time));
}

// Stacks

void PlayerControllerManager::BuildStacks() {
    if (!playerModel || !bottles.empty()) return;   // built once; a second activation keeps them
    for (int i = 0; i < stackSlots; ++i) {
        chips.push_back(MakeStackItem<Chips>(caseTemplate, playerModel, "Chips"));
        packages.push_back(MakeStackItem<Package>(packageTemplate, playerModel, "Package"));
        bottles.push_back(MakeStackItem<Bottle>(bottleTemplate, playerModel, "Bottle"));
        plants.push_back(MakeStackItem<Plant>(plantTemplate, playerModel, "Plant"));
    }
    for (int i = 0; i < stackSlots; ++i) {
        const size_t k = size_t(i);
        if (spline) spline->Bind(bottles[k]->transform(), stackableStackOffset * float(i));
        if (splinePackage) splinePackage->Bind(packages[k]->transform(), packageStackOffset * float(i));
        if (splineChips) splineChips->Bind(chips[k]->transform(), chipsStackOffset * float(i) + 0.03f);
        if (plantSpline) plantSpline->Bind(plants[k]->transform(), stackableStackOffset * float(i));
    }
}

void PlayerControllerManager::PlaceStacks(int bottleCount, int chipsCount, int packageCount, int plantCount) {
    for (int i = 0; spline && i < bottleCount; ++i) spline->SetParameter(i, float(i) / float(bottleCount), true);
    const float c = baseDirtyBottleOffset;
    for (int i = 0; splineChips && i < chipsCount; ++i) {
        engine::Transform* item = chips[size_t(i)]->transform();
        glm::vec3 euler = item->localEulerAngles();
        euler.z = 0;
        item->SetLocalEulerAngles(euler);
        splineChips->SetParameter(i, c + (1 - (c + 0.1f)) / float(chipsCount) * float(i));
    }
    for (int i = 0; splinePackage && i < packageCount; ++i)
        splinePackage->SetParameter(i, float(i) / float(packageCount));
    for (int i = 0; plantSpline && i < plantCount; ++i) plantSpline->SetParameter(i, float(i) / float(plantCount));
}

void PlayerControllerManager::ShapeStack(engine::Transform* anchor, engine::Transform* tangent, engine::Transform* foot,
                                         int count, float itemHeight, int bendThreshold, bool walking, bool keepAnchorX) {
    if (!anchor || !tangent || !foot) return;
    const float height = float(count) * itemHeight;
    if (walking && count > bendThreshold) {
        anchor->SetLocalPosition(Slerp(anchor->localPosition(), {0, 0.77f * height, -0.43f * height}, lerpTime));
        tangent->SetPosition(Slerp(tangent->position(), foot->position() + glm::vec3(0, 0.77f * height, 0), lerpTime));
        return;
    }
    tangent->SetLocalPosition(Slerp(tangent->localPosition(), glm::vec3(0), lerpTime));
    const float x = walking && keepAnchorX ? anchor->localPosition().x : foot->localPosition().x;
    anchor->SetLocalPosition(Slerp(anchor->localPosition(), {x, height, foot->localPosition().z}, lerpTime));
}

void PlayerControllerManager::MovePlayer() {
    const int bottleCount = int(CurrentActiveBottleCount());
    StraightenCarriedBottles(bottleCount);
    const int chipsCount = int(CurrentActivatedChipsCount());
    const int packageCount = int(CurrentActivePackages());
    const int plantCount = int(CurrentActrvatedPlants());
    PlaceStacks(bottleCount, chipsCount, packageCount, plantCount);
    if (!rb) return;

    auto* game = GameManager::Instance();
    if (game && !game->IsPlayGame) {
        rb->velocity = glm::vec3(0);   // out of play the character stands; it never coasts on
        return;
    }
    if (joystick && joystick->isActiveAndEnabled() && !isUpgradeState) {
        const float h = joystick->Horizontal();
        const float v = joystick->Vertical();
        const float speed = Speed();
        auto* camera = PlayerCameraController::Instance();
        const float orbital = camera ? camera->OrbitalAngle : 0.0f;
        const glm::quat turn = engine::Transform::EulerToQuat({0, orbital, 0});
        rb->velocity = turn * glm::vec3(h * speed, rb->velocity.y, v * speed);
        const bool walking = h != 0 || v != 0;
        if (walking) {
            const glm::vec3 velocity = rb->velocity;
            const float length = glm::length(velocity);
            if (length > 1e-5f) transform()->LookAt(transform()->position() + velocity / length);
        }
        ShapeStack(AnchorPosition, inTangentPosition, AnchorPositionBaseBottle, bottleCount, bottlesOffset, bottleBend,
                   walking, false);
        ShapeStack(AnchorPositionDirty, inTangentPositionDirty, AnchorPositionBaseDirty, chipsCount, chipsOffset, chipsBend,
                   walking, false);
        ShapeStack(AnchorPositionPackage, inTangentPositionPackage, AnchorPositionBasePackage, packageCount, packagesOffset,
                   packageBend, walking, false);
        ShapeStack(AnchorPositionPlant, inTangentPositionPlant, AnchorPositionBasePlant, plantCount, plantStackOffset,
                   plantBend, walking, true);
        if (walking) return;
    }
    rb->velocity = glm::vec3(0);
}

// Speed, upgrades and boosters

float PlayerControllerManager::Speed() const {
    auto* level = IdleLevelDataManager::Instance();
    float speed = PlayerSpeed;
    speed += PlayerUpgradeSpeed;
    speed += PlayerUpgradeSpeedShoe;
    speed += float(level ? level->shoeSpeedAmount : 0);
    speed += float(level ? level->vehicleSpeedAmount : 0);
    return speed;
}

float PlayerControllerManager::GetSpeed() const { return rb ? glm::length(rb->velocity) : 0.0f; }

void PlayerControllerManager::UpgradeSpeedPlayer(float upgradeAmount) {
    if (!std::isfinite(upgradeAmount)) return;
    PlayerSpeed = upgradeAmount + PlayerBaseSpeed;
    if (anim) anim->speed += upgradeAmount / 10;
    engine::Prefs::SetFloat("TotalPlayerSpeed", PlayerSpeed);
    if (auto* level = IdleLevelDataManager::Instance()) {
        const int whole = int(std::clamp(PlayerSpeed, -maxSavedSpeed, maxSavedSpeed));
        level->shoeSpeedAmount = whole;
        level->vehicleSpeedAmount = whole;
    }
}

void PlayerControllerManager::UpgradePlayerCapacity(float upgradeAmount) {
    if (!std::isfinite(upgradeAmount)) return;
    MaxBottleStackAmount = int(std::clamp(upgradeAmount, 0.0f, float(stackSlots))) + PlayerBaseStackAmount;
    engine::Prefs::SetInt("TotalCapacityAmount", MaxBottleStackAmount);
    if (auto* level = IdleLevelDataManager::Instance()) {
        level->shoeCapacityAmount = MaxBottleStackAmount;
        level->vehicleCapacityAmount = MaxBottleStackAmount;
    }
}

void PlayerControllerManager::ShowBoosters(engine::SceneObject* first, engine::SceneObject* second, bool shown) {
    if (first) first->SetActive(shown);
    if (second) second->SetActive(shown);
}

void PlayerControllerManager::GetShoeUpgradePermament() {
    ShowBoosters(Shoe1, Shoe2, true);
    if (anim) anim->speed *= 2;
    if (shoeUpgradeRoutine) {
        StopRoutine(shoeUpgradeRoutine);
        PlayerUpgradeSpeedShoe = 0;
    }
}

void PlayerControllerManager::GetVehiclePermament() {
    SwapAnimators();
    if (Vehicle) Vehicle->SetActive(true);
    isOnVehicle = true;
    if (playerModel) playerModel->transform()->SetLocalPosition(onVehicleModel);
    if (vehicleUpgradeRoutine) {
        StopRoutine(vehicleUpgradeRoutine);
        upgradeStackAmountDouble = 0;
        PlayerUpgradeSpeed = 0;
    }
}

void PlayerControllerManager::SwapAnimators() {
    if (!anim) return;
    const bool carrying = anim->GetBool("isCarrying");
    anim->SetController(anim->controller() == standartAnimator ? vehicleAnimator : standartAnimator);
    anim->SetBool("isCarrying", carrying);
}

void PlayerControllerManager::ShoeUpgrade() {
    if (shoeUpgradeRoutine) {
        StopRoutine(shoeUpgradeRoutine);
        PlayerUpgradeSpeedShoe = 0;
    }
    shoeUpgradeRoutine = StartRoutine(ShoeBooster());
}

void PlayerControllerManager::GloveUpgrade() {
    if (gloveUpgradeRoutine) StopRoutine(gloveUpgradeRoutine);
    gloveUpgradeRoutine = StartRoutine(GloveBooster());
}

void PlayerControllerManager::VehicleUpgrade() {
    if (vehicleUpgradeRoutine) {
        StopRoutine(vehicleUpgradeRoutine);
        PlayerUpgradeSpeed = 0;
        if (playerModel) playerModel->transform()->SetLocalPosition(onFootModel);
    }
    vehicleUpgradeRoutine = StartRoutine(VehicleBooster());
}

engine::Routine PlayerControllerManager::ShoeBooster() {
    PlayerUpgradeSpeedShoe += 6;
    ShowBoosters(Shoe1, Shoe2, true);
    if (anim) anim->speed *= 2;
    for (shoeTimeLeft = boosterSeconds; shoeTimeLeft >= 0; shoeTimeLeft -= engine::Time::Delta())
        co_await engine::NextFrame();
    EndShoeBooster();
}

engine::Routine PlayerControllerManager::GloveBooster() {
    upgradeStackAmountEightyPercent = RoundHalfEven(float(MaxBottleStackAmount) * 0.8f);
    ShowBoosters(Glove1, Glove2, true);
    for (gloveTimeLeft = boosterSeconds; gloveTimeLeft >= 0; gloveTimeLeft -= engine::Time::Delta())
        co_await engine::NextFrame();
    EndGloveBooster();
}

engine::Routine PlayerControllerManager::VehicleBooster() {
    ShowBoosters(Glove1, Glove2, true);
    upgradeStackAmountDouble = MaxBottleStackAmount;
    PlayerUpgradeSpeed += 6;
    if (Vehicle) Vehicle->SetActive(true);
    isOnVehicle = true;
    if (playerModel) playerModel->transform()->SetLocalPosition(onVehicleModel);
    SwapAnimators();
    for (vehicleTimeLeft = boosterSeconds; vehicleTimeLeft >= 0; vehicleTimeLeft -= engine::Time::Delta())
        co_await engine::NextFrame();
    EndVehicleBooster();
}

void PlayerControllerManager::EndShoeBooster() {
    shoeUpgradeRoutine = {};
    PlayerUpgradeSpeedShoe = 0;
    if (anim) anim->speed = 1;
    ShowBoosters(Shoe1, Shoe2, false);
}

void PlayerControllerManager::EndGloveBooster() {
    gloveUpgradeRoutine = {};
    upgradeStackAmountEightyPercent = 0;
    ShowBoosters(Glove1, Glove2, false);
}

void PlayerControllerManager::EndVehicleBooster() {
    vehicleUpgradeRoutine = {};
    SwapAnimators();
    ShowBoosters(Glove1, Glove2, false);
    isOnVehicle = false;
    if (playerModel) playerModel->transform()->SetLocalPosition(onFootModel);
    upgradeStackAmountDouble = 0;
    PlayerUpgradeSpeed = 0;
    if (Vehicle) Vehicle->SetActive(false);
}

// Money effects and the tutorial arrow

void PlayerControllerManager::MoneyCollected(int amount) {
    if (moneyText) {
        moneyText->gameObject()->SetActive(true);
        if (moneyTextDissepearRoutine) StopRoutine(moneyTextDissepearRoutine);
        if (engine::Tweens::IsAlive(moneyTextDissepearTween)) engine::Tweens::Kill(moneyTextDissepearTween);
        engine::Text* text = moneyText;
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
    moneyTextDissepearRoutine = {};
}

engine::Routine PlayerControllerManager::CollectEffect() {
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
        auto* game = GameManager::Instance();
        if (game && game->isVibrated) engine::Haptics::Light();
        co_await engine::Seconds(0.5f / float(k));
    }
}

void PlayerControllerManager::TutorialStart(engine::Transform* indicatorPos) {
    if (tutorialArrowPlayer) tutorialArrowPlayer->SetActive(true);
    targetArrowTutorial = indicatorPos;
}

void PlayerControllerManager::TutorialEnd(engine::Transform* indicatorPos) { CloseArrow(); }

void PlayerControllerManager::SetHeldByUpgradeView(bool locked) { isUpgradeState = locked; }

void PlayerControllerManager::CloseArrow() {
    if (tutorialArrowPlayer) tutorialArrowPlayer->SetActive(false);
}

// Paying at pads

int PlayerControllerManager::BiggestDivisor(int cost, int money) {
    for (int i = std::min(50, cost - 1); i >= 1; --i)
        if (cost % i == 0 && i <= money) return i;
    return 1;
}

int PlayerControllerManager::FindBiggestDivisor(int cost) const {
    auto* level = IdleLevelDataManager::Instance();
    return BiggestDivisor(cost, level ? level->Money : 0);
}

int PlayerControllerManager::PaymentAmount(int cost, int money) {
    if (cost < 100) return 1;
    if (cost % 50 == 0) return cost / 50;
    return BiggestDivisor(cost, money);
}

PayableBaseClass* PlayerControllerManager::PadOf(engine::Collider* other) const {
    return other ? other->gameObject()->GetComponentInParent<PayableBaseClass>() : nullptr;
}

void PlayerControllerManager::StandStillCheck(PayableBaseClass* pad) {
    if (GetSpeed() > 0 || isUpgradeState) {
        payTimer = 0;
        if (isPaying()) StopPaying();
        return;
    }
    payTimer += engine::Time::Delta();
    // Summed steps of 0.02 s overshoot 0.5 by a rounding error; half a second of steps is not "above".
    if (payTimer <= payDelay + 1e-4f || isPaying() || !pad) return;
    if (pad->isAdState()) {
        BeginRun(pad, true);
        return;
    }
    BeginRun(pad, false);
    payTimer = 0;
}

void PlayerControllerManager::BeginRun(PayableBaseClass* pad, bool advertisement) {
    const uint64_t id = ++lastPayRun;
    payRun = id;
    payingComp = pad;
    payRunSpent = 0;
    payRunAd = advertisement;
    engine::RoutineHandle handle =
        advertisement ? StartRoutine(PayAnimationAd(pad)) : StartRoutine(PayAnimation(int(pad->unlockCost), pad, id));
    if (payRun == id) currentPayAnimationRoutine = handle;   // a run that ended at once is not current
}

void PlayerControllerManager::EndRun(uint64_t id) {
    if (payRun != id) return;
    payRun = 0;
    payingComp.Reset();
    currentPayAnimationRoutine = {};
}

// The run stops: the pad keeps what it got, and the wallet is saved with it, so that a quit right
// after leaving a pad can neither give the money back nor lose the pad's progress.
// A stopped run is reported like a finished one, so that every payment reaches the analytics.
void PlayerControllerManager::StopPaying() {
    PayableBaseClass* pad = payingComp.Get();
    StartRoutine(MakeMoneysGone());
    auto* level = IdleLevelDataManager::Instance();
    if (pad) pad->Save();
    if (level) level->SaveMoney();
    if (pad && level && !payRunAd) ReportRun(pad, payRunSpent, level->Money);
    if (currentPayAnimationRoutine) StopRoutine(currentPayAnimationRoutine);
    EndRun(payRun);
}

// A run that paid nothing (a completed pad, an empty wallet) is no change: standing idle on a pad
// would otherwise log one every half second.
void PlayerControllerManager::ReportRun(PayableBaseClass* pad, int spent, int balance) {
    if (spent == 0) return;
    engine::Services::Analytics().LogEvent("ResourceChange",
                                           ResourceChangeEvent("money", -spent, balance, pad->GetName()).Convert());
}

// The pad and the level data are held by handle across frames: either may go while the run waits.
engine::Routine PlayerControllerManager::PayAnimation(int cost, engine::Handle<PayableBaseClass> pad, uint64_t id) {
    engine::Handle<IdleLevelDataManager> levelData = IdleLevelDataManager::Instance();
    IdleLevelDataManager* level = levelData.Get();
    PayableBaseClass* comp = pad.Get();
    if (!level || !comp) {
        EndRun(id);
        co_return;
    }
    const int x = PaymentAmount(cost, level->Money);
    int spent = 0;
    if (level->Money >= x) {
        for (int i = 0; i < cost / x; ++i) {
            co_await engine::NextFrame();
            level = levelData.Get();
            comp = pad.Get();
            if (!level || !comp) {
                EndRun(id);
                co_return;
            }
            if (!comp->AcceptsPayment()) break;   // completed or hidden meanwhile: nothing more to take
            comp->GetAction(x);
            level->MoneySpent(x);
            spent += x;
            if (payRun == id) payRunSpent = spent;
            FlyMoneyToPad(comp);
            if (level->Money < x || level->Money <= 0) {
                EndRun(id);
                level->SaveMoney();
                payTimer = 0;
                break;
            }
        }
    }
    comp->Save();
    ReportRun(comp, spent, level->Money);
    payTimer = 0;
    level->SaveMoney();
    EndRun(id);
    co_await engine::Seconds(0.2f);
    StartRoutine(MakeMoneysGone());
}

engine::Routine PlayerControllerManager::PayAnimationAd(engine::Handle<PayableBaseClass> pad) {
    // The run stays current after the bar is full, until the character moves or leaves, so that a
    // full bar does not ask for the advertisement again every frame.
    for (float s = 0; s <= 1; s += engine::Time::Delta()) {
        PayableBaseClass* comp = pad.Get();
        if (!comp || comp->GetAction(s)) co_return;
        co_await engine::NextFrame();
    }
}

void PlayerControllerManager::FlyMoneyToPad(PayableBaseClass* comp) {
    auto* pool = PoolingManager::Instance();
    engine::SceneObject* money = pool ? pool->GetMoneyFromPool() : nullptr;
    if (!money) return;
    auto* game = GameManager::Instance();
    if (game && game->isVibrated) engine::Haptics::Soft();
    money->transform()->SetLocalScale(glm::vec3(1));
    money->transform()->SetPosition(transform()->position());
    money->SetActive(true);
    const glm::vec3 to = comp->payPos ? comp->payPos->position() : comp->transform()->position();
    engine::Tweens::Jump(money->transform(), to, 2, 1, 0.2f);
    engine::Tweens::Scale(money->transform(), 0.0f, 0.17f).SetEase(engine::Ease::InExpo);
    moneysWillBeDissepear.push_back(money);
}

engine::Routine PlayerControllerManager::MakeMoneysGone() {
    co_await engine::Seconds(0.2f);
    for (engine::SceneObject* money : moneysWillBeDissepear) engine::Tweens::Scale(money->transform(), 0.0f, 0.2f);
    co_await engine::Seconds(0.2f);
    for (engine::SceneObject* money : moneysWillBeDissepear) money->SetActive(false);
    moneysWillBeDissepear.clear();
}
