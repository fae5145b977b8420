// The counter and its line: spawning and the customer count, serving pace by kind and who mans the
// counter, multi-item orders and relining, the automat's capacity, deliveries and what is saved.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "CustomersWorld.h"
#include "core/IdleLevelDataManager.h"
#include "franchise/FranchiseProgress.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"

namespace {

using customers_test::CustomersWorld;
using nlohmann::json;

// Colours of the wait area's image: green while the counter is manned, white while it is not.
constexpr glm::vec4 green{0, 1, 0, 1}, white{1, 1, 1, 1};

struct Line : ::testing::Test {
    CustomersWorld world;

    // Both first-customer markers set, so orders are drawn at random unless a test sets them.
    void NotAFreshInstall() {
        engine::Prefs::SetInt(CustomerStandart::firstCustomerKey, 1);
        engine::Prefs::SetInt(CustomerStandart::secondCustomerKey, 1);
    }

    // A counter holding `bottles` from the last run, with its front customer standing.
    CustomerManager* CounterWithStandingFront(int bottles, json params = json::object()) {
        engine::Prefs::SetInt("counterBottle", bottles);
        CustomerManager* counter = world.Counter(std::move(params));
        EXPECT_TRUE(world.FrontStanding(counter));
        return counter;
    }

    // Correct only while no delivery arrives and the counter holds no more than it shows, since a
    // served bottle beyond that is replaced by a counted one.
    int Served(CustomerManager* counter, size_t bottlesBefore) const { return int(bottlesBefore - counter->currentBottles.size()); }
};

TEST_F(Line, ASpawnAttemptEveryThreeSecondsCountsTowardsTheTotalEvenWithoutRoom) {
    struct Case {
        const char* name;
        json params;
        size_t lineAfterTenSeconds;
    };
    // Attempts fall at 3, 6 and 9 seconds, so the total is 3 in each row, while the line grows
    // only as far as its places allow.
    const Case cases[] = {
        {"room for five", {{"queueLength", 5}}, 3},
        {"room for one", {{"queueLength", 1}}, 1},
        {"no places", {{"queueLength", 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.NewLevel();
        // Saved values outlive NewLevel, so the count of the row before has to be removed.
        engine::Prefs::DeleteKey("TotalCustomer1");
        CustomerManager* counter = world.Counter(c.params);
        // The waits add up to 2.9, 3.1 and 10.1 seconds: just before the first attempt, just after
        // it, and after the third.
        world.Seconds(2.9f);
        EXPECT_EQ(engine::Prefs::GetInt("TotalCustomer1", 0), 0);
        world.Seconds(0.2f);
        EXPECT_EQ(engine::Prefs::GetInt("TotalCustomer1", 0), 1);
        world.Seconds(7.0f);
        EXPECT_EQ(engine::Prefs::GetInt("TotalCustomer1", 0), 3);
        EXPECT_EQ(counter->customerStandartPool.size(), c.lineAfterTenSeconds);
        // The index of the next place to fill matches the length of the line, also when there are
        // no places.
        EXPECT_EQ(counter->customerIndex, int(c.lineAfterTenSeconds));
        // Customers come from a pool of fixed size, so a full line or a missing place does not
        // change how many exist.
        EXPECT_EQ(counter->customerPool.size(), size_t(CustomerManager::customerPoolSize));
    }
}

TEST_F(Line, TheFirstTwoCustomersOfAnInstallationOrderOneItemEach) {
    CustomerManager* counter = world.Counter();
    // Three spawns take about 9 seconds. Nobody mans the counter, so the first two customers are
    // still in line with their orders untouched.
    ASSERT_TRUE(world.StepUntil([&] { return counter->customerStandartPool.size() == 3; }, 12));
    EXPECT_EQ(counter->customerStandartPool[0]->bottleCount, 1);
    EXPECT_EQ(counter->customerStandartPool[1]->bottleCount, 1);
    EXPECT_TRUE(engine::Prefs::HasKey("FirstCustomer"));
    EXPECT_TRUE(engine::Prefs::HasKey("SecondCustomer"));
    // The third order is random, so only its range can be checked.
    int third = counter->customerStandartPool[2]->bottleCount;
    EXPECT_GE(third, 1);
    EXPECT_LE(third, 3);
}

TEST_F(Line, OrdersAfterTheFirstTwoSpanOneToThree) {
    NotAFreshInstall();
    CustomerStandart* customer = world.Object("Customer")->AddComponent<CustomerStandart>();
    // Indexed by order size, with slot 0 unused; the two ASSERTs in the loop keep the index within
    // the array.
    bool seen[4] = {};
    for (int i = 0; i < 200; ++i) {
        customer->GetPerson();
        ASSERT_GE(customer->bottleCount, 1);
        ASSERT_LE(customer->bottleCount, 3);
        seen[customer->bottleCount] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

TEST_F(Line, ServingPaceByKindOnlyWhileManned) {
    struct Case {
        const char* name;
        json params;
        bool manned;
        float interval;   // 0: never serves
    };
    // A manned counter serves every 1.8 seconds and an automat every second, but an automat also
    // needs the player to be there.
    const Case cases[] = {
        {"manned counter with the player", {}, true, 1.8f},
        {"manned counter alone", {}, false, 0},
        {"automat with the player", {{"isAutomat", true}}, true, 1.0f},
        {"automat alone", {{"isAutomat", true}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.NewLevel();
        NotAFreshInstall();
        CustomerManager* counter = CounterWithStandingFront(6, c.params);
        counter->customerStandartPool.front()->bottleCount = 10;   // keeps the front customer at the counter
        // The flag is set directly because PlayerIn would also serve at once and upset the timing
        // below.
        counter->isPlayerIn = c.manned;
        const size_t before = counter->currentBottles.size();
        if (c.interval == 0) {
            // Longer than two serving intervals of either kind, so a counter that wrongly served
            // on its own would be caught.
            world.Seconds(5);
            EXPECT_EQ(Served(counter, before), 0);
            continue;
        }
        counter->timer = 0;
        // Brackets each sale from both sides: with 1.8 seconds the checks fall at 1.7, 1.9 and
        // 3.7, expecting 0, 1 and 2 served.
        world.Seconds(c.interval - 0.1f);
        EXPECT_EQ(Served(counter, before), 0);
        world.Seconds(0.2f);
        EXPECT_EQ(Served(counter, before), 1);
        world.Seconds(c.interval);
        EXPECT_EQ(Served(counter, before), 2);
    }
}

TEST_F(Line, ACashierServesForGoodAndTakesTheWaitAreaAway) {
    NotAFreshInstall();
    CustomerManager* counter = CounterWithStandingFront(4);
    counter->customerStandartPool.front()->bottleCount = 10;
    // isPlayerIn is never set in this test, so the sale below can only be the cashier's doing.
    counter->WorkerBought();
    EXPECT_TRUE(counter->isWorkerBought);
    // With the wait area's collider off, a player walking in or out can no longer change who mans
    // the counter.
    EXPECT_FALSE(counter->playerInCollider->enabled());
    EXPECT_TRUE(counter->customerStandWorker->activeSelf());
    EXPECT_EQ(counter->playerInUI->color, green);
    EXPECT_TRUE(counter->playerInAnim->GetBool("isSelling"));
    counter->timer = 0;
    world.Seconds(1.9f);
    // One interval of 1.8 seconds fits into 1.9, so 4 bottles become 3.
    EXPECT_EQ(counter->currentBottles.size(), 3u);
}

TEST_F(Line, AThreeItemOrderIsServedThreeTimesBeforeTheLineMovesUp) {
    NotAFreshInstall();
    CustomerManager* counter = CounterWithStandingFront(5);
    // A second customer is needed, to see who stands at the front once the first has been served.
    ASSERT_TRUE(world.StepUntil([&] { return counter->customerStandartPool.size() == 2; }, 6));
    CustomerStandart* front = counter->customerStandartPool[0];
    CustomerStandart* second = counter->customerStandartPool[1];
    front->bottleCount = 3;
    second->bottleCount = 3;
    const int payment = world.OnePayment(counter->moneyAmount);
    // A payment of 0 would let the money checks below pass without any sale.
    ASSERT_GT(payment, 0);
    counter->isPlayerIn = true;
    counter->timer = 0;
    for (int served = 1; served <= 3; ++served) {
        SCOPED_TRACE(served);
        // One frame beyond the interval, so the update in which the timer reaches 1.8 seconds is
        // included.
        world.Seconds(1.8f + CustomersWorld::frame);
        // Payment comes with each item handed over, not once for the finished order.
        EXPECT_EQ(world.Money(), payment * served);
        EXPECT_EQ(front->currentHoldingBottle.size(), size_t(served));
        if (served < 3) {
            EXPECT_EQ(counter->customerStandartPool.front(), front);
        }
    }
    // Completing the order removes the front customer from the line in the same step that sends it
    // out, and the index shrinks with the line.
    EXPECT_EQ(counter->customerStandartPool.front(), second);
    EXPECT_EQ(front->currentCommand, &front->exitCommand);
    EXPECT_EQ(counter->customerIndex, int(counter->customerStandartPool.size()));
}

TEST_F(Line, NothingIsServedWhileTheLineMovesUp) {
    NotAFreshInstall();
    CustomerManager* counter = CounterWithStandingFront(6);
    ASSERT_TRUE(world.StepUntil([&] { return counter->customerStandartPool.size() == 2; }, 6));
    // Both customers must be standing first, so that customersLined turning false below is caused
    // by the sale and not by someone still arriving.
    ASSERT_TRUE(world.StepUntil([&] { return counter->customerStandartPool[1]->currentCommand == &counter->customerStandartPool[1]->standCommand; }, 6));
    counter->customerStandartPool[0]->bottleCount = 1;
    // The next customer wants items and the counter has them, so the line moving up is the only
    // thing holding back a sale.
    counter->customerStandartPool[1]->bottleCount = 3;
    counter->isPlayerIn = true;
    counter->PlayerIn();   // serves the front's only item at once and starts relining
    EXPECT_FALSE(counter->customersLined);
    const size_t left = counter->currentBottles.size();
    CustomerStandart* next = counter->customerStandartPool.front();
    // The next customer walks 1.1 m to the front place; until it stands there nothing is handed over.
    while (!counter->customersLined) {
        // Checked on each frame of the walk, with an ASSERT so that the first early sale ends the
        // test.
        ASSERT_EQ(counter->currentBottles.size(), left);
        world.Frames(1);
    }
    EXPECT_EQ(next->currentCommand, &next->standCommand);
    EXPECT_LE(glm::distance(next->transform()->position(), counter->CustomerPositions[0]->position()), 0.8f);
    // Restarting the timer makes the wait below one full interval, whatever built up during the
    // walk.
    counter->timer = 0;
    world.Seconds(1.9f);
    EXPECT_EQ(counter->currentBottles.size(), left - 1);
}

TEST_F(Line, SteppingIntoTheWaitAreaServesAtOnceAndRestartsTheTimer) {
    NotAFreshInstall();
    CustomerManager* counter = CounterWithStandingFront(4);
    counter->customerStandartPool.front()->bottleCount = 10;
    // Nearly a full interval is already on the timer, so without a restart the next sale would
    // follow the first after only 0.3 seconds.
    counter->timer = 1.5f;
    // Goes through the physics volume instead of calling PlayerIn, so the detection of the player
    // is tested too; it is given three frames.
    world.PlayerBody(counter->playerInCollider->transform()->position() + glm::vec3(0, 1, 0));
    world.Frames(3);
    EXPECT_TRUE(counter->isPlayerIn);
    EXPECT_EQ(counter->playerInUI->color, green);
    EXPECT_EQ(counter->currentBottles.size(), 3u);
    world.Seconds(1.7f);
    // 1.7 seconds after stepping in there is still no second sale, which proves the timer was
    // restarted; at 1.9 seconds there is one.
    EXPECT_EQ(counter->currentBottles.size(), 3u);
    world.Seconds(0.2f);
    EXPECT_EQ(counter->currentBottles.size(), 2u);
}

TEST_F(Line, LeavingTheWaitAreaUnmansTheCounter) {
    NotAFreshInstall();
    CustomerManager* counter = CounterWithStandingFront(4);
    engine::SceneObject* player = world.PlayerBody(counter->playerInCollider->transform()->position() + glm::vec3(0, 1, 0));
    world.Frames(3);
    ASSERT_TRUE(counter->isPlayerIn);
    // Moving the body out of the volume must undo each effect of stepping in: the flag, the colour
    // and the selling animation.
    player->transform()->SetPosition({15, 1, -15});
    world.Frames(3);
    EXPECT_FALSE(counter->isPlayerIn);
    EXPECT_EQ(counter->playerInUI->color, white);
    EXPECT_FALSE(counter->playerInAnim->GetBool("isSelling"));
}

// Only the player mans a spot: a customer (or anything else) walking through it leaves it unmanned.
TEST_F(Line, ABodyOffThePlayerLayerMansNeitherTheCounterNorTheWindow) {
    NotAFreshInstall();
    CustomerManager* counter = world.Counter();
    DriveTruManager* driveThru = world.DriveThru(1);
    struct Spot {
        const char* name;
        engine::BoxCollider* volume;
        std::function<bool()> manned;
    };
    // Both kinds of station go through the same steps; each lambda reads the flag of its own
    // manager.
    const Spot spots[] = {
        {"counter", counter->playerInCollider, [counter] { return counter->isPlayerIn; }},
        {"drive-thru", driveThru->playerInCollider, [driveThru] { return driveThru->isPlayerIn; }},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name);
        engine::SceneObject* walker = world.Object("Walker");
        // The layer is set before the body and collider are added, so the volume never meets this
        // walker on another layer.
        walker->layer = engine::Layers::ToIndex("CustomerStandart");
        walker->transform()->SetPosition(spot.volume->transform()->position() + glm::vec3(0, 1, 0));
        // A kinematic body stays where it is put instead of falling out of the volume.
        walker->AddComponent<engine::Body>()->isKinematic = true;
        walker->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        world.Frames(3);
        EXPECT_FALSE(spot.manned());
        walker->transform()->SetPosition({30, 1, -30});
        world.Frames(3);
        // The player at the same spot is the counter-check: it proves the volume works, so the
        // walker was ignored because of its layer.
        engine::SceneObject* player = world.PlayerBody(spot.volume->transform()->position() + glm::vec3(0, 1, 0));
        world.Frames(3);
        EXPECT_TRUE(spot.manned());
        // The player leaves before the next spot is tried, so no other body is near when that one
        // is checked.
        player->transform()->SetPosition({-30, 1, 30});
        world.Frames(3);
    }
}

TEST_F(Line, AnAutomatIsFullWhenEverySlotHoldsABottleUntilOneIsServed) {
    NotAFreshInstall();
    CustomerManager* counter = world.Counter({{"isAutomat", true}, {"slotCount", 3}});
    world.Frames(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(counter->isNotFull());
        // One bottle for each of the three slots; room must be reported before each drop and not
        // after the last.
        counter->RegsiterBottles(world.CarriedBottle());
    }
    EXPECT_FALSE(counter->isNotFull());
    EXPECT_EQ(counter->bottleCount, 3);
    Bottle* extra = world.CarriedBottle();
    counter->RegsiterBottles(extra);   // refused: the carrier keeps its bottle
    EXPECT_TRUE(extra->gameObject()->activeSelf());
    EXPECT_EQ(counter->currentBottles.size(), 3u);
    ASSERT_TRUE(world.FrontStanding(counter));
    // An order of three keeps the front customer in place after the single sale below.
    counter->customerStandartPool.front()->bottleCount = 3;
    counter->isPlayerIn = true;
    counter->timer = 0;
    // An automat serves once a second, so exactly one sale fits and frees one slot.
    world.Seconds(1.1f);
    EXPECT_TRUE(counter->isNotFull());
    EXPECT_EQ(counter->bottleCount, 2);
}

TEST_F(Line, AWorkerDeliveryToAnAutomatStopsAtTheFirstFullMoment) {
    struct Case {
        int carried;
        bool result;
        int stillCarried;
    };
    // The result tells whether there is still room afterwards, not whether everything was
    // delivered: 3 bottles fit into 3 slots yet give false, as the last one fills the automat. Of
    // 5 bottles, 2 stay with the carrier.
    const Case cases[] = {{2, true, 0}, {3, false, 0}, {5, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carried);
        world.NewLevel();
        // The count saved by the row before would otherwise be restored and take up slots.
        engine::Prefs::DeleteKey("counterBottle");
        CustomerManager* counter = world.Counter({{"isAutomat", true}, {"slotCount", 3}});
        world.Frames(1);
        std::vector<Bottle*> carried = world.CarriedBottles(c.carried);
        EXPECT_EQ(counter->RegsiterBottles(carried), c.result);
        int visible = 0;
        // Accepted bottles are hidden on the carrier, so those still shown are the ones it kept.
        for (Bottle* bottle : carried) visible += bottle->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(visible, c.stillCarried);
        // The top of the carried stack goes first, so what is left is the bottom of it.
        for (int i = 0; i < c.stillCarried; ++i) EXPECT_TRUE(carried[size_t(i)]->gameObject()->activeSelf());
        EXPECT_EQ(counter->bottleCount, std::min(c.carried, 3));
        // The saved count covers what was accepted, not what was carried.
        EXPECT_EQ(engine::Prefs::GetInt("counterBottle", -1), std::min(c.carried, 3));
        EXPECT_TRUE(counter->isDelivering);
        // The delivery flag stays up while the bottles are on their way to their slots and must be
        // down again within 0.25 seconds.
        world.Seconds(0.25f);
        EXPECT_FALSE(counter->isDelivering);
    }
}

TEST_F(Line, AWorkerDeliverySkipsHiddenBottlesAndStacksTheRest) {
    CustomerManager* counter = world.Counter();
    world.Frames(1);
    std::vector<Bottle*> carried = world.CarriedBottles(4);
    // A hidden bottle in the carrier's list is one it does not hold, so of four entries only three
    // may be counted.
    carried[1]->gameObject()->SetActive(false);
    EXPECT_TRUE(counter->RegsiterBottles(carried));
    EXPECT_EQ(counter->currentBottles.size(), 3u);
    world.Seconds(0.3f);
    for (size_t i = 0; i < counter->currentBottles.size(); ++i) {
        // Heights follow the index on the counter, so the skipped bottle leaves no gap in the
        // stack.
        glm::vec3 expected = counter->bottleStackPos->position() + glm::vec3(0, counter->stackableOffset * float(i), 0);
        EXPECT_NEAR(glm::distance(counter->currentBottles[i]->transform()->position(), expected), 0, 1e-3f) << i;
    }
}

TEST_F(Line, APlayerDropHidesTheCarriedBottleAndStacksAPooledOne) {
    CustomerManager* counter = world.Counter();
    world.Frames(1);
    Bottle* carried = world.CarriedBottle();
    counter->RegsiterBottles(carried);
    EXPECT_FALSE(carried->gameObject()->activeSelf());
    ASSERT_EQ(counter->currentBottles.size(), 1u);
    // The counter shows a bottle object of its own; the carrier's object stays with the carrier,
    // ready to be shown again.
    EXPECT_NE(counter->currentBottles[0], carried);
    EXPECT_EQ(engine::Prefs::GetInt("counterBottle", -1), 1);
    // A bottle landing on the carrier's stack may show that slot again at once; it stays shown.
    carried->gameObject()->SetActive(true);
    // Time for the drop to finish. Its end must not hide the carried bottle a second time.
    world.Seconds(0.3f);
    EXPECT_TRUE(carried->gameObject()->activeSelf());
    EXPECT_NEAR(glm::distance(counter->currentBottles[0]->transform()->position(), counter->bottleStackPos->position()), 0, 1e-3f);
}

TEST_F(Line, UpgradesShortenBothTimers) {
    CustomerManager* counter = world.Counter();
    world.Frames(1);
    counter->UpgradeBucketMachine(0.3f);
    counter->UpgradeBucketMachine(0.3f);
    // Each upgrade takes its amount off both timers: 3.0 becomes 2.4 and 1.8 becomes 1.2 after two
    // steps of 0.3.
    EXPECT_NEAR(counter->prepareTimer, 2.4f, 1e-5f);
    EXPECT_NEAR(counter->workSpeed, 1.2f, 1e-5f);
    EXPECT_TRUE(counter->upgradeParticle->isPlaying());
}

TEST_F(Line, ServingDoesNotRewriteTheSavedBottleCount) {
    NotAFreshInstall();
    CustomerManager* counter = CounterWithStandingFront(3);
    counter->customerStandartPool.front()->bottleCount = 10;
    counter->isPlayerIn = true;
    counter->timer = 0;
    // Two sales fit, at 1.8 and 3.6 seconds, which leaves 1 of 3 bottles.
    world.Seconds(3.7f);
    EXPECT_EQ(counter->currentBottles.size(), 1u);
    // The bottle count is saved on delivery but not on a sale, so the restarted counter below has
    // all three again.
    EXPECT_EQ(engine::Prefs::GetInt("counterBottle", -1), 3);
    world.NewLevel();
    CustomerManager* restarted = world.Counter();
    world.Frames(1);
    EXPECT_EQ(restarted->currentBottles.size(), 3u);
}

// Saved counts come back whole; the counter shows at most its bound of objects (an automat holds
// no more than its slots).
TEST_F(Line, SavedCountsRestoreWholeShowingAtMostTheBound) {
    struct Case {
        const char* name;
        json params;
        int savedBottles, savedChips;
        int bottles, chips;
    };
    // The large rows check that a count is kept as a number and not turned into that many objects.
    // The automat is the exception: 40 saved bottles become 6, one for each slot.
    const Case cases[] = {
        {"plain counts", {}, 4, 0, 4, 0},
        {"negative counts", {}, -7, -2, 0, 0},
        {"one beyond the shown", {}, CustomerManager::maxShownBottles + 1, 0, CustomerManager::maxShownBottles + 1, 0},
        {"a long run's counter", {}, 1768, 0, 1768, 0},
        {"huge counts", {}, 2000000000, 0, 2000000000, 0},
        {"largest int", {}, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {"automat beyond its slots", {{"isAutomat", true}, {"slotCount", 6}}, 40, 0, 6, 0},
        {"sauce counter", {{"isSauceMachine", true}}, 2, 5, 2, 5},
        {"sauce counter with huge chips", {{"isSauceMachine", true}}, 0, 1000000, 0, 1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.NewLevel();
        engine::Prefs::SetInt("counterBottle", c.savedBottles);
        engine::Prefs::SetInt("counterSaucedChips", c.savedChips);
        CustomerManager* counter = world.Counter(c.params);
        world.Frames(1);
        EXPECT_EQ(counter->BottleCount(), c.bottles);
        EXPECT_EQ(counter->SaucedChipsCount(), c.chips);
        // The objects shown are capped separately from the counts, which come back in full above.
        EXPECT_EQ(counter->currentBottles.size(), size_t(std::min(c.bottles, CustomerManager::maxShownBottles)));
        EXPECT_EQ(counter->saucedChips.size(), size_t(std::min(c.chips, CustomerManager::maxShownSaucedChips)));
        if (counter->isAutomat) {
            EXPECT_EQ(counter->bottleCount, c.bottles);
            // An automat's bottles are not stacked: bottle i belongs exactly at slot i as soon as
            // it is restored.
            for (size_t i = 0; i < size_t(c.bottles); ++i)
                EXPECT_EQ(counter->currentBottles[i]->transform()->position(), counter->emptytransformList[i]->position());
        }
    }
}

// A counter above its shown bottles keeps every delivery, serves from the top and shows a counted
// bottle in the place of each one served; the saved count is exact.
TEST_F(Line, DeliveriesBeyondTheShownBottlesAreKeptAndServedFromTheTop) {
    // Starts exactly at the bound, so each of the five bottles delivered is counted without being
    // shown.
    engine::Prefs::SetInt("counterBottle", CustomerManager::maxShownBottles);
    CustomerManager* counter = world.Counter();
    world.Frames(1);
    std::vector<Bottle*> carried = world.CarriedBottles(5);
    counter->RegsiterBottles(carried[0]);
    // The first bottle goes through the single drop and the other four through the list, so both
    // ways of delivering are tested beyond the bound. True means there is still room.
    EXPECT_TRUE(counter->RegsiterBottles(std::vector<Bottle*>(carried.begin() + 1, carried.end())));
    // Each carried bottle is hidden, meaning none was refused.
    for (Bottle* bottle : carried) EXPECT_FALSE(bottle->gameObject()->activeSelf());
    EXPECT_EQ(counter->BottleCount(), CustomerManager::maxShownBottles + 5);
    EXPECT_EQ(engine::Prefs::GetInt("counterBottle"), CustomerManager::maxShownBottles + 5);
    EXPECT_EQ(counter->currentBottles.size(), size_t(CustomerManager::maxShownBottles));
    world.NewLevel();
    CustomerManager* restarted = world.Counter();
    // Gives the new counter the frame it needs to restore the count, including the five bottles
    // that were never shown.
    world.Frames(1);
    EXPECT_EQ(restarted->BottleCount(), CustomerManager::maxShownBottles + 5);
}

TEST_F(Line, TheCounterJoinsTheLevelRegistryWhileActive) {
    engine::SceneObject* levelObject = world.Object("Level");
    auto* level = levelObject->AddComponent<IdleLevelDataManager>();
    level->gameObject()->AddComponent<FranchiseProgress>();
    CustomerManager* counter = world.Counter();
    ASSERT_EQ(level->currentCustomerManagers.size(), 1u);
    EXPECT_EQ(level->currentCustomerManagers[0], counter);
    // A counter that is switched off must leave the registry, so the level does not keep using it.
    counter->gameObject()->SetActive(false);
    EXPECT_TRUE(level->currentCustomerManagers.empty());
    counter->gameObject()->SetActive(true);
    // The second call finds the object already active and must not register the counter twice.
    counter->gameObject()->SetActive(true);
    EXPECT_EQ(level->currentCustomerManagers.size(), 1u);
}

TEST_F(Line, ASauceCounterTurnsEachBottleIntoSauceChipsAndSellsThemOnItsOwn) {
    NotAFreshInstall();
    CustomerManager* counter = CounterWithStandingFront(2, {{"isSauceMachine", true}});
    // An order larger than the two bottles available keeps the same customer at the front
    // throughout.
    counter->customerStandartPool.front()->bottleCount = 5;
    const int payment = world.OnePayment(counter->moneyAmount);
    // Nobody mans this counter, so the clip starts by itself. The waits then follow one bottle in
    // order: the clip plays, the bottle is used up, the chips appear, and a sale follows.
    ASSERT_TRUE(world.StepUntil([&] { return counter->sauceAnimator->GetCurrentStateName() == "SauceIt"; }, 1));
    ASSERT_TRUE(world.StepUntil([&] { return counter->currentBottles.size() == 1; }, 1));
    ASSERT_TRUE(world.StepUntil([&] { return counter->saucedChips.size() == 1; }, 2));
    // The chips are saved before they are sold, and there is no money yet.
    EXPECT_EQ(engine::Prefs::GetInt("counterSaucedChips", -1), 1);
    EXPECT_EQ(world.Money(), 0);
    ASSERT_TRUE(world.StepUntil([&] { return world.Money() == payment; }, 2));
    EXPECT_TRUE(counter->saucedChips.empty());
    // Unlike the bottle count, the chip count is saved again on a sale, so sold chips do not come
    // back after a restart.
    EXPECT_EQ(engine::Prefs::GetInt("counterSaucedChips", -1), 0);
    EXPECT_EQ(counter->customerStandartPool.front()->currentHoldingBottle.size(), 1u);
    ASSERT_TRUE(world.StepUntil([&] { return world.Money() == 2 * payment; }, 3));
    EXPECT_TRUE(counter->currentBottles.empty());
    // With no bottles and no chips left, three more seconds must bring neither a payment nor
    // another run of the clip.
    world.Seconds(3);
    EXPECT_EQ(world.Money(), 2 * payment);
    EXPECT_NE(counter->sauceAnimator->GetCurrentStateName(), "SauceIt");
}

TEST_F(Line, UpgradesPlayTheSauceClipFaster) {
    CustomerManager* counter = world.Counter({{"isSauceMachine", true}});
    world.Frames(1);
    const float before = counter->sauceAnimator->speed;
    counter->UpgradeBucketMachine(0.6f);
    // The clip's speed grows as the interval shrinks: 1.8 seconds becomes 1.2, so it plays 1.5
    // times as fast.
    EXPECT_NEAR(counter->sauceAnimator->speed, before * 1.8f / 1.2f, 1e-4f);
    counter->UpgradeBucketMachine(5);   // past zero: the clip still plays forward, at its fastest
    // 1.2 minus 5 is -3.8, and without a lower bound on the interval the speed would turn
    // negative.
    EXPECT_GT(counter->sauceAnimator->speed, 0);
}

}  // namespace

// A saved customer count at the largest int stays there instead of wrapping negative.
TEST_F(Line, TheSavedCustomerCountSaturatesAtTheLargestInt) {
    // From one below the limit, the first spawn reaches it and the second must stay there; from
    // the limit itself, both must.
    for (int saved : {INT_MAX - 1, INT_MAX}) {
        world.NewLevel();
        engine::Prefs::SetInt("TotalCustomer1", saved);
        world.Counter();
        // Covers the spawn attempts at 3 and 6 seconds.
        world.Seconds(6.2f);
        EXPECT_EQ(engine::Prefs::GetInt("TotalCustomer1", 0), INT_MAX) << saved;
    }
}
