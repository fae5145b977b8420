// Customers who eat in: which chair a served guest takes, one guest per chair, waiting beside the
// line and taking the food away, the table turning dirty with its last guest and cleaning freeing it,
// the tip, a restart with guests seated, and a counter without eat-in share playing as before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CustomersWorld.h"
#include "core/IdleLevelDataManager.h"
#include "platform/random/Random.h"
#include "stations/ChairManager.h"
#include "stations/TableManager.h"

namespace {

using customers_test::CustomersWorld;
using nlohmann::json;
using State = ChairManager::ChairState;

// Counter hands this to the counter as eatInTip, and the tests turn the same constant into an
// expected balance through world.OnePayment(tip), so changing it here keeps both sides in step.
constexpr int tip = 3;

// The constructor runs NewLevel, so a test body starts with a chair registry and a table money
// area in place. Both pointers refer to objects of the current level. A test that calls NewLevel
// again has to build its tables and counter anew and must not go on using the earlier ones.
struct EatIn : ::testing::Test {
    CustomersWorld world;
    IdleLevelDataManager* level = nullptr;
    MoneyAreaManager* tableMoney = nullptr;

    EatIn() { NewLevel(); }

    // The level's data (the chair registry) and a money area for the tables; both areas save.
    void NewLevel() {
        world.NewLevel();
        // The two areas need different keys because each saves its balance under its own. With one
        // shared key, the sales and the tips that the restart test compares separately would
        // overwrite each other.
        world.moneyArea->prefKey = "CounterMoney";
        level = world.Object("LevelData")->AddComponent<IdleLevelDataManager>();
        level->CurrentSceneName = "Harbor";
        // The object is created switched off so that prefKey is set before the component comes to
        // life; switching it on first would start the area without its key.
        engine::SceneObject* area = world.Object("TableMoney", nullptr, false);
        tableMoney = area->AddComponent<MoneyAreaManager>();
        tableMoney->prefKey = "TableMoney";
        area->SetActive(true);
    }

    // Puts an unrotated table at the given point. The money area is attached after the table is
    // instantiated, and a table made without this helper would have no link to tableMoney, where
    // the tests look for the tips.
    TableManager* Table(glm::vec3 at, int chairs = 2) {
        engine::SceneObject* object = engine::Instantiate({"stations.Table", {{"chairCount", chairs}}}, at, glm::quat(1, 0, 0, 0));
        auto* table = object->GetComponent<TableManager>();
        table->moneyAreaManager = tableMoney;
        return table;
    }

    // A staffed counter with `bottles` left from the last run, every customer eating in.
    CustomerManager* Counter(int bottles, json params = json::object()) {
        // The stock has to be in the prefs before world.Counter creates the counter, which takes
        // it over as left from an earlier run.
        engine::Prefs::SetInt("counterBottle", bottles);
        json all = {{"eatInShare", 1.0}, {"eatInTip", tip}, {"eatInPatience", 20.0}};
        // Keys in params replace the defaults above and the rest stay. With {"eatInPatience", 8.0}
        // the patience drops from 20 to 8 seconds while share 1.0 and tip 3 remain.
        all.update(params);
        CustomerManager* counter = world.Counter(all);
        counter->WorkerBought();
        return counter;
    }

    // Searches customerPool and not customerStandartPool, because a served guest has left the line
    // but is still in the pool. Inactive entries are skipped, since a customer that has gone stays
    // in the pool switched off. The result is in pool order, not in the order of arrival.
    static std::vector<CustomerStandart*> In(const CustomerManager* counter, const std::function<bool(const CustomerStandart*)>& test) {
        std::vector<CustomerStandart*> found;
        for (CustomerStandart* customer : counter->customerPool)
            if (customer->gameObject()->activeSelf() && test(customer)) found.push_back(customer);
        return found;
    }

    // Every customer owns its state objects, so the state is recognised by comparing the current
    // command's address with that customer's own eatState. Comparing with another customer's
    // member would never match.
    static std::vector<CustomerStandart*> Eating(const CustomerManager* counter) {
        return In(counter, [](const CustomerStandart* c) { return c->currentCommand == &c->eatState; });
    }

    static std::vector<CustomerStandart*> WaitingForSeat(const CustomerManager* counter) {
        return In(counter, [](const CustomerStandart* c) { return c->currentCommand == &c->waitSeatState; });
    }

    // Counts chairs that have a guest assigned, which includes one still walking to its seat.
    // Guests can therefore be 1 while Eating is still empty, and tests that need seated guests
    // check both.
    static int Guests(const TableManager* table) {
        int guests = 0;
        for (const ChairManager* chair : table->chairs) guests += chair->guest ? 1 : 0;
        return guests;
    }

    // The limit is in simulated seconds. Callers wrap the result in ASSERT_TRUE, so a condition
    // that is not met in time ends the test before later lines use a guest that was not found.
    bool Until(const std::function<bool()>& condition, float seconds = 20) { return world.StepUntil(condition, seconds); }
};

TEST_F(EatIn, AServedGuestSitsOnAFreeChairOfAnOpenTableNeverOnALockedOrDirtyOne) {
    // Listed first in the registry: a table shown once and locked again, and a dirty one.
    TableManager* locked = Table({-6, 0, -4});
    TableManager* dirty = Table({-6, 0, 2});
    TableManager* open = Table({6, 0, -4});
    // The frame lets the tables come up and enter their chairs in the registry before one is
    // locked. Locking does not take its chairs out again, which is why the search cannot rely on
    // the registry alone.
    world.Frames(1);
    locked->gameObject()->SetActive(false);
    // Makes the table dirty without a guest having eaten there, so its two chairs are refused for
    // their state and not because somebody holds them.
    dirty->AllBottlesAte();
    // Three tables with two chairs each give 6 entries. Together with the next check this proves
    // that the locked table's chairs come first, so a search that took the first entry would fail
    // this test.
    ASSERT_EQ(level->currentChairManagers.size(), 6u);
    ASSERT_EQ(level->currentChairManagers.front()->currentTableManager, locked);

    CustomerManager* counter = Counter(1);
    ASSERT_TRUE(Until([&] { return !Eating(counter).empty(); }));
    CustomerStandart* guest = Eating(counter).front();
    ChairManager* chair = guest->currentChairmanager;
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(chair->currentTableManager, open);
    EXPECT_EQ(chair->chairState, State::CustomerEating);
    EXPECT_TRUE(chair->IsHeldBy(guest->gameObject()));
    EXPECT_LT(glm::distance(guest->transform()->position(), chair->transform()->position()), 0.01f);
    EXPECT_EQ(chair->MealLeft(), 1);   // its item stands on the table
    // The item hangs on the table and not on the guest, so it does not move with the customer.
    EXPECT_EQ(chair->meal.front()->transform()->parent(), open->transform());
    for (const TableManager* table : {locked, dirty}) EXPECT_EQ(Guests(table), 0);
    for (const ChairManager* other : dirty->chairs) EXPECT_EQ(other->chairState, State::Dirty);
    EXPECT_TRUE(counter->customerStandartPool.empty() || counter->customerStandartPool.front() != guest);   // out of the line
}

TEST_F(EatIn, TwoGuestsNeverShareAChairTheSecondWaitsBesideTheLine) {
    TableManager* table = Table({-6, 0, -4}, 1);
    CustomerManager* counter = Counter(3);
    // Both halves must hold in the same frame: one guest eating on the only chair and a second
    // one, already served, looking for a seat. The third bottle leaves stock for a further
    // customer.
    ASSERT_TRUE(Until([&] { return Eating(counter).size() == 1 && WaitingForSeat(counter).size() == 1; }));
    CustomerStandart* waiting = WaitingForSeat(counter).front();
    EXPECT_EQ(Guests(table), 1);
    EXPECT_FALSE(table->chairs.front()->IsHeldBy(waiting->gameObject()));
    EXPECT_EQ(waiting->currentChairmanager, nullptr);
    EXPECT_TRUE(waiting->tmProNoSeat->activeSelf());
    // It left the line, so the next customer is served meanwhile.
    for (const CustomerStandart* inLine : counter->customerStandartPool) EXPECT_NE(inLine, waiting);
    // The first guest leaves its table dirty: the one waiting does not sit down on it.
    ASSERT_TRUE(Until([&] { return Guests(table) == 0; }));
    EXPECT_TRUE(table->IsDirty());
    EXPECT_EQ(waiting->currentCommand, &waiting->waitSeatState);
    EXPECT_EQ(table->chairs.front()->guest, nullptr);
}

TEST_F(EatIn, ATableTurnsDirtyWhenItsLastGuestLeavesAndCleaningFreesIt) {
    TableManager* table = Table({-6, 0, -4});
    CustomerManager* counter = Counter(2);
    const int tipPaid = world.OnePayment(tip);
    // Guests alone would already be 2 while the second customer is walking. The tip is paid on
    // sitting down, so the balance is compared once both are eating.
    ASSERT_TRUE(Until([&] { return Guests(table) == 2 && Eating(counter).size() == 2; }));
    EXPECT_EQ(tableMoney->currentMoneyCount, 2 * tipPaid);   // each tips as it sits

    // The first to sit leaves first; its place is dirty, but the table waits for its last guest.
    ASSERT_TRUE(Until([&] { return Guests(table) == 1; }));
    EXPECT_FALSE(table->IsDirty());
    EXPECT_FALSE(table->trashObject->activeSelf());
    int dirtyPlaces = 0;
    for (const ChairManager* chair : table->chairs) {
        // A place can be dirty without needing cleaning. With one guest gone, one chair of the two
        // reports isDirty and neither reports NeedsCleaning; once the second guest leaves, both
        // report NeedsCleaning.
        dirtyPlaces += chair->isDirty() ? 1 : 0;
        EXPECT_FALSE(chair->NeedsCleaning());   // no worker is sent while a guest still eats
    }
    EXPECT_EQ(dirtyPlaces, 1);

    ASSERT_TRUE(Until([&] { return Guests(table) == 0; }));
    EXPECT_TRUE(table->IsDirty());
    EXPECT_TRUE(table->trashObject->activeSelf());
    EXPECT_EQ(table->DirtyBucketCount, 2);   // one item each
    EXPECT_EQ(table->guestsFed, 2);
    for (const ChairManager* chair : table->chairs) EXPECT_TRUE(chair->NeedsCleaning());

    // Cleaning works on the whole table: one call reopens both chairs and counts as one cleaning,
    // not two.
    table->CleanTable();
    EXPECT_EQ(table->timesCleaned, 1);
    for (ChairManager* chair : table->chairs) EXPECT_TRUE(chair->IsOpenSeat());
}

TEST_F(EatIn, AGuestWithoutASeatTakesTheFirstFreedOneOrItsFoodAwayAfterItsPatience) {
    struct Case {
        const char* name;
        bool cleaned;   // the table is cleaned while it waits
    };
    for (const Case c : {Case{"cleaned in time", true}, Case{"never cleaned", false}}) {
        SCOPED_TRACE(c.name);
        NewLevel();
        // Prefs outlive NewLevel, which the restart test depends on, so what the case before saved
        // is wiped here. This must stay ahead of Counter, which writes the stock for this case.
        engine::Prefs::DeleteAll();
        TableManager* table = Table({-6, 0, -4}, 1);
        world.Frames(1);
        // The only chair is dirty before the counter opens, so the first served guest has nowhere
        // to sit and must wait.
        table->AllBottlesAte();
        CustomerManager* counter = Counter(3, {{"eatInPatience", 8.0}});   // enough for any first order
        ASSERT_TRUE(Until([&] { return !WaitingForSeat(counter).empty(); }));
        CustomerStandart* guest = WaitingForSeat(counter).front();
        const size_t bought = guest->currentHoldingBottle.size();
        ASSERT_GT(bought, 0u);
        const glm::vec3 waitPoint = counter->transform()->TransformPoint(CustomerManager::eatInWaitOffset);
        // Four seconds is half of the 8 second patience: time enough to walk to the waiting point,
        // and early enough that the guest is still there in both cases.
        world.Seconds(4);
        EXPECT_LT(glm::distance(guest->transform()->position(), waitPoint), 1.0f);
        if (c.cleaned) {
            table->CleanTable();
            // One frame after the cleaning the guest has already claimed the chair and is on its
            // way. The chair counts as held from that moment, not from sitting down, so nobody
            // else can take it during the walk.
            world.Frames(1);
            EXPECT_EQ(guest->currentCommand, &guest->getSitStatez);
            EXPECT_TRUE(table->chairs.front()->IsHeldBy(guest->gameObject()));
            ASSERT_TRUE(Until([&] { return guest->currentCommand == &guest->eatState; }, 5));
            EXPECT_EQ(tableMoney->currentMoneyCount, world.OnePayment(tip));
        } else {
            // Brings the wait to 4 + 4.1 = 8.1 seconds, just past the patience of 8, so the guest
            // has turned to the exit but is still active with its food.
            world.Seconds(4.1f);
            EXPECT_EQ(guest->currentCommand, &guest->exitCommand);
            EXPECT_EQ(guest->currentHoldingBottle.size(), bought);   // its food goes with it
            EXPECT_EQ(tableMoney->currentMoneyCount, 0);         // and no tip
            ASSERT_TRUE(Until([&] { return !guest->gameObject()->activeSelf(); }, 10));
        }
    }
}

TEST_F(EatIn, ARestartWithGuestsSeatedLosesNoMoneyAndLeavesNoChairTaken) {
    Table({-6, 0, -4});
    CustomerManager* counter = Counter(2);
    ASSERT_TRUE(Until([&] { return Eating(counter).size() == 2; }));
    world.Frames(2);
    const int counterMoney = world.Money(), tips = tableMoney->currentMoneyCount;
    ASSERT_GT(counterMoney, 0);
    ASSERT_GT(tips, 0);

    // This is the restart: a new level without Prefs::DeleteAll, so the saved balances carry over
    // while the guests and their chairs do not.
    NewLevel();
    TableManager* table = Table({-6, 0, -4});
    // With an empty stock nothing can be sold after the restart, so no new sale or tip can hide a
    // balance that came back wrong.
    Counter(0);
    world.Seconds(2);   // saved balances are shown a moment after the start
    EXPECT_EQ(world.Money(), counterMoney);
    EXPECT_EQ(tableMoney->currentMoneyCount, tips);
    EXPECT_FALSE(table->IsDirty());
    for (const ChairManager* chair : level->currentChairManagers) {
        EXPECT_EQ(chair->chairState, State::Empty);
        EXPECT_EQ(chair->guest, nullptr);
    }
}

TEST_F(EatIn, CleaningATableNeverFreesAChairAGuestHolds) {
    TableManager* table = Table({-6, 0, -4});
    CustomerManager* counter = Counter(1);
    ASSERT_TRUE(Until([&] { return Guests(table) == 1; }));
    // Guests turns 1 as soon as the chair is claimed, so the cleaning falls in the time before the
    // guest eats. A chair reset here would be open to a second guest while the first still heads
    // for it.
    table->CleanTable();   // a carrier passing by
    EXPECT_EQ(Guests(table), 1);
    ChairManager* held = nullptr;
    for (ChairManager* chair : table->chairs)
        if (chair->guest) held = chair;
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->IsOpenSeat());
    ASSERT_TRUE(Until([&] { return !Eating(counter).empty(); }));
    EXPECT_EQ(held->chairState, State::CustomerEating);
}

TEST_F(EatIn, AGuestSwitchedOffBeforeItAteFreesItsChair) {
    TableManager* table = Table({-6, 0, -4});
    CustomerManager* counter = Counter(1);
    ASSERT_TRUE(Until([&] { return !Eating(counter).empty(); }));
    // No frame runs between switching the guest off and the checks, so the chair must be released
    // within this very call. It becomes Empty and not Dirty, and the unfinished item is taken off
    // it.
    Eating(counter).front()->gameObject()->SetActive(false);
    for (const ChairManager* chair : table->chairs) {
        EXPECT_EQ(chair->guest, nullptr);
        EXPECT_EQ(chair->chairState, State::Empty);
        EXPECT_TRUE(chair->meal.empty());
    }
}

// What a counter's customers did: the sales, their orders and where they went.
std::string Trace(CustomersWorld& world, CustomerManager* counter, float seconds) {
    std::string trace;
    for (float t = 0; t < seconds; t += 0.5f) {
        world.Seconds(0.5f);
        trace += std::to_string(world.Money()) + ":" + std::to_string(counter->customerStandartPool.size());
        for (const CustomerStandart* customer : counter->customerPool)
            if (customer->gameObject()->activeSelf())
                trace += " " + std::string(customer->currentCommand->Name()) + "/" + std::to_string(customer->bottleCount);
        trace += "\n";
    }
    return trace;
}

TEST_F(EatIn, ACounterWithoutEatInShareOrWithoutATableShownPlaysAsBefore) {
    struct Case {
        const char* name;
        json params;
        bool tableShown;
    };
    const Case cases[] = {
        {"no eat-in setting, a table shown", json::object(), true},
        {"share 0, a table shown", {{"eatInShare", 0.0}, {"eatInTip", 5}}, true},
        {"share 1, its table locked", {{"eatInShare", 1.0}, {"eatInTip", 5}}, false},
    };
    std::string first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewLevel();
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt("counterBottle", 12);
        // The same seed before each case gives the same draws. If a counter without eat-in drew
        // one extra random number, the later draws would shift and could make its trace differ
        // from the first.
        engine::Random::Seed(7);
        TableManager* table = Table({-6, 0, -4});
        if (!c.tableShown) table->gameObject()->SetActive(false);
        // Goes straight to world.Counter because the fixture's Counter would fill in eatInShare
        // 1.0, and the case without any eat-in setting would no longer exist.
        CustomerManager* counter = world.Counter(c.params);
        counter->WorkerBought();
        const std::string trace = Trace(world, counter, 30);
        EXPECT_EQ(tableMoney->currentMoneyCount, 0);
        EXPECT_EQ(Guests(table), 0);
        if (first.empty())
            first = trace;
        else
            EXPECT_EQ(trace, first);
    }
    // Three counters that served nobody would also give equal traces, so this makes sure that the
    // comparison covered real visits.
    EXPECT_NE(first.find("CustomerStandarExitCommand"), std::string::npos);   // customers were served and left
}

}  // namespace
