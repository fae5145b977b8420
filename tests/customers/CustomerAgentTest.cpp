// The customer: its states and their switches, walking to a new place while on its way, taking items
// onto its stack, facing the counter while its label faces the camera, walking out; and doors.
#include <gtest/gtest.h>

#include <cmath>

#include "CustomersWorld.h"
#include "customers/DoorInCol.h"
#include "customers/DoorOutCol.h"
#include "customers/TriggerBodies.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "stations/ChairManager.h"
#include "stations/TableManager.h"

namespace {

using customers_test::CustomersWorld;

struct Agent : ::testing::Test {
    CustomersWorld world;
    CustomerManager* counter = nullptr;

    // With both markers set, the fixed one-item orders of the first two customers do not apply, so
    // tests that need a certain order size set bottleCount themselves.
    void SetUp() override {
        engine::Prefs::SetInt(CustomerStandart::firstCustomerKey, 1);
        engine::Prefs::SetInt(CustomerStandart::secondCustomerKey, 1);
        counter = world.Counter();
    }

    // Calls GetCustomer directly instead of waiting for the counter's own spawn timer, after one
    // frame for the counter to start. The newest customer is at the back of the line; back()
    // relies on there having been a free place.
    CustomerStandart* SpawnedCustomer() {
        world.Frames(1);
        counter->GetCustomer();
        return counter->customerStandartPool.back();
    }
};

TEST_F(Agent, ASpawnedCustomerWalksToItsPlaceAndStandsThere) {
    CustomerStandart* customer = SpawnedCustomer();
    EXPECT_EQ(customer->currentCommand, &customer->emptyState);
    EXPECT_EQ(customer->transform()->position(), counter->exitPoint->position());
    // The walk does not begin in the spawning frame; 0.15 seconds is enough for the customer to
    // leave its empty state.
    world.Seconds(0.15f);
    EXPECT_EQ(customer->currentCommand, &customer->getInLineCommand);
    EXPECT_TRUE(customer->anim->GetBool("isWalking"));
    int caught = 0;
    struct Catcher {
        int* count;
        void Caught() { ++*count; }
    } catcher{&caught};
    customer->OnCatchedDestination.Subscribe(&catcher, &Catcher::Caught);
    // A time limit of 5 seconds keeps a customer that never arrives from hanging the test.
    ASSERT_TRUE(world.StepUntil([&] { return customer->currentCommand == &customer->standCommand; }, 5));
    EXPECT_EQ(caught, 1);
    EXPECT_FALSE(customer->anim->GetBool("isWalking"));
    EXPECT_TRUE(counter->customersLined);
    // Arriving means coming within arrivalDistance of the place, so the position is not compared
    // exactly.
    EXPECT_LE(customer->DistanceTo(counter->CustomerPositions[0]->position()), CustomerGetInLineCommand::arrivalDistance);
    EXPECT_TRUE(customer->textParent->activeSelf());   // the front customer shows its order
    // The catcher lives on this function's stack while the customer belongs to the fixture's
    // world, so it has to be unsubscribed before the function returns.
    customer->OnCatchedDestination.Unsubscribe(&catcher, &Catcher::Caught);
}

TEST_F(Agent, ANewPlaceWhileWalkingPausesTheAgentAndKeepsTheWalkingState) {
    CustomerStandart* customer = SpawnedCustomer();
    // Long enough for the walk to have begun, so the new place below interrupts it.
    world.Seconds(0.3f);
    ASSERT_EQ(customer->currentCommand, &customer->getInLineCommand);
    engine::Transform* newPlace = world.Point("NewPlace", {-3, 0, 5});
    customer->SetDestination(newPlace);
    // SetDestination switches the agent off at once. It is still off 0.05 seconds later and back
    // on by 0.15 seconds, now heading for the new place, while the state and the walking animation
    // carry on unbroken.
    EXPECT_FALSE(customer->agent->enabled());
    world.Seconds(0.05f);
    EXPECT_FALSE(customer->agent->enabled());
    EXPECT_EQ(customer->currentCommand, &customer->getInLineCommand);
    world.Seconds(0.1f);
    EXPECT_TRUE(customer->agent->enabled());
    EXPECT_EQ(customer->currentDestination, newPlace);
    EXPECT_EQ(customer->agent->destination(), newPlace->position());
    EXPECT_TRUE(customer->anim->GetBool("isWalking"));
    ASSERT_TRUE(world.StepUntil([&] { return customer->currentCommand == &customer->standCommand; }, 5));
    EXPECT_LE(customer->DistanceTo(newPlace->position()), CustomerGetInLineCommand::arrivalDistance);
}

TEST_F(Agent, TakenItemsStackOnTheCustomerUntilItsOrderIsComplete) {
    CustomerStandart* customer = SpawnedCustomer();
    // Overrides the drawn order, so exactly two items complete it.
    customer->bottleCount = 2;
    std::vector<engine::SceneObject*> items{world.Object("ItemA"), world.Object("ItemB")};
    // GetBottle takes one item out of the vector it is given and returns true only when that item
    // completes the order. Here the order goes from 2 to 1 and returns false, then from 1 to 0 and
    // returns true.
    EXPECT_FALSE(customer->GetBottle(items));
    EXPECT_EQ(items.size(), 1u);
    EXPECT_EQ(customer->text->text, "1");
    EXPECT_TRUE(customer->anim->GetBool("isCarrying"));
    EXPECT_TRUE(customer->GetBottle(items));
    EXPECT_TRUE(items.empty());
    // The last item sends the customer out in the same call, without waiting for the item to reach
    // the stack.
    EXPECT_EQ(customer->currentCommand, &customer->exitCommand);
    // Items need a moment to settle, so their places are checked after 0.25 seconds.
    world.Seconds(0.25f);
    ASSERT_EQ(customer->currentHoldingBottle.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        engine::Transform* item = customer->currentHoldingBottle[i]->transform();
        EXPECT_EQ(item->parent(), customer->transform());
        // Positions are relative to the customer, so the check holds while it walks out: item 0
        // sits at the stack point and item 1 one bottleOffset higher.
        glm::vec3 expected = customer->stackPosition->localPosition() + glm::vec3(0, customer->bottleOffset * float(i), 0);
        EXPECT_NEAR(glm::distance(item->localPosition(), expected), 0, 1e-3f) << i;
    }
    EXPECT_FALSE(customer->GetBottle(items));   // nothing left to take
}

TEST_F(Agent, AServedCustomerWalksOutDropsWhatItCarriesAndIsFreeAgain) {
    CustomerStandart* customer = SpawnedCustomer();
    customer->bottleCount = 1;
    engine::SceneObject* item = world.Object("Item");
    std::vector<engine::SceneObject*> items{item};
    customer->GetBottle(items);
    EXPECT_FALSE(customer->textParent->activeSelf());
    // Walking out ends with the customer's object being hidden, which is the sign that it is free
    // again.
    ASSERT_TRUE(world.StepUntil([&] { return !customer->gameObject()->activeSelf(); }, 8));
    // The extra 0.2 allows for the customer's position when the exit was noticed.
    EXPECT_LT(glm::distance(customer->transform()->position(), counter->outPos->position()), CustomerStandarExitCommand::leaveDistance + 0.2f);
    EXPECT_FALSE(item->activeSelf());
    // The item must be let go as well as hidden, or it would stay attached to a customer that is
    // used again.
    EXPECT_EQ(item->transform()->parent(), nullptr);
    EXPECT_TRUE(customer->currentHoldingBottle.empty());
    EXPECT_EQ(customer->bottleCount, 0);
    // Taken again, it starts over in the empty state.
    counter->customerStandartPool.clear();
    // The index is reset together with the emptied line, since the two have to agree for the next
    // customer to get the first place.
    counter->customerIndex = 0;
    counter->GetCustomer();
    // Getting the same object back shows that customers are reused, so whatever state the last
    // visit left must have been cleared.
    EXPECT_EQ(counter->customerStandartPool.front(), customer);
    EXPECT_EQ(customer->currentCommand, &customer->emptyState);
}

TEST_F(Agent, LeaveSendsTheCustomerOutFromAnyState) {
    CustomerStandart* customer = SpawnedCustomer();
    // Called straight after spawning, while the customer is still in its empty state and has not
    // begun to walk.
    customer->Leave();
    EXPECT_EQ(customer->currentCommand, &customer->exitCommand);
    EXPECT_TRUE(customer->anim->GetBool("isWalking"));
}

TEST_F(Agent, AStandingCustomerFacesTheCounterWhileItsLabelFacesTheCamera) {
    // Moving the counter sideways puts it at an angle to the line, so a customer that merely keeps
    // a fixed heading would fail.
    counter->transform()->SetPosition({-2, 0, 0});
    CustomerStandart* customer = SpawnedCustomer();
    ASSERT_TRUE(world.StepUntil([&] { return customer->currentCommand == &customer->standCommand; }, 6));
    world.Frames(2);
    glm::vec3 toCounter = counter->transform()->position() - customer->transform()->position();
    // The height difference is dropped because the customer turns about the vertical axis only;
    // the check on forward().y below confirms it does not tilt.
    toCounter.y = 0;
    // A dot product above 0.999 allows an error of about 2.5 degrees.
    EXPECT_GT(glm::dot(customer->transform()->forward(), glm::normalize(toCounter)), 0.999f);
    EXPECT_NEAR(customer->transform()->forward().y, 0, 1e-5f);
    glm::quat label = customer->textParent->transform()->rotation();
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(label, world.camera->transform()->rotation())), 1, 1e-4f);
}

TEST_F(Agent, TheDebugLabelNamesTheCurrentState) {
    CustomerStandart* customer = SpawnedCustomer();
    world.Frames(1);
    EXPECT_EQ(customer->tmpro->text, "CustomerStandartEmptyState");
    world.Seconds(0.15f);
    EXPECT_EQ(customer->tmpro->text, "CustomerGetInLineCommand");
    customer->Leave();
    // The label is rewritten by a frame update rather than by the switch itself, so one frame must
    // pass first.
    world.Frames(1);
    EXPECT_EQ(customer->tmpro->text, "CustomerStandarExitCommand");
}

TEST_F(Agent, TheFirstTwoOrdersAreWrittenOnceAndOnlyThenRandom) {
    struct Case {
        bool first, second;
        bool oneItem;
    };
    // With no marker the first order is fixed at one item, with the first marker alone the second
    // is, and with both the order is random.
    const Case cases[] = {{false, false, true}, {true, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << c.second);
        // Removes the markers SetUp wrote, and those left by the row before.
        engine::Prefs::DeleteAll();
        if (c.first) engine::Prefs::SetInt("FirstCustomer", 1);
        if (c.second) engine::Prefs::SetInt("SecondCustomer", 1);
        CustomerStandart* customer = world.Object("Customer")->AddComponent<CustomerStandart>();
        bool onlyOnes = true;
        // A fixed row draws once, because a second call would already move on to the next marker.
        // The random row draws 60 times, so getting nothing but ones is practically impossible.
        for (int i = 0; i < (c.oneItem ? 1 : 60); ++i) {
            customer->GetPerson();
            onlyOnes = onlyOnes && customer->bottleCount == 1;
        }
        EXPECT_EQ(onlyOnes, c.oneItem);
        EXPECT_TRUE(engine::Prefs::HasKey("FirstCustomer"));
        // Each call sets at most the next marker: from a fresh start only FirstCustomer appears,
        // and SecondCustomer follows when the first was already there.
        EXPECT_EQ(engine::Prefs::HasKey("SecondCustomer"), c.first);
    }
}

TEST_F(Agent, ASeatedCustomerWalksToItsTableAndMarksTheChair) {
    CustomerStandart* customer = SpawnedCustomer();
    world.Seconds(0.15f);
    engine::SceneObject* tableObject = world.Object("Table", nullptr, false);
    auto* table = tableObject->AddComponent<TableManager>();
    table->getInPosition = world.Point("SitHere", {-4, 0, 2});
    auto* chair = world.Object("Chair", nullptr, false)->AddComponent<ChairManager>();
    chair->currentTableManager = table;
    customer->currentChairmanager = chair;
    // The chair and its table must be linked before this switch, as entering the state reads the
    // target and marks the chair straight away.
    customer->SwitchCommand(&customer->getSitStatez);
    EXPECT_EQ(customer->getSitStatez.currentTarget, table->getInPosition->position());
    EXPECT_EQ(customer->agent->destination(), table->getInPosition->position());
    EXPECT_EQ(chair->chairState, ChairManager::ChairState::WalkingProcess);
    EXPECT_TRUE(customer->anim->GetBool("isWalking"));
    EXPECT_TRUE(customer->anim->GetBool("isCarrying"));
    // Leaving the state has to clear both animation flags, or the customer would go on walking and
    // carrying in the next one.
    customer->SwitchCommand(&customer->emptyState);
    EXPECT_FALSE(customer->anim->GetBool("isWalking"));
    EXPECT_FALSE(customer->anim->GetBool("isCarrying"));
}

// Doors

struct Doors : ::testing::Test {
    CustomersWorld world;

    engine::SceneObject* Door(bool isZaxis, bool isInverse) {
        engine::SceneObject* door = engine::Instantiate({"Door", {{"isZaxis", isZaxis}, {"isInverse", isInverse}}});
        door->transform()->SetPosition({0, 0, 0});
        world.Frames(1);
        return door;
    }

    static engine::Transform* Leaf(engine::SceneObject* door) { return door->transform()->Find("Leaf"); }
    // Brings the angle into 0 to 360, so a leaf at -90 reads as 270 whichever way the engine
    // reports it.
    static float Yaw(engine::SceneObject* door) { return std::fmod(Leaf(door)->localEulerAngles().y + 360.0f, 360.0f); }

    // The body is made far from the door and moved there after its layer is set, so the door's
    // volume first meets it with the right layer.
    engine::SceneObject* Walker(int layer, glm::vec3 at) {
        engine::SceneObject* walker = world.PlayerBody({40, 0.5f, 40});
        walker->layer = layer;
        walker->transform()->SetPosition(at);
        return walker;
    }
};

TEST_F(Doors, ADoorSwingsAwayFromTheSideItIsEnteredFromAndCloses) {
    struct Case {
        const char* name;
        bool isZaxis, isInverse;
        glm::vec3 from;
        float angle;
    };
    const int player = engine::Layers::ToIndex("Player");
    // Inverting the door flips the sign for the same side. A walker exactly level with the door on
    // its axis counts as coming from the positive side and gives 90.
    const Case cases[] = {
        {"z axis, from behind", true, false, {0, 0.5f, -0.8f}, -90},
        {"z axis, from the front", true, false, {0, 0.5f, 0.8f}, 90},
        {"z axis inverted, from behind", true, true, {0, 0.5f, -0.8f}, 90},
        {"x axis, from the left", false, false, {-0.5f, 0.5f, 0}, -90},
        {"x axis, exactly level", false, false, {0, 0.5f, 0.5f}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.NewLevel();
        engine::SceneObject* door = Door(c.isZaxis, c.isInverse);
        engine::SceneObject* walker = Walker(player, c.from);
        world.Seconds(0.3f);
        EXPECT_NEAR(Yaw(door), c.angle < 0 ? 270 : 90, 0.5f);
        walker->transform()->SetPosition({20, 0.5f, 20});   // walked on through
        world.Seconds(0.6f);
        // w is the cosine of half the angle, so it is 1 for a closed leaf and, unlike the yaw,
        // does not jump between 0 and 360.
        EXPECT_NEAR(Leaf(door)->localRotation().w, 1, 1e-4f);
    }
}

TEST_F(Doors, CustomersOpenDoorsAndOtherBodiesDoNot) {
    const int cases[] = {CustomerStandartLayer(), engine::Layers::ToIndex("Worker")};
    for (int layer : cases) {
        SCOPED_TRACE(layer);
        world.NewLevel();
        engine::SceneObject* door = Door(true, false);
        Walker(layer, {0, 0.5f, 0.8f});
        world.Seconds(0.3f);
        // An open leaf at 90 degrees has a w of about 0.71 and a closed one has 1, so 0.99 tells
        // them apart in either direction.
        bool opened = Leaf(door)->localRotation().w < 0.99f;
        EXPECT_EQ(opened, layer == CustomerStandartLayer());
    }
}

TEST_F(Doors, ASecondBodyWithinHalfASecondDoesNotRetriggerTheDoor) {
    const int player = engine::Layers::ToIndex("Player");
    engine::SceneObject* door = Door(true, false);
    auto* in = door->transform()->Find("InVolume")->gameObject()->GetComponent<DoorInCol>();
    engine::SceneObject* first = Walker(player, {0, 0.5f, 0.8f});
    world.Frames(3);
    // The volume switches its own collider off once triggered, which is what keeps the second body
    // from being noticed.
    EXPECT_FALSE(in->col->enabled());
    engine::SceneObject* second = Walker(player, {0, 0.5f, -0.8f});   // would swing it the other way
    world.Seconds(0.25f);
    EXPECT_NEAR(Yaw(door), 90, 0.5f);
    // Both bodies leave before the collider comes back, so neither is standing in the volume when
    // it does.
    first->transform()->SetPosition({20, 0.5f, 20});
    second->transform()->SetPosition({-20, 0.5f, 20});
    // Together with the waits above this passes the half second, after which the volume must
    // listen again.
    world.Seconds(0.4f);
    EXPECT_TRUE(in->col->enabled());
}

TEST_F(Doors, TheOutsideVolumeClosesADoorSwungBackAndSwingsAClosedOne) {
    struct Case {
        const char* name;
        float startAngle;
        float angleSoonAfter;   // local y, degrees in 0..360
    };
    // A leaf at -90 closes to 0, a closed one swings to 90, and one already at 90 stays there.
    const Case cases[] = {{"swung back", -90, 0}, {"closed", 0, 90}, {"swung forward", 90, 90}};
    const int player = engine::Layers::ToIndex("Player");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.NewLevel();
        engine::SceneObject* door = Door(true, false);
        // With the inner volume off, any movement of the leaf comes from the outside volume alone.
        door->transform()->Find("InVolume")->gameObject()->SetActive(false);
        Leaf(door)->SetLocalEulerAngles({0, c.startAngle, 0});
        Walker(player, door->transform()->Find("OutVolume")->position() + glm::vec3(0, 0.5f, 0));
        world.Seconds(0.3f);
        EXPECT_NEAR(Yaw(door), c.angleSoonAfter, 0.5f);
    }
}

}  // namespace
