// A franchise level in code for the workers: the hub, the level data and its registries, pools of
// the goods, a walkable floor, and helpers that put stations and workers on it. Stations are bare
// components (no work animations), so nothing changes unless the test or a worker changes it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GamePrefabs.h"
#include "core/IdleLevelDataManager.h"
#include "franchise/FranchiseProgress.h"
#include "core/PoolingManager.h"
#include "customers/CustomerManager.h"
#include "customers/DriveTruManager.h"
#include "customers/Package.h"
#include "customers/PackageServicePrepareStand.h"
#include "platform/Runtime.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavFloor.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "stations/Bottle.h"
#include "stations/BottleManager.h"
#include "stations/ChairManager.h"
#include "stations/Chips.h"
#include "stations/ChipsCreator.h"
#include "stations/Plant.h"
#include "stations/PlantCreator.h"
#include "stations/StandManager.h"
#include "stations/TableManager.h"
#include "workers/WorkerAIManager.h"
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

namespace workers_test {

// Registration concerns the whole process while each test builds its own world, so a static flag
// lets the first world register and later ones skip it.
inline void RegisterPrefabsOnce() {
    static bool done = false;
    if (!done) RegisterGamePrefabs();
    done = true;
}

// Stands in for the worker speed and capacity buttons: announces its totals whenever a worker asks.
class UpgradeTotals : public engine::Component {
public:
    // Totals, not steps. In the tests a capacity total of 1 lets a worker carry 3 and a total of 2
    // lets it carry 4.
    float speedTotal = 0;
    float capacityTotal = 0;

    // Sends both totals even when they are 0, so a test that cares about capacity alone also
    // announces a speed total of 0.
    void Announce() {
        EventManager::Instance()->OnUpgradeSpeedWorkerBought(speedTotal);
        EventManager::Instance()->OnUpgradeCapacityWorkersBought(capacityTotal);
    }

protected:
    // Subscribing announces nothing by itself; the totals go out when the callback is raised. The
    // hub must exist before this component is switched on.
    void OnActivate() override { EventManager::Instance()->OnWorkerUpgradeCallBack.Subscribe(this, &UpgradeTotals::Announce); }
    // Mirrors the subscription, so the hub does not go on calling a component that has been
    // switched off.
    void OnDeactivate() override { EventManager::Instance()->OnWorkerUpgradeCallBack.Unsubscribe(this, &UpgradeTotals::Announce); }
};

// Counts the items whose own object is switched on. Null entries count as not shown, so a list
// with gaps can be passed.
template <class T> int ShownCount(const std::vector<T*>& items) {
    int shown = 0;
    for (T* item : items) shown += item && item->gameObject()->activeSelf() ? 1 : 0;
    return shown;
}

struct WorkersWorld {
    // Owns the scene and everything in it. The raw pointers below, and those the helpers return,
    // point into it and must not be used once the world is gone.
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    EventManager* hub = nullptr;
    IdleLevelDataManager* level = nullptr;
    PoolingManager* pools = nullptr;

    WorkersWorld() {
        RegisterPrefabsOnce();
        // Comes before the first Object call, which creates its objects in the active scene.
        runtime->NewActiveScene("Harbor", 1);
        // The hub is made first because components reach it through EventManager::Instance() when
        // they are switched on, as UpgradeTotals does.
        hub = Object("EventManager")->AddComponent<EventManager>();
        level = Object("LevelData")->AddComponent<IdleLevelDataManager>();
        level->gameObject()->AddComponent<FranchiseProgress>();
        // Must be the same name as the scene opened above.
        level->CurrentSceneName = "Harbor";
        // Created switched off, so that the templates are filled in before the pools become
        // active. The same order is used below for stations whose fields must be set before they
        // start.
        engine::SceneObject* poolObject = Object("Pools", nullptr, false);
        pools = poolObject->AddComponent<PoolingManager>();
        pools->plantTemplate = {"stations.Plant"};
        pools->chipsTemplate = {"stations.Chips"};
        pools->bottleTemplate = {"stations.Bottle"};
        pools->preparedPackageTemplate = {"customers.PreparedPackage"};
        poolObject->SetActive(true);
        engine::SceneObject* floor = Object("Floor");
        floor->AddComponent<engine::NavFloor>()->size = {60, 60};
    }

    // Without a parent the object goes to the root of the scene. Passing `active` as false lets
    // the caller add components and set their fields before anything starts; the caller must then
    // switch the object on.
    engine::SceneObject* Object(std::string name, engine::SceneObject* parent = nullptr, bool active = true) {
        return runtime->activeScene().CreateObject(std::move(name), parent ? parent->transform() : nullptr, active);
    }

    // `at` is a place in the world even for a child: callers pass the parent's position plus an
    // offset. The parent must therefore already be in place when its points are made.
    engine::SceneObject* Point(std::string name, glm::vec3 at, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* point = Object(std::move(name), parent);
        point->transform()->SetPosition(at);
        return point;
    }

    // A hired worker standing at a point; it starts on the next frame.
    WorkerAIManager* Worker(glm::vec3 at, bool super = false, bool rainbow = false) {
        // Stays switched off until the agent, the animator and the stack positions are there,
        // since the worker starts with whatever is set by then.
        engine::SceneObject* object = Object("Worker", nullptr, false);
        object->transform()->SetPosition(at);
        object->AddComponent<engine::NavAgent>();
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetController(engine::AnimatorControllers::Instance().Load("workers.worker"));
        auto* worker = object->AddComponent<WorkerAIManager>();
        worker->anim = animator;
        worker->isSuperWorker = super;
        worker->isRainbowWorker = rainbow;
        // One marker, 1 up and 0.5 in front, serves for goods, dirty items and packages alike. As
        // a child of the worker it moves along with it.
        worker->stackPosition = Point("Stack", at + glm::vec3(0, 1, 0.5f), object)->transform();
        worker->dirtStackPosition = worker->stackPosition;
        worker->packageStackPosition = worker->stackPosition;
        object->SetActive(true);
        return worker;
    }

    // The totals are set before the component subscribes, so a worker cannot be told the default
    // zeros. The tests call this before they create the worker.
    UpgradeTotals* Buttons(float speedTotal, float capacityTotal) {
        auto* buttons = Object("Buttons", nullptr, false)->AddComponent<UpgradeTotals>();
        buttons->speedTotal = speedTotal;
        buttons->capacityTotal = capacityTotal;
        buttons->gameObject()->SetActive(true);
        return buttons;
    }

    // Steps the whole world by one frame, so workers and stations that are already there move on
    // as well. Tests that need an exact frame must call this first.
    ChipsCreator* Creator(glm::vec3 at, int chips, int potatoes = 0, int potatoCapacity = 8) {
        engine::SceneObject* object = Object("ChipsCreator", nullptr, false);
        object->transform()->SetPosition(at);
        auto* creator = object->AddComponent<ChipsCreator>();
        creator->maxPatatoStackAmount = potatoCapacity;
        // Set before GetChips, which is called once for the whole amount: a count of 2 gives a
        // stack of 2.
        creator->chipsCount = chips;
        object->SetActive(true);
        Frames(1);   // its start restores the saved stack; the chips made here come after
        if (chips > 0) creator->GetChips();
        // Goes straight into the list without a check against potatoCapacity, so the caller has to
        // keep `potatoes` within it.
        for (int i = 0; i < potatoes; ++i) creator->plantList.push_back(pools->GetPlant());
        return creator;
    }

    // Slots lie 0.5 apart along x: four slots at x = 5 reach to 6.5. Plants are made after the
    // field is switched on, one call for each, so `plants` should not exceed `slots`.
    PlantCreator* Field(glm::vec3 at, int plants, int slots = 6) {
        engine::SceneObject* object = Object("Field", nullptr, false);
        object->transform()->SetPosition(at);
        auto* field = object->AddComponent<PlantCreator>();
        for (int i = 0; i < slots; ++i) field->emptyPoints.push_back(Point("Slot", at + glm::vec3(0.5f * float(i), 0, 0), object)->transform());
        object->SetActive(true);
        for (int i = 0; i < plants; ++i) field->GetPlants();
        return field;
    }

    // A shelf with bottles, listed in the registry after the ones before it.
    BottleManager* Shelf(glm::vec3 at, int bottles) {
        // Switched on from the start, unlike most stations here, because no field has to be set
        // before the bottles are registered.
        engine::SceneObject* object = Point("Shelf", at);
        auto* shelf = object->AddComponent<BottleManager>();
        for (int i = 0; i < bottles; ++i) {
            Bottle* bottle = pools->GetBottle();
            bottle->transform()->SetPosition(at + glm::vec3(0, 0.3f * float(i), 0));
            shelf->RegisterBottle(bottle);
        }
        // Position in this list follows the order of the calls, which a test can use to decide
        // which shelf a worker is sent to first.
        level->currentBottleManagers.push_back(shelf);
        return shelf;
    }

    StandManager* SauceStand(glm::vec3 at) {
        engine::SceneObject* object = Object("SauceStand", nullptr, false);
        object->transform()->SetPosition(at);
        auto* stand = object->AddComponent<StandManager>();
        // Made directly and not through Shelf, so this helper does not enter the stand's own shelf
        // in the level's list.
        stand->bottleManager = Point("Shelf", at + glm::vec3(2, 0, 0), object)->AddComponent<BottleManager>();
        stand->chipsStackPos = Point("ChipsStack", at + glm::vec3(0, 0, -1), object)->transform();
        object->SetActive(true);
        return stand;
    }

    // An automat counter with `slots` places, or a manned counter when slots is 0.
    CustomerManager* Counter(glm::vec3 at, int slots) {
        engine::SceneObject* object = Object("Counter", nullptr, false);
        object->transform()->SetPosition(at);
        auto* counter = object->AddComponent<CustomerManager>();
        // The number of slots alone decides the kind of counter: with 0 the loop below adds no
        // places and the counter is not an automat.
        counter->isAutomat = slots > 0;
        for (int i = 0; i < slots; ++i) counter->emptytransformList.push_back(Point("Slot", at + glm::vec3(0, 1, 0.3f * float(i)), object)->transform());
        // Lies 1.5 in front of the counter, far enough for a test to tell the two destinations
        // apart.
        counter->WorkerDeliverPosition = Point("Deliver", at + glm::vec3(0, 0, -1.5f), object)->transform();
        counter->bottleStackPos = Point("Stack", at + glm::vec3(0, 1, 0), object)->transform();
        counter->prepareTimer = 1e6f;   // no customers: the counter keeps what it is given
        object->SetActive(true);
        return counter;
    }

    PackageServicePrepareStand* PackageStand(glm::vec3 at, int packages) {
        engine::SceneObject* object = Object("PackageStand", nullptr, false);
        object->transform()->SetPosition(at);
        auto* stand = object->AddComponent<PackageServicePrepareStand>();
        stand->deliverPosition = Point("Deliver", at + glm::vec3(0, 0, -1.5f), object)->transform();
        object->SetActive(true);
        for (int i = 0; i < packages; ++i) {
            Package* package = pools->GetPreparedPackage();
            package->transform()->SetPosition(at + glm::vec3(0, 0.5f * float(i), 0));
            // Put straight into the list after the stand has started, each package 0.5 above the
            // one before.
            stand->packageList.push_back(package);
        }
        return stand;
    }

    DriveTruManager* DriveThru(glm::vec3 at) {
        engine::SceneObject* object = Object("DriveThru", nullptr, false);
        object->transform()->SetPosition(at);
        auto* driveThru = object->AddComponent<DriveTruManager>();
        object->SetActive(true);
        // The level data holds a single drive-thru, so a second call replaces the first one there.
        level->currentDriveTruManager = driveThru;
        return driveThru;
    }

    // A table with one chair; dirty when asked.
    ChairManager* Table(glm::vec3 at, bool dirty) {
        engine::SceneObject* object = Object("Table", nullptr, false);
        object->transform()->SetPosition(at);
        auto* table = object->AddComponent<TableManager>();
        table->getInPosition = Point("GetIn", at + glm::vec3(0, 0, -1.2f), object)->transform();
        auto* chair = Point("Chair", at + glm::vec3(0.8f, 0, 0), object)->AddComponent<ChairManager>();
        table->chairs.push_back(chair);
        object->SetActive(true);
        if (dirty) {
            // Chair and table each keep their own mark, and both are set so that the two agree.
            // This comes after the table is switched on.
            chair->chairState = ChairManager::ChairState::Dirty;
            table->isDirty = true;
        }
        // The chair is returned because it is what a worker holds as its target; tests reach the
        // table through its currentTableManager.
        return chair;
    }

    // A fixed step of 1/60 s makes waits countable: 15 frames are a quarter of a second.
    void Frames(int count) { runtime->StepFrames(count, 1.0f / 60); }
    void Seconds(float seconds) { runtime->StepSeconds(seconds, 1.0f / 60); }

    // Steps until the worker's state is `state` or the time runs out; true when it got there.
    bool RunUntilIn(WorkerAIManager* worker, const WorkerAIBaseState* state, float seconds) {
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            if (worker->CurrentState() == state) return true;
            Frames(1);
        }
        return worker->CurrentState() == state;
    }
};

}  // namespace workers_test
