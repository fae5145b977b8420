// The prefabs: each kind carries the layer carriers recognise it by, its volumes, places and helpers.
#include <gtest/gtest.h>

#include "CustomersWorld.h"
#include "customers/CustomerStandWaitArea.h"
#include "customers/DoorInCol.h"
#include "customers/DoorOutCol.h"
#include "customers/SauceMachineAnimator.h"
#include "customers/TriggerBodies.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Body.h"
#include "platform/data/SceneFile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/SplineFollower.h"

namespace {

using customers_test::CustomersWorld;
using nlohmann::json;

struct Prefabs : ::testing::Test {
    CustomersWorld world;
};

// Turns a layer name into its index, so the tables below can list names and compare them with the
// number an object carries.
int Layer(const char* name) { return engine::Layers::ToIndex(name); }

TEST_F(Prefabs, CountersOfEachKind) {
    struct Case {
        const char* name;
        json params;
        bool automat, sauce;
        // A counter without queueLength gets 5 places, as the automat and sauce rows expect, and
        // the manned row shows that the setting replaces this. Slots exist for the automat alone:
        // slotCount 8 gives 8, the others have 0.
        size_t places, slots;
    };
    const Case cases[] = {
        {"manned", {{"queueLength", 4}}, false, false, 4, 0},
        {"automat", {{"isAutomat", true}, {"slotCount", 8}}, true, false, 5, 8},
        {"sauce machine", {{"isSauceMachine", true}}, false, true, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomerManager* counter = world.Counter(c.params);
        engine::SceneObject& object = *counter->gameObject();
        EXPECT_EQ(object.layer, Layer("CustomerStand"));
        auto* volume = object.GetComponent<engine::BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger);
        EXPECT_EQ(counter->isAutomat, c.automat);
        EXPECT_EQ(counter->isSauceMachine, c.sauce);
        EXPECT_EQ(counter->CustomerPositions.size(), c.places);
        EXPECT_EQ(counter->emptytransformList.size(), c.slots);
        // A second trigger besides the counter's own volume. It carries the wait area, whose
        // manager must point back to this very counter; a wrong link would report the player to
        // another one.
        ASSERT_NE(counter->playerInCollider, nullptr);
        EXPECT_TRUE(counter->playerInCollider->isTrigger);
        auto* waitArea = counter->playerInCollider->GetComponent<CustomerStandWaitArea>();
        ASSERT_NE(waitArea, nullptr);
        EXPECT_EQ(waitArea->manager, counter);
        EXPECT_NE(counter->WorkerDeliverPosition, nullptr);
        EXPECT_NE(counter->bottleStackPos, nullptr);
        // No worker was bought in this test, so the helper has to be present but hidden.
        EXPECT_FALSE(counter->customerStandWorker->activeSelf());
        // Compares presence with the expected flag, so a missing animator on the sauce machine
        // fails and so does a superfluous one on the other two kinds.
        EXPECT_EQ(counter->sauceAnimator != nullptr, c.sauce);
        if (c.sauce) {
            auto* machine = counter->sauceAnimator->GetComponent<SauceMachineAnimator>();
            ASSERT_NE(machine, nullptr);
            EXPECT_EQ(machine->cstmermanager, counter);
            // The state must exist under this exact name, because an animator looks its states up
            // by name.
            EXPECT_TRUE(counter->sauceAnimator->controller()->FindState("SauceIt").has_value());
        }
        // Queue places run away from the counter's front, front place first.
        for (size_t i = 1; i < counter->CustomerPositions.size(); ++i)
            EXPECT_GT(counter->CustomerPositions[i]->position().z, counter->CustomerPositions[i - 1]->position().z);
    }
}

TEST_F(Prefabs, TheSauceClipCallsTheMachineStepsInOrder) {
    auto controller = engine::AnimatorControllers::Instance().Load("SauceIt");
    ASSERT_NE(controller, nullptr);
    const engine::AnimatorState& clip = controller->states()[size_t(*controller->FindState("SauceIt"))];
    // The clip drives the machine by calling methods by name, so a renamed method or a changed
    // order would not show up when compiling. This list is what catches it.
    ASSERT_EQ(clip.events.size(), 4u);
    const char* order[] = {"StartAnimation", "PlayParticle", "MiddleAnimation", "EndAnimation"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(clip.events[i].function, order[i]);
    // A looping clip would run the four steps again after the end. The last event also has to lie
    // within the clip's length, or playback would stop before reaching it.
    EXPECT_FALSE(clip.loop);
    EXPECT_LE(clip.events.back().time, clip.length);
}

TEST_F(Prefabs, ACustomerWalksOnTheMeshOnItsOwnLayer) {
    // The customer is created switched off, so its parts can be checked without it starting to
    // walk or needing a counter.
    engine::SceneObject* object = engine::Instantiate({"CustomerStandart", json::object()}, nullptr, false);
    auto* customer = object->GetComponent<CustomerStandart>();
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(object->layer, CustomerStandartLayer());
    EXPECT_NE(object->GetComponent<engine::NavAgent>(), nullptr);
    // The navigation agent moves the customer. A body that is not kinematic would also be pushed
    // by gravity and collisions and work against it.
    EXPECT_TRUE(object->GetComponent<engine::Body>()->isKinematic);
    // The stack is a child of the customer, so whatever is placed on it travels along.
    EXPECT_EQ(customer->stackPosition->parent(), object->transform());
    EXPECT_NE(customer->text, nullptr);
    EXPECT_NE(customer->textParent, nullptr);
    EXPECT_NE(customer->tmProNoSeat, nullptr);
    EXPECT_NE(customer->productImage, nullptr);
    EXPECT_NE(customer->tmpro, nullptr);
}

TEST_F(Prefabs, StationsSitOnTheLayersCarriersLookFor) {
    struct Case {
        const char* prefab;
        const char* layer;
    };
    const Case cases[] = {{"PackageServicePrepareStand", "PackageServiceStand"}, {"DriveTruManager", "DriveThru"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        // Each station gets a level of its own, so the second is not created next to the first.
        world.NewLevel();
        engine::SceneObject* object = engine::Instantiate({c.prefab, json::object()});
        EXPECT_EQ(object->layer, Layer(c.layer));
        auto* volume = object->GetComponent<engine::BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger);
    }
}

TEST_F(Prefabs, ADoorHasAnInnerAndAnOuterVolumeOnOneLeaf) {
    // The two flags get opposite values, so a mix-up between them would show in the checks below.
    engine::SceneObject* door = engine::Instantiate({"Door", {{"isZaxis", false}, {"isInverse", true}}});
    auto* in = door->transform()->Find("InVolume")->gameObject()->GetComponent<DoorInCol>();
    auto* out = door->transform()->Find("OutVolume")->gameObject()->GetComponent<DoorOutCol>();
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    // Both volumes have to move the same leaf; with separate ones, a door opened from one side
    // would not be the door seen from the other.
    EXPECT_EQ(in->door, out->door);
    EXPECT_FALSE(in->isZaxis);
    EXPECT_TRUE(in->isInverse);
}

TEST_F(Prefabs, PackagesHaveFourPlaces) {
    engine::SceneObject* object = engine::Instantiate({"Package", json::object()});
    auto* package = object->GetComponent<Package>();
    ASSERT_NE(package, nullptr);
    // Bottle i of a package goes to JuicePositions[i], so there must be exactly as many places as
    // the capacity allows bottles.
    EXPECT_EQ(package->JuicePositions.size(), size_t(Package::capacity));
}

TEST(PrefabsInAScene, SceneReferencesWireTheCounterAndTheDriveThru) {
    // This test runs without CustomersWorld, so it registers the prefabs itself. That has to
    // happen before the scene is built, which looks them up by name.
    customers_test::RegisterPrefabsOnce();
    engine::Runtime runtime;
    // A value starting with @ names another object by its id. The counter refers to its own
    // children p0 and p1, to an object without a prefab as exit, and shares one money area with
    // the window, so different kinds of reference are covered.
    json objects = json::array({
        {{"id", "money"}, {"prefab", "stations.MoneyArea"}, {"params", {{"prefKey", "m1"}}}},
        {{"id", "entrance"}, {"position", {0, 0, 6}}},
        {{"id", "counter"},
         {"prefab", "CustomerManager"},
         {"params", {{"moneyAreaManager", "@money"}, {"CustomerPositions", {"@p0", "@p1"}}, {"exitPoint", "@entrance"}}},
         {"children", json::array({{{"id", "p0"}, {"position", {0, 0, 2}}}, {{"id", "p1"}, {"position", {0, 0, 3}}}})}},
        {{"id", "path"}, {"prefab", "customers.DriveThruPath"}},
        {{"id", "car1"}, {"prefab", "PackageServiceCar"}, {"params", {{"path", "@path"}}}},
        {{"id", "car2"}, {"prefab", "PackageServiceCar"}, {"params", {{"path", "@path"}, {"isVosvos", true}}}},
        {{"id", "window"}, {"prefab", "DriveTruManager"}, {"params", {{"cars", {"@car1", "@car2"}}, {"moneyAreaManager", "@money"}, {"ds", {0.6, 0.5}}}}},
    });
    json document = {{"name", "Harbor"}, {"buildIndex", 1}, {"objects", objects}};
    std::vector<engine::LoadProblem> problems;
    std::unique_ptr<engine::Scene> scene = engine::SceneFile::Build(document, "customers scene", problems);
    // A reference that cannot be resolved is collected as a problem and does not stop the build at
    // once, so every one is reported as a failure with its own text.
    for (const engine::LoadProblem& problem : problems) ADD_FAILURE() << problem.ToString();
    ASSERT_NE(scene, nullptr);
    // Taken before the move below, after which the scene pointer is empty. The scene object itself
    // stays where it is, so this reference remains valid while the runtime owns it.
    engine::Scene& live = *scene;
    runtime.SetActiveScene(std::move(scene));
    runtime.BringToLife(live);
    runtime.StepFrames(2);

    auto* money = live.FindById("money")->GetComponent<MoneyAreaManager>();
    auto* counter = live.FindById("counter")->GetComponent<CustomerManager>();
    EXPECT_EQ(counter->moneyAreaManager, money);
    // The two listed places replace the default queue of five.
    ASSERT_EQ(counter->CustomerPositions.size(), 2u);
    EXPECT_EQ(counter->CustomerPositions[1], live.FindById("p1")->transform());
    EXPECT_EQ(counter->exitPoint, live.FindById("entrance")->transform());

    auto* window = live.FindById("window")->GetComponent<DriveTruManager>();
    EXPECT_EQ(window->moneyAreaManager, money);
    ASSERT_EQ(window->cars.size(), 2u);
    // The scene gives two stations, 0.6 and 0.5. The third is filled in at 0.42, which is 0.08
    // behind the second.
    EXPECT_NEAR(window->ds[0], 0.6, 1e-6);
    EXPECT_NEAR(window->ds[2], 0.42, 1e-6);   // stations the scene left out follow on behind the window
    auto* path = live.FindById("path")->GetComponent<engine::SplinePath>();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(window->cars[i]->splineFollower->path, path);
        // Car i starts at station i, so car1 stands at fraction 0.6 and car2 at 0.5. The world
        // position is compared too, because a correct fraction alone would not prove that the car
        // was moved there.
        EXPECT_NEAR(window->cars[i]->splineFollower->fraction(), window->ds[i], 1e-6);
        EXPECT_NEAR(glm::distance(window->cars[i]->transform()->position(), path->Evaluate(float(window->ds[i]))), 0, 1e-3f);
    }
    // The alternative-model car shows one of its models instead of the truck.
    PackageServiceCar* alternative = window->cars[1];
    EXPECT_FALSE(alternative->truckModel->activeSelf());
    int shown = 0;
    for (engine::SceneObject* model : alternative->vosvosCars) shown += model->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // The first car did not ask for isVosvos, so the parent holding the alternative models stays
    // hidden.
    EXPECT_FALSE(window->cars[0]->vosvosParent->activeSelf());
}

}  // namespace
