// Tables and chairs: eating only while every chair eats, a payment per eaten item, turning dirty,
// cleaning by a carrier, the trash key, items put on the table, and the chair registry workers use.
#include <gtest/gtest.h>

#include "StationsWorld.h"
#include "platform/prefs/Prefs.h"
#include "stations/Bottle.h"
#include "stations/ChairManager.h"
#include "stations/MoneyAreaManager.h"
#include "stations/TableManager.h"

namespace {

using stations_test::StationsWorld;
using State = ChairManager::ChairState;

// Counts the table's own event and the chairs' events apart, so a test can tell how often each was
// raised.
class DoneProbe {
public:
    int tableDone = 0, chairDone = 0;
    void OnTable() { ++tableDone; }
    void OnChair() { ++chairDone; }
};

struct Tables : ::testing::Test {
    StationsWorld world;
    MoneyAreaManager* money = nullptr;

    // Builds a table with its money area and steps one frame before handing it over. The money
    // area is assigned before that frame, so the table has somewhere to pay into from its first
    // update. The field money follows the latest call: after a second call it is the new area, and
    // balances are read from that one.
    TableManager* Table(int chairs = 2) {
        money = world.Make<MoneyAreaManager>("stations.MoneyArea", {{"prefKey", "TableMoney"}}, {6, 0, 0});
        auto* table = world.Make<TableManager>("stations.Table", {{"chairCount", chairs}, {"moneyAmount", 5}});
        table->moneyAreaManager = money;
        world.Frames(1);
        return table;
    }

    std::vector<Bottle*> Items(int count) {
        std::vector<Bottle*> items;
        for (int i = 0; i < count; ++i) items.push_back(world.pools->GetBottle());
        return items;
    }

    // Gives the chairs their states in the order of the table's list, writing chairState directly.
    // The list needs at least one state per chair, because the iterator moves on for each chair
    // without looking for the end.
    static void Seat(TableManager* table, std::initializer_list<State> states) {
        auto state = states.begin();
        for (ChairManager* chair : table->chairs) chair->chairState = *state++;
    }
};

TEST_F(Tables, ATableWhoseChairsAreNotAllEatingNeverEatsAndKeepsItsGatheredTime) {
    TableManager* table = Table();
    table->GetBottle(Items(3));
    Seat(table, {State::CustomerEating, State::Empty});
    // Ten seconds would cover two eating periods of four seconds, so a table that ate with just
    // one chair eating would show one item left and a balance of 80.
    world.Seconds(10);
    EXPECT_EQ(table->bottles.size(), 3u);
    EXPECT_EQ(money->currentMoneyCount, 0);

    Seat(table, {State::CustomerEating, State::CustomerEating});
    world.Seconds(2);
    Seat(table, {State::CustomerEating, State::CustomerWaiting});
    // Two seconds with both chairs eating are half a period. Once a chair goes back to waiting,
    // the timer must hold that value exactly: neither reset nor creep on, hence the plain equality
    // after ten more seconds.
    float gathered = table->timer;
    EXPECT_NEAR(gathered, 2, 0.05f);
    world.Seconds(10);
    EXPECT_EQ(table->timer, gathered);
    EXPECT_EQ(table->bottles.size(), 3u);
}

TEST_F(Tables, ThreeItemsArePaidFourSecondsApartThenTheTableTurnsDirty) {
    TableManager* table = Table();
    DoneProbe probe;
    table->OnAllBottlesDone.Subscribe(&probe, &DoneProbe::OnTable);
    for (ChairManager* chair : table->chairs) chair->OnBottlesDone.Subscribe(&probe, &DoneProbe::OnChair);
    // The test keeps its own list of the items, since the table's list is empty at the end and
    // could no longer show that the eaten bottles were switched off.
    std::vector<Bottle*> items = Items(3);
    table->GetBottle(items);
    Seat(table, {State::CustomerEating, State::CustomerEating});

    struct Step {
        float seconds;
        size_t left;
        int balance;
    };
    // The times add up to 3.9, 4.1, 8.1 and 12.1 seconds, so the first two steps sit on either
    // side of the first item's end at 4, and the others just past 8 and 12. Each eaten item adds
    // 40 to the balance with a moneyAmount of 5.
    const Step steps[] = {{3.9f, 3, 0}, {0.2f, 2, 40}, {4, 1, 80}, {4, 0, 120}};
    for (const Step& step : steps) {
        world.Seconds(step.seconds);
        EXPECT_EQ(table->bottles.size(), step.left);
        EXPECT_EQ(money->currentMoneyCount, step.balance);
    }
    EXPECT_EQ(stations_test::ShownCount(items), 0);
    EXPECT_TRUE(table->IsDirty());
    EXPECT_TRUE(table->trashObject->activeSelf());
    EXPECT_EQ(probe.tableDone, 1);
    EXPECT_EQ(probe.chairDone, 2);   // each chair passes its table's event on
    for (ChairManager* chair : table->chairs) EXPECT_TRUE(chair->isDirty());
}

TEST_F(Tables, DirtyChairsStandAskewAndCleaningPutsThemBack) {
    TableManager* table = Table();
    std::vector<glm::vec3> places, turns;
    for (ChairManager* chair : table->chairs) {
        places.push_back(chair->ChairModel->transform()->position());
        turns.push_back(chair->ChairModel->transform()->localEulerAngles());
    }
    // Turns the table dirty directly, without items or eating time. The wait after it lets the
    // chairs finish moving before their offsets are measured.
    table->AllBottlesAte();
    world.Seconds(1.1f);
    for (size_t i = 0; i < table->chairs.size(); ++i) {
        engine::Transform* model = table->chairs[i]->ChairModel->transform();
        glm::vec3 moved = model->position() - places[i];
        EXPECT_LE(std::abs(moved.x), 0.1f + 1e-4f);
        EXPECT_LE(std::abs(moved.z), 0.1f + 1e-4f);
        EXPECT_NEAR(moved.y, 0, 1e-4);
        // The remainder folds the difference into -180 to 180, so a turn across zero is measured
        // the short way: from 10 to 350 degrees gives 340, which becomes -20 and is within the
        // limit of 30.
        float turned = std::remainder(model->localEulerAngles().y - turns[i].y, 360.0f);
        EXPECT_LE(std::abs(turned), 30 + 1e-2f);
    }
    table->CleanTable();
    world.Seconds(1.1f);
    for (size_t i = 0; i < table->chairs.size(); ++i) {
        engine::Transform* model = table->chairs[i]->ChairModel->transform();
        EXPECT_NEAR(glm::distance(model->position(), places[i]), 0, 1e-3);
        EXPECT_NEAR(std::remainder(model->localEulerAngles().y - turns[i].y, 360.0f), 0, 1e-2);
        EXPECT_TRUE(table->chairs[i]->isAvailable());
    }
    EXPECT_FALSE(table->IsDirty());
    EXPECT_FALSE(table->trashObject->activeSelf());
}

// The count grows with each delivery, 2 and then 1 making 3, and CleanTable clears it along with
// the chair states, even for a chair whose customer is still walking to it.
TEST_F(Tables, CleaningATableThatIsNotDirtyStillResetsChairsAndTrashCount) {
    TableManager* table = Table();
    table->GetBottle(Items(2));
    EXPECT_EQ(table->DirtyBucketCount, 2);
    table->GetBottle(Items(1));
    EXPECT_EQ(table->DirtyBucketCount, 3);
    Seat(table, {State::CustomerEating, State::WalkingProcess});
    table->CleanTable();
    EXPECT_EQ(table->DirtyBucketCount, 0);
    for (ChairManager* chair : table->chairs) EXPECT_EQ(chair->chairState, State::Empty);
}

TEST_F(Tables, ItemsStackOnTheTableTopLastHandedFirst) {
    TableManager* table = Table();
    std::vector<Bottle*> items = Items(3);
    table->GetBottle(items);
    world.Seconds(0.3f);
    // The last bottle handed over comes first in the list and lies lowest. The list index
    // therefore gives the height: entry 0 is 0.65 above the base and entry 2 is 1.95 above it. The
    // items become children of the table, so their local positions compare directly with that of
    // the stack's base.
    ASSERT_EQ(table->bottles, (std::vector<Bottle*>{items[2], items[1], items[0]}));
    glm::vec3 base = table->bottleStackPosition->localPosition();
    for (size_t n = 1; n <= 3; ++n) {
        engine::Transform* item = table->bottles[n - 1]->transform();
        EXPECT_EQ(item->parent(), table->transform());
        EXPECT_NEAR(glm::distance(item->localPosition(), base + glm::vec3(0, 0.65f * float(n), 0)), 0, 1e-3) << n;
    }
}

// With no chairs there is none that is not eating, so the timer runs and the single item is paid
// for just after four seconds.
TEST_F(Tables, ATableWithoutChairsEatsAsIfEveryChairAte) {
    TableManager* table = Table(0);
    table->GetBottle(Items(1));
    world.Seconds(4.1f);
    EXPECT_TRUE(table->bottles.empty());
    EXPECT_EQ(money->currentMoneyCount, 40);
    EXPECT_TRUE(table->IsDirty());
}

TEST_F(Tables, TheFirstDirtyReportWritesTheTrashKeyOnce) {
    TableManager* table = Table();
    EXPECT_FALSE(table->hasKey);
    table->chairs[0]->DirtyTable();
    EXPECT_TRUE(table->hasKey);
    EXPECT_EQ(engine::Prefs::GetInt(TableManager::trashKey, 0), 1);
    // The value 5 is a marker: a second write by the other chair's report would put 1 back.
    engine::Prefs::SetInt(TableManager::trashKey, 5);
    table->chairs[1]->DirtyTable();
    EXPECT_EQ(engine::Prefs::GetInt(TableManager::trashKey, 0), 5);

    // The restart replaces the scene but keeps the preferences, so the new table can know of the
    // key only from the store. The old table pointer is not used after this.
    world.Restart();
    TableManager* next = Table();
    EXPECT_TRUE(next->hasKey);
}

TEST_F(Tables, WorkersFindDirtyChairsThroughTheLevelDataAndTheirTable) {
    TableManager* table = Table();
    ASSERT_EQ(world.level->currentChairManagers.size(), 2u);
    for (ChairManager* chair : world.level->currentChairManagers) EXPECT_EQ(chair->currentTableManager, table);
    // Switching the table off and on must leave each chair registered once: two entries, neither
    // lost nor doubled to four.
    table->gameObject()->SetActive(false);
    table->gameObject()->SetActive(true);
    EXPECT_EQ(world.level->currentChairManagers.size(), 2u);
    table->AllBottlesAte();
    for (ChairManager* chair : world.level->currentChairManagers) EXPECT_TRUE(chair->isDirty());
    EXPECT_GT(glm::distance(table->GetTableSitPosition(), table->transform()->position()), 1.0f);
}

TEST_F(Tables, AChairServesABottleOntoItsPlace) {
    TableManager* table = Table();
    ChairManager* chair = table->chairs[0];
    EXPECT_FALSE(chair->isFoodReady);
    Bottle* handed = world.pools->GetBottle();
    handed->transform()->SetPosition({0, 1, -3});
    chair->RegisterBottle(handed);
    world.Seconds(0.4f);
    ASSERT_NE(chair->currentBottle, nullptr);
    // The chair ends up with a bottle other than the one handed in, so the checks of place and
    // readiness follow currentBottle.
    EXPECT_NE(chair->currentBottle, handed);
    EXPECT_NEAR(glm::distance(chair->currentBottle->transform()->position(), chair->TablePos->position()), 0, 1e-3);
    EXPECT_TRUE(chair->isFoodReady);
}

}  // namespace
