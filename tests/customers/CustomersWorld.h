// A small world for the customers folder: a runtime with in-memory prefs, a walkable floor, pools for
// bottles, packages and sauced chips, a money area and a main camera; helpers that build counters,
// the package stand and the drive-thru from their prefabs, and a player body that walks into volumes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GamePrefabs.h"
#include "core/PoolingManager.h"
#include "customers/CustomerManager.h"
#include "customers/CustomerStandart.h"
#include "customers/DriveTruManager.h"
#include "customers/Package.h"
#include "customers/PackageServiceCar.h"
#include "customers/PackageServicePrepareStand.h"
#include "platform/Runtime.h"
#include "platform/animation/Animator.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/camera/Camera.h"
#include "platform/data/Layers.h"
#include "platform/data/Prefab.h"
#include "platform/navigation/NavFloor.h"
#include "platform/physics/Body.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePath.h"
#include "stations/Bottle.h"
#include "stations/MoneyAreaManager.h"

namespace customers_test {

inline void RegisterPrefabsOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterGamePrefabs();
    engine::PrefabRegistry::Instance().Register(
        {"test.Bottle", {}, [](engine::SceneObject& object, const engine::PrefabParams&, engine::BuildContext&) { object.AddComponent<Bottle>(); }});
}

struct CustomersWorld {
    static constexpr float frame = 1.0f / 60;

    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    PoolingManager* pools = nullptr;
    MoneyAreaManager* moneyArea = nullptr;
    engine::SceneObject* camera = nullptr;

    CustomersWorld() {
        RegisterPrefabsOnce();
        NewLevel();
    }

    // A fresh level in the same runtime; the store keeps what the last one saved (a restart).
    void NewLevel() {
        runtime->NewActiveScene("Harbor", 1);
        Object("Floor")->AddComponent<engine::NavFloor>()->size = {60, 60};
        engine::SceneObject* poolObject = Object("Pools", nullptr, false);
        pools = poolObject->AddComponent<PoolingManager>();
        pools->bottleTemplate = {"test.Bottle"};
        pools->packageTemplate = {"Package"};
        pools->preparedPackageTemplate = {"customers.PreparedPackage"};
        pools->saucedChipsTemplate = {"customers.SaucedChips"};
        poolObject->SetActive(true);
        moneyArea = Object("MoneyArea")->AddComponent<MoneyAreaManager>();
        camera = Object("Camera");
        camera->tag = engine::Camera::mainTag;
        camera->AddComponent<engine::Camera>();
        camera->transform()->SetPosition({0, 20, -12});
        camera->transform()->SetEulerAngles({55, 20, 0});
    }

    engine::SceneObject* Object(std::string name, engine::SceneObject* parent = nullptr, bool active = true) {
        return runtime->activeScene().CreateObject(std::move(name), parent ? parent->transform() : nullptr, active);
    }

    engine::Transform* Point(std::string name, glm::vec3 at) {
        engine::SceneObject* point = Object(std::move(name));
        point->transform()->SetPosition(at);
        return point->transform();
    }

    void Frames(int count) { runtime->StepFrames(count, frame); }
    void Seconds(float seconds) { runtime->StepSeconds(seconds, frame); }

    // Steps frames until the condition holds; false when it did not within the time.
    bool StepUntil(const std::function<bool()>& condition, float maxSeconds) {
        for (float waited = 0; waited <= maxSeconds; waited += frame) {
            if (condition()) return true;
            runtime->Step(frame);
        }
        return condition();
    }

    // A counter from its prefab. Customers appear 2 m in front of the first queue place and leave
    // 3 m to the side, so walks stay short.
    CustomerManager* Counter(nlohmann::json params = nlohmann::json::object()) {
        if (params.is_null()) params = nlohmann::json::object();
        engine::SceneObject* object = engine::Instantiate({"CustomerManager", std::move(params)});
        auto* counter = object->GetComponent<CustomerManager>();
        counter->exitPoint = Point("Entrance", {0, 0, 4});
        counter->outPos = Point("Leave", {4, 0, 3});
        counter->moneyAreaManager = moneyArea;
        return counter;
    }

    // Waits for the front customer of a counter to stand at its place.
    bool FrontStanding(CustomerManager* counter, float maxSeconds = 10) {
        return StepUntil([counter] { return counter->customersLined && !counter->customerStandartPool.empty(); }, maxSeconds);
    }

    PackageServicePrepareStand* Stand(nlohmann::json params = nlohmann::json::object()) {
        engine::SceneObject* object = engine::Instantiate({"PackageServicePrepareStand", std::move(params)});
        return object->GetComponent<PackageServicePrepareStand>();
    }

    // A drive-thru with `carCount` cars on a straight 40 m path.
    DriveTruManager* DriveThru(int carCount, nlohmann::json params = nlohmann::json::object()) {
        engine::SceneObject* path = engine::Instantiate(
            {"customers.DriveThruPath", {{"points", nlohmann::json::array({{-20, 0, 8}, {0, 0, 8}, {20, 0, 8}})}}});
        engine::SceneObject* object = engine::Instantiate({"DriveTruManager", std::move(params)});
        auto* driveThru = object->GetComponent<DriveTruManager>();
        driveThru->moneyAreaManager = moneyArea;
        for (int i = 0; i < carCount; ++i) {
            engine::SceneObject* carObject = engine::Instantiate({"PackageServiceCar", nlohmann::json::object()}, nullptr, false);
            auto* car = carObject->GetComponent<PackageServiceCar>();
            car->splineFollower->path = path->GetComponent<engine::SplinePath>();
            carObject->SetActive(true);
            driveThru->cars.push_back(car);
        }
        return driveThru;
    }

    // A bottle as a carrier holds it: shown, at a given place.
    Bottle* CarriedBottle(glm::vec3 at = {0, 1, -2}) {
        Bottle* bottle = Object("Carried")->AddComponent<Bottle>();
        bottle->transform()->SetPosition(at);
        return bottle;
    }

    std::vector<Bottle*> CarriedBottles(int count) {
        std::vector<Bottle*> carried;
        for (int i = 0; i < count; ++i) carried.push_back(CarriedBottle({0, 1 + 0.3f * float(i), -2}));
        return carried;
    }

    // A body on the layer "Player" that can be walked into trigger volumes.
    engine::SceneObject* PlayerBody(glm::vec3 at) {
        engine::SceneObject* player = Object("Player");
        player->layer = engine::Layers::ToIndex("Player");
        player->transform()->SetPosition(at);
        player->AddComponent<engine::Body>()->isKinematic = true;
        player->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        return player;
    }

    // What one sale of `price` adds to the money area, measured on an area of its own.
    int OnePayment(int price) {
        auto* probe = Object("ProbeArea")->AddComponent<MoneyAreaManager>();
        int before = probe->currentMoneyCount;
        probe->GiveMoney(price);
        return probe->currentMoneyCount - before;
    }

    int Money() const { return moneyArea->currentMoneyCount; }
};

}  // namespace customers_test
