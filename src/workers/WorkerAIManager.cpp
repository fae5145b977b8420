/*
 * Holds what a worker's states share: agent, animator, targets, item stacks and counters. Each
 * frame the current state ticks first, then the walking animation follows the agent's velocity.
 * Activation restores base values, enters the decision state and subscribes to the upgrade totals;
 * deactivation drops the subscriptions. The items are made and stacked once at start, so carrying
 * is a matter of showing and hiding them and keeping the counters in step.
 */
#include "workers/WorkerAIManager.h"

#include <algorithm>
#include <cmath>

#include "core/CarriedItems.h"
#include "core/CarrierState.h"
#include "core/EventManager.h"
#include "customers/Package.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Body.h"
#include "platform/render/Look.h"
#include "platform/scene/ActivateAfter.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "stations/Bottle.h"
#include "stations/Chips.h"
#include "stations/Plant.h"
#include "workers/WorkerAIBringPatatos.h"
#include "workers/WorkerAICarryPlants.h"
#include "workers/WorkerAICollectingDirtyBottles.h"
#include "workers/WorkerAIDecisionState.h"
#include "workers/WorkerAIDeliviringPackages.h"
#include "workers/WorkerAIGettingPatatos.h"
#include "workers/WorkerAIGettingToTrash.h"
#include "workers/WorkerAIGoingBottleState.h"
#include "workers/WorkerAIGoingCustomerStand.h"
#include "workers/WorkerAIGoingPackageService.h"
#include "workers/WorkerAIPackageService.h"
#include "workers/WorkerGoingPatatos.h"

namespace {

// Only packages take a fixed angle; the other three kinds are turned by rotation fields that the
// prefab fills.
constexpr glm::vec3 packageRotation{-90, 0, 0};

}  // namespace

WorkerAIManager::WorkerAIManager()
    : decisionState(std::make_unique<WorkerAIDecisionState>()),
      goingForBottleState(std::make_unique<WorkerAIGoingBottleState>()),
      goingForCustomerStandState(std::make_unique<WorkerAIGoingCustomerStand>()),
      goingForPackageServiceState(std::make_unique<WorkerAIGoingPackageService>()),
      collectingDirtyBottlesState(std::make_unique<WorkerAICollectingDirtyBottles>()),
      gettingToTrashState(std::make_unique<WorkerAIGettingToTrash>()),
      deliveringPackagesState(std::make_unique<WorkerAIDeliviringPackages>()),
      packageServicingState(std::make_unique<WorkerAIPackageService>()),
      patatosState(std::make_unique<WorkerAIGettingPatatos>()),
      bringPatatos(std::make_unique<WorkerAIBringPatatos>()),
      goingPatatos(std::make_unique<WorkerGoingPatatos>()),
      carryPlantsState(std::make_unique<WorkerAICarryPlants>()) {}

// Defined here, where the state classes are complete types: the header only forward-declares them,
// and unique_ptr needs the full type to delete its object.
WorkerAIManager::~WorkerAIManager() = default;

// States

void WorkerAIManager::SwitchState(WorkerAIBaseState* baseState) { SwitchCarrierState(this, currentState, baseState); }

// Upgrades

void WorkerAIManager::GetSpeedUpgrade(float upgradeAmount) {
    if (!agent) agent = GetComponent<engine::NavAgent>();
    // Super is tested before rainbow, so a worker with both flags runs at the super speed.
    if (isSuperWorker) {
        if (agent) agent->speed = superWorkerSpeed;
        return;
    }
    if (isRainbowWorker) {
        if (agent) agent->speed = rainbowWorkerSpeed;
        if (anim) anim->speed = rainbowWorkerAnimSpeed;
        return;
    }
    // The amount is a total, not a step: the speed is rebuilt from baseSpeed, so 0.5 gives 1.9
    // however often it is announced.
    if (agent) agent->speed = baseSpeed + upgradeAmount;
    if (anim) anim->speed += upgradeAmount / 5;
}

void WorkerAIManager::GetCapacityUpgrade(float upgradeAmount) {
    // Only the super worker has a fixed stack size; a rainbow worker's goes through the
    // calculation below.
    if (isSuperWorker) {
        MaxStackAmount = superWorkerStackCount;
        return;
    }
    // The worker owns carriedItemsPerKind items of each kind; a larger total cannot be carried.
    float total = float(baseMaxStackCount) + std::trunc(upgradeAmount);
    // The fraction is dropped before clamping: an upgrade of 3.7 gives 2 + 3 = 5, and one of 25
    // gives 27, cut to 20. The upper bound keeps stack indexes inside the item lists.
    MaxStackAmount = int(std::clamp(total, 0.0f, float(carriedItemsPerKind)));
}

// Helpers for the states and the rewarded offers

void WorkerAIManager::LateEnableObject(engine::SceneObject* gameObject, float v) {
    if (!gameObject) return;
    // The hold lasts exactly as long as the delay before the item shows, so a state that waits for
    // HandsFree cannot hand the stack over while this item is still hidden.
    HoldHands(v);
    StartRoutine(engine::ActivateAfter(gameObject, v));
}

void WorkerAIManager::HoldHands(float seconds) { handsBusyUntil = std::max(handsBusyUntil, engine::Time::Now() + seconds); }

// Tweens and routines run after the workers' frame, so an item due by the last frame has surely landed.
bool WorkerAIManager::HandsFree() const { return engine::Time::Now() - engine::Time::Delta() >= handsBusyUntil; }

void WorkerAIManager::ResetAI() {
    carried::HideAll(standartBottles);
    carried::HideAll(patatoCases);
    carried::HideAll(preparedPackages);
    carried::HideAll(currentPlants);
}

// Lifecycle

void WorkerAIManager::OnActivate() {
    agent = GetComponent<engine::NavAgent>();
    if (!anim) anim = gameObject()->GetComponentInChildren<engine::Animator>(true);
    // Back to base values first; regular workers get their upgrades again from the announcement
    // requested after subscribing.
    if (agent) agent->speed = baseSpeed;
    MaxStackAmount = baseMaxStackCount;
    // Special workers' values are their own, so they do not wait for anyone to announce totals.
    if (isSuperWorker || isRainbowWorker) {
        // Zero will do: the fixed speeds ignore the amount, and a rainbow worker's capacity comes
        // out at baseMaxStackCount.
        GetSpeedUpgrade(0);
        GetCapacityUpgrade(0);
    }
    handsBusyUntil = 0;   // routines that would have shown items ended with the last deactivation
    // Set directly rather than through SwitchState: each activation starts from deciding, whatever
    // the worker was doing when it was deactivated. The agent is fetched above because states walk
    // through it. On the first activation the stack lists are still empty here, as OnStart fills
    // them.
    currentState = decisionState.get();
    currentState->Enter(this);
    // Must come before the request for totals, or the announcement would find no handler of this
    // worker.
    Subscribe();
    // A worker shown again (a rewarded worker's next turn) asks for the totals as a new one does.
    if (hasStarted()) {
        if (auto* hub = EventManager::Instance()) hub->WorkerUpgradeCallBack();
    }
}

// Emptying the list also lets the next activation subscribe again, since Subscribe does nothing
// while it holds entries.
void WorkerAIManager::OnDeactivate() { subscriptions.Clear(); }

void WorkerAIManager::OnStart() {
    rb = GetComponent<engine::Body>();
    // Items come before the layout, which indexes all four lists up to carriedItemsPerKind without
    // checking their sizes.
    CreateCarriedItems();
    LayOutStacks();
    if (auto* hub = EventManager::Instance()) hub->WorkerUpgradeCallBack();
}

void WorkerAIManager::OnFrame() {
    // The tick may switch states, so currentState can be a different one afterwards.
    if (currentState) currentState->Tick(this);
    if (anim && agent) anim->SetBool("isWalking", glm::length(agent->velocity()) > walkingThreshold);
}

void WorkerAIManager::OnTriggerEnter(engine::Collider* other) {
    if (currentState) currentState->TriggerEnter(this, other);
}

void WorkerAIManager::OnTriggerStay(engine::Collider* other) {
    if (currentState) currentState->TriggerStay(this, other);
}

void WorkerAIManager::OnTriggerExit(engine::Collider* other) {
    if (currentState) currentState->TriggerExit(this, other);
}

// Carried items

void WorkerAIManager::CreateCarriedItems() {
    // The bottle list stands for all four, because the loop below fills them together.
    if (!standartBottles.empty()) return;   // made once; the items live as long as the worker
    for (int i = 0; i < carriedItemsPerKind; ++i) {
        patatoCases.push_back(carried::MakeItem<Chips>(chipsTemplate, *gameObject(), "workers.chips", true));
        preparedPackages.push_back(carried::MakeItem<Package>(packageTemplate, *gameObject(), "workers.package", true));
        standartBottles.push_back(carried::MakeItem<Bottle>(standartBottleTemplate, *gameObject(), "workers.bottle", true));
        currentPlants.push_back(carried::MakeItem<Plant>(plantTemplate, *gameObject(), "workers.plant", true));
    }
}

void WorkerAIManager::LayOutStacks() {
    // A stack without a base point starts at the worker's own position.
    auto base = [this](engine::Transform* point) { return point ? point->position() : transform()->position(); };
    const glm::vec3 bottleBase = base(stackPosition);
    const glm::vec3 dirtBase = base(dirtStackPosition);
    const glm::vec3 packageBase = base(packageStackPosition);
    for (int i = 0; i < carriedItemsPerKind; ++i) {
        const float k = float(i);
        engine::Transform* bottle = standartBottles[size_t(i)]->transform();
        // Item k sits k offsets above the base: with the default 0.85, bottle 3 is 2.55 up. Items
        // are shown from index 0, so a load grows upwards without gaps.
        bottle->SetPosition(bottleBase + glm::vec3(0, stackableOffset * k, 0));
        bottle->SetLocalEulerAngles(localRotationBurgers);
        engine::Transform* second = patatoCases[size_t(i)]->transform();
        second->SetLocalEulerAngles(localDirtRotation);
        second->SetPosition(dirtBase + glm::vec3(0, dirtOffset * k, 0));
        engine::Transform* package = preparedPackages[size_t(i)]->transform();
        package->SetPosition(packageBase + glm::vec3(0, packageOffset * k, 0));
        package->SetLocalEulerAngles(packageRotation);
        engine::Transform* plant = currentPlants[size_t(i)]->transform();
        plant->SetEulerAngles(localPlantRotation);
        // Plants rise from the bottle base and are counted in currentBottleCount too, so the two
        // kinds share one place and one counter.
        plant->SetPosition(bottleBase + glm::vec3(0, plantOffset * k, 0));
    }
}

// Subscriptions

void WorkerAIManager::Subscribe() {
    auto* hub = EventManager::Instance();
    // A second call while subscribed adds nothing; otherwise each announcement would run the
    // handlers twice.
    if (!hub || !subscriptions.empty()) return;
    subscriptions.Add(hub->OnUpgradeSpeedWorkers, this, &WorkerAIManager::GetSpeedUpgrade);
    subscriptions.Add(hub->OnUpgradeCapacityWorkers, this, &WorkerAIManager::GetCapacityUpgrade);
}

