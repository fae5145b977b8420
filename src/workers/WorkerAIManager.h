// WorkerAIManager: one AI worker. It walks the navigation mesh between stations, carries goods in
// four stacks of its own (20 hidden items of each kind, made as its children before its first frame)
// and runs a small state machine: the decision state draws a chore each frame, the task states carry
// it out and hand back to the decision state. Speed and capacity follow the worker upgrade totals
// announced on the event hub; super and rainbow workers keep their own fixed values.
//
// Index: constants | operations | scene fields | navigation and states | targets | stacks and
//        counters | private
#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/data/Prefab.h"
#include "platform/events/Subscriptions.h"
#include "core/WorkerBase.h"

namespace engine {
class Animator;
class Body;
class Collider;
class NavAgent;
class SceneObject;
class Transform;
}  // namespace engine

class Bottle;
class BottleManager;
class ChairManager;
class Chips;
class ChipsCreator;
class DriveTruManager;
class Package;
class PackageServicePrepareStand;
class Plant;
class PlantCreator;
class WorkerAIBaseState;
class WorkerAIBringPatatos;
class WorkerAICarryPlants;
class WorkerAICollectingDirtyBottles;
class WorkerAIDecisionState;
class WorkerAIDeliviringPackages;
class WorkerAIGettingPatatos;
class WorkerAIGettingToTrash;
class WorkerAIGoingBottleState;
class WorkerAIGoingCustomerStand;
class WorkerAIGoingPackageService;
class WorkerAIPackageService;
class WorkerGoingPatatos;

class WorkerAIManager : public WorkerBase {
public:
    // Constants.
    static constexpr float baseSpeed = 1.4f;
    static constexpr int baseMaxStackCount = 2;
    static constexpr int carriedItemsPerKind = 20;   // hidden items made per carried kind
    static constexpr float superWorkerSpeed = 4.4f;
    static constexpr int superWorkerStackCount = 10;
    static constexpr float rainbowWorkerSpeed = 4.2f;
    static constexpr float rainbowWorkerAnimSpeed = 2;
    static constexpr float walkingThreshold = 0.1f;   // agent speed above which the worker shows walking

    WorkerAIManager();
    ~WorkerAIManager() override;

    // Operations.
    void SwitchState(WorkerAIBaseState* baseState);
    void GetSpeedUpgrade(float upgradeAmount);      // handler of OnUpgradeSpeedWorkers
    void GetCapacityUpgrade(float upgradeAmount);   // handler of OnUpgradeCapacityWorkers
    void LateEnableObject(engine::SceneObject* gameObject, float v);
    void ResetAI() override;                        // hides every carried item; the counters stay
    // Carried items still flying in (or due to show) keep the hands busy: nothing is handed over
    // before they have landed, so no item is left behind on the worker.
    void HoldHands(float seconds);
    bool HandsFree() const;
    WorkerAIBaseState* CurrentState() const { return currentState; }

    // Fields the scene sets.
    bool isSuperWorker = false;
    bool isRainbowWorker = false;
    engine::SceneObject* trashManager = nullptr;
    engine::Transform* stackPosition = nullptr;
    engine::Transform* dirtStackPosition = nullptr;
    engine::Transform* packageStackPosition = nullptr;
    engine::PrefabRef standartBottleTemplate;
    engine::PrefabRef chipsTemplate;
    engine::PrefabRef packageTemplate;
    engine::PrefabRef plantTemplate;
    glm::vec3 localRotationBurgers{0};
    glm::vec3 localDirtRotation{0};
    glm::vec3 localPlantRotation{0};
    float stackableOffset = 0.85f;
    float dirtOffset = 0.05f;
    float packageOffset = 0.93f;
    float plantOffset = 0.7f;

    // Navigation, animation and states.
    engine::NavAgent* agent = nullptr;
    engine::Animator* anim = nullptr;
    WorkerAIBaseState* currentState = nullptr;
    std::unique_ptr<WorkerAIDecisionState> decisionState;
    std::unique_ptr<WorkerAIGoingBottleState> goingForBottleState;
    std::unique_ptr<WorkerAIGoingCustomerStand> goingForCustomerStandState;
    std::unique_ptr<WorkerAIGoingPackageService> goingForPackageServiceState;
    std::unique_ptr<WorkerAICollectingDirtyBottles> collectingDirtyBottlesState;
    std::unique_ptr<WorkerAIGettingToTrash> gettingToTrashState;
    std::unique_ptr<WorkerAIDeliviringPackages> deliveringPackagesState;
    std::unique_ptr<WorkerAIPackageService> packageServicingState;
    std::unique_ptr<WorkerAIGettingPatatos> patatosState;
    std::unique_ptr<WorkerAIBringPatatos> bringPatatos;
    std::unique_ptr<WorkerGoingPatatos> goingPatatos;
    std::unique_ptr<WorkerAICarryPlants> carryPlantsState;

    // Current targets, chosen by the states.
    PlantCreator* currentPlantCreator = nullptr;
    ChairManager* currentChairManager = nullptr;
    DriveTruManager* currentDriveTruManager = nullptr;
    BottleManager* currentbottleManager = nullptr;
    ChipsCreator* currentChipsCreator = nullptr;
    PackageServicePrepareStand* currentPackageServicePrepareStand = nullptr;

    // Stacks and counters: item k of a list shown means item k is carried.
    engine::Body* rb = nullptr;
    int currentDirtyBottleCount = 0;
    int dirtyBottleCount = 0;
    int currentPackageCount = 0;
    std::vector<Bottle*> standartBottles;
    std::vector<Chips*> patatoCases;   // chips, or dirty items on a cleaning trip
    std::vector<Package*> preparedPackages;
    std::vector<Plant*> currentPlants;
    int MaxStackAmount = baseMaxStackCount;
    int currentBottleCount = 0;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void CreateCarriedItems();
    void LayOutStacks();
    void Subscribe();

    engine::Subscriptions subscriptions;
    float handsBusyUntil = 0;   // game time
};
