// The task states: takes of a trip's worth, retargeting when a station stops serving, hand-overs that
// stop halfway, the order of package deliveries, and what a worker does in the frame it gives up.
#include <functional>

#include <ostream>

#include <gtest/gtest.h>

#include "WorkersWorld.h"

namespace workers_test {
namespace {

// Drops the height, because stack and slot markers sit above the floor and would otherwise
// lengthen a distance: (3, 1, 4) becomes (3, 0, 4).
glm::vec3 Flat(glm::vec3 v) { return {v.x, 0, v.z}; }

// Distance as seen from above: (0, 1, 0) and (3, 0, 4) are 5 apart here, whatever their heights.
float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(Flat(a), Flat(b)); }

// Takes every bottle off a shelf, as the player would.
void EmptyShelf(BottleManager* shelf) {
    // The loop ends when the list is empty, so it relies on MinusBottle taking the bottle out of
    // `bottles`. The pointer is copied first because the bottle is still needed after it has left
    // the list.
    while (!shelf->bottles.empty()) {
        Bottle* bottle = shelf->bottles.back();
        shelf->MinusBottle(bottle);
        bottle->gameObject()->SetActive(false);
    }
}

TEST(ChipsTrip, TakesWhatTheCreatorHasUpToItsCapacityAndDropsItAtASauceStand) {
    WorkersWorld world;
    world.Buttons(0, 1);   // capacity 3
    // Two chips against a capacity of three: the stock is the limit here, so the trip empties the
    // creator and the worker carries 2.
    ChipsCreator* creator = world.Creator({5, 0, 0}, 2);
    StandManager* stand = world.SauceStand({-5, 0, 4});
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    // RunUntilIn returns at the change of state. The creator is checked right there and must
    // already be at 0, while the chips on the worker are counted 15 frames later.
    ASSERT_TRUE(world.RunUntilIn(worker, worker->bringPatatos.get(), 10));
    EXPECT_EQ(creator->CurrentPatatoCounts(), 0);
    EXPECT_EQ(worker->bringPatatos->_standmanager, stand);
    world.Frames(15);   // the chips land on the worker
    EXPECT_EQ(ShownCount(worker->patatoCases), 2);
    EXPECT_TRUE(worker->anim->GetBool("isCarrying"));
    ASSERT_TRUE(world.RunUntilIn(worker, worker->decisionState.get(), 15));
    EXPECT_EQ(stand->chips.size(), 2u);
    // The stand's 2 chips are checked at the switch to deciding; what the worker still shows is
    // counted one frame later.
    world.Frames(1);
    EXPECT_EQ(ShownCount(worker->patatoCases), 0);
    // The distance is taken to the stack marker at (-5, 0, 3), one unit in front of the stand's
    // own position at (-5, 0, 4).
    EXPECT_LE(FlatDistance(worker->transform()->position(), stand->chipsStackPos->position()), 1.5f);
}

TEST(PotatoTrip, WaitsHoldingThePotatoesWhileEveryCreatorIsFullThenDropsThem) {
    WorkersWorld world;
    world.Buttons(0, 2);   // capacity 4
    // Four plants for a capacity of four, so one trip leaves the field at 0.
    PlantCreator* field = world.Field({5, 0, 0}, 4, 4);
    // Six of eight places are taken, so two of the four carried potatoes fit: 6 + 2 = 8, and 4 - 2
    // = 2 stay on the worker.
    ChipsCreator* creator = world.Creator({-5, 0, 0}, 0, 6, 8);
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    ASSERT_TRUE(world.RunUntilIn(worker, worker->carryPlantsState.get(), 10));
    EXPECT_EQ(field->plantCount, 0);
    world.Frames(15);
    EXPECT_EQ(ShownCount(worker->currentPlants), 4);
    // the creator fills up while the worker walks over: two go in, two stay in hand
    world.Seconds(10);
    EXPECT_EQ(worker->CurrentState(), worker->carryPlantsState.get());
    EXPECT_EQ(creator->plantList.size(), 8u);
    EXPECT_EQ(ShownCount(worker->currentPlants), 2);
    // A stopped agent shows that the worker stands and waits with the rest in hand, and is not
    // still walking or looking for another creator.
    EXPECT_TRUE(worker->agent->isStopped);
    creator->GetPatatoes();   // the machine works two potatoes off
    creator->GetPatatoes();
    ASSERT_TRUE(world.RunUntilIn(worker, worker->decisionState.get(), 3));
    EXPECT_EQ(ShownCount(worker->currentPlants), 0);
    EXPECT_EQ(creator->plantList.size(), 6u);
}

// One run of the parameterized test: `name` becomes part of the test's name, and the flag gives
// the second shelf 2 bottles or none.
struct ShelfCase {
    const char* name;
    bool otherShelfHasBottles;
};
// GoogleTest finds this overload through the argument's namespace and uses it in its messages.
// Without it a case would be printed as raw bytes.
void PrintTo(const ShelfCase& c, std::ostream* os) { *os << c.name; }

class ShelfEmptiedUnderWay : public ::testing::TestWithParam<ShelfCase> {};

TEST_P(ShelfEmptiedUnderWay, SendsTheWorkerToTheNextShelfWithBottlesOrBackToDeciding) {
    const ShelfCase& c = GetParam();
    WorkersWorld world;
    // This shelf is listed first and becomes the target although the other one is nearer, at about
    // 10.4 units against 12. The order of these two lines therefore matters to the assertion on
    // `first` below.
    BottleManager* first = world.Shelf({12, 0, 0}, 2);
    BottleManager* other = world.Shelf({-10, 0, 3}, c.otherShelfHasBottles ? 2 : 0);
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    ASSERT_TRUE(world.RunUntilIn(worker, worker->goingForBottleState.get(), 5));
    ASSERT_EQ(worker->currentbottleManager, first);
    // The worker must still be walking when the shelf runs empty, hence the long way of 12 units.
    // A worker already in reach would go on to the hand-over instead, as the GivingUpInReach cases
    // show.
    world.Seconds(1);
    EmptyShelf(first);
    world.Frames(1);
    if (c.otherShelfHasBottles) {
        EXPECT_EQ(worker->CurrentState(), worker->goingForBottleState.get());
        EXPECT_EQ(worker->currentbottleManager, other);
        // Changing the target field is not enough: the agent needs the new destination too, or the
        // worker would walk on to the empty shelf.
        EXPECT_LT(FlatDistance(worker->agent->destination(), other->transform()->position()), 0.5f);
    } else {
        EXPECT_EQ(worker->CurrentState(), worker->decisionState.get());
    }
}

// The lambda turns the case names into test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shelves, ShelfEmptiedUnderWay,
                         ::testing::Values(ShelfCase{"anotherWithBottles", true}, ShelfCase{"noneLeft", false}),
                         [](const ::testing::TestParamInfo<ShelfCase>& info) { return std::string(info.param.name); });

// `standShown` matters only when `standExists` is true. `bothSeen` tells whether trips to the
// package stand are expected next to those to the counter.
struct StandCase {
    const char* name;
    bool standExists;
    bool standShown;
    bool bothSeen;
};
void PrintTo(const StandCase& c, std::ostream* os) { *os << c.name; }

class BottleDestination : public ::testing::TestWithParam<StandCase> {};

// The destination is drawn at random, so a single draw would prove nothing about an open stand.
// The test repeats the draw 24 times and counts where the worker ends up.
TEST_P(BottleDestination, IsACounterUnlessThePackageStandIsOpen) {
    const StandCase& c = GetParam();
    WorkersWorld world;
    world.Counter({-6, 0, 0}, 0);
    // The hidden stand has been active once, since PackageStand switches it on; it is switched off
    // again before the worker exists.
    if (c.standExists) world.PackageStand({0, 0, 8}, 0)->gameObject()->SetActive(c.standShown);
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    world.Frames(1);
    int toCounter = 0, toPackageStand = 0;
    for (int trip = 0; trip < 24; ++trip) {
        // Each draw moves the worker on to a destination state, so it is put back into the bottle
        // state before the next one.
        worker->SwitchState(worker->goingForBottleState.get());
        worker->goingForBottleState->CheckRandomState(worker);
        toCounter += worker->CurrentState() == worker->goingForCustomerStandState.get() ? 1 : 0;
        toPackageStand += worker->CurrentState() == worker->goingForPackageServiceState.get() ? 1 : 0;
    }
    // Both counters together must reach 24, which shows that no draw left the worker in the bottle
    // state or sent it elsewhere.
    EXPECT_EQ(toCounter + toPackageStand, 24);
    if (c.bothSeen) {
        EXPECT_GT(toPackageStand, 0);
        EXPECT_GT(toCounter, 0);
    } else {
        // With the sum above, zero trips to the package stand means that all 24 went to the
        // counter.
        EXPECT_EQ(toPackageStand, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Stands, BottleDestination,
                         ::testing::Values(StandCase{"noStand", false, false, false}, StandCase{"hiddenStand", true, false, false},
                                           StandCase{"openStand", true, true, true}),
                         [](const ::testing::TestParamInfo<StandCase>& info) { return std::string(info.param.name); });

// A worker at a shelf right by a counter: the counter gets the bottles once they have landed.
TEST(BottleTrip, HandsOverOnlyWhatHasLandedOnTheWorker) {
    WorkersWorld world;
    world.Buttons(0, 1);   // capacity 3
    // Shelf and counter share one point, and the counter's delivery spot, 1.5 in front of it, is
    // exactly where the worker stands. No walk is needed, so the hand-over waits for nothing but
    // the landing of the bottles.
    BottleManager* shelf = world.Shelf({0, 0, 1.5f}, 5);
    CustomerManager* counter = world.Counter({0, 0, 1.5f}, 0);
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    ASSERT_TRUE(world.RunUntilIn(worker, worker->goingForCustomerStandState.get(), 5));
    ASSERT_TRUE(world.RunUntilIn(worker, worker->decisionState.get(), 2));
    // Capacity 3 against 5 bottles: 3 reach the counter and 5 - 3 = 2 stay on the shelf.
    EXPECT_EQ(counter->currentBottles.size(), 3u);
    EXPECT_EQ(shelf->CurrentBottleCount(), 2);
    world.Seconds(0.5f);
    EXPECT_EQ(ShownCount(worker->standartBottles), 0);
}

TEST(BottleTrip, ACounterFillingUpKeepsTheRestOnTheWorkerWhoHeadsForAnotherCounter) {
    WorkersWorld world;
    world.Buttons(0, 1);   // capacity 3
    // One place for three bottles, so the hand-over has to stop after the first.
    CustomerManager* full = world.Counter({0, 0, 3}, 1);
    world.Shelf({0, 0, -1.8f}, 3);
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    ASSERT_TRUE(world.RunUntilIn(worker, worker->goingForCustomerStandState.get(), 5));
    ASSERT_EQ(worker->goingForCustomerStandState->currentTarget, full);
    // Made after the check of the target, so that the first choice had a single counter to pick
    // from.
    CustomerManager* roomy = world.Counter({-10, 0, 6}, 4);   // opens while the worker is on its way
    // Steps frame by frame to the moment the first bottle goes in, for at most 600 frames or 10
    // seconds, so that the checks below see the worker just as it changes its target.
    for (int frame = 0; frame < 600 && full->currentBottles.empty(); ++frame) world.Frames(1);
    ASSERT_EQ(full->currentBottles.size(), 1u);
    // The state stays the same and only its target changes, with 3 - 1 = 2 bottles still on the
    // worker.
    EXPECT_EQ(worker->CurrentState(), worker->goingForCustomerStandState.get());
    EXPECT_EQ(ShownCount(worker->standartBottles), 2);
    EXPECT_EQ(worker->goingForCustomerStandState->currentTarget, roomy);
    // first to the counter itself, then, within 0.3 s, to the spot where workers deliver
    EXPECT_LT(FlatDistance(worker->agent->destination(), roomy->transform()->position()), 0.3f);
    // Just longer than the 0.3 s named above. The counter at (-10, 0, 6) and its delivery spot at
    // (-10, 0, 4.5) are 1.5 apart, so a tolerance of 0.3 tells the two destinations from each
    // other.
    world.Seconds(0.35f);
    EXPECT_LT(FlatDistance(worker->agent->destination(), roomy->WorkerDeliverPosition->position()), 0.3f);
    ASSERT_TRUE(world.RunUntilIn(worker, worker->decisionState.get(), 15));
    EXPECT_EQ(roomy->currentBottles.size(), 2u);
}

TEST(BottleTrip, AWorkerWithNoCounterFreeWaitsAtTheFullOne) {
    WorkersWorld world;
    world.Buttons(0, 1);   // capacity 3
    CustomerManager* full = world.Counter({0, 0, 3}, 1);
    world.Shelf({0, 0, -1.8f}, 3);
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    ASSERT_TRUE(world.RunUntilIn(worker, worker->goingForCustomerStandState.get(), 5));
    // Long enough for the walk and the first bottle. With no second counter in the level, the
    // worker must then still be in this state, holding 3 - 1 = 2 bottles near the delivery spot.
    world.Seconds(8);
    EXPECT_EQ(worker->CurrentState(), worker->goingForCustomerStandState.get());
    EXPECT_EQ(full->currentBottles.size(), 1u);
    EXPECT_EQ(ShownCount(worker->standartBottles), 2);
    EXPECT_LE(FlatDistance(worker->transform()->position(), full->WorkerDeliverPosition->position()), 2.5f);
}

TEST(PackageTrip, DeliversEveryCarriedPackageAndEndsWithAnEmptyStack) {
    WorkersWorld world;
    world.Buttons(0, 1);   // capacity 3
    PackageServicePrepareStand* stand = world.PackageStand({6, 0, 0}, 5);
    DriveTruManager* driveThru = world.DriveThru({-6, 0, 4});
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    ASSERT_TRUE(world.RunUntilIn(worker, worker->deliveringPackagesState.get(), 10));
    // Five packages less a capacity of three leaves two. The worker's count is already 3 at the
    // switch of state, while the packages it shows are counted 15 frames later.
    EXPECT_EQ(stand->PackageCount(), 2);
    EXPECT_EQ(worker->currentPackageCount, 3);
    world.Frames(15);
    EXPECT_EQ(ShownCount(worker->preparedPackages), 3);
    ASSERT_TRUE(world.RunUntilIn(worker, worker->decisionState.get(), 15));
    EXPECT_EQ(driveThru->packageList.size(), 3u);
    EXPECT_EQ(ShownCount(worker->preparedPackages), 0);
    EXPECT_EQ(worker->currentPackageCount, 0);
}

TEST(PackageTrip, DeliversOnlyThePackagesItShows) {
    WorkersWorld world;
    DriveTruManager* driveThru = world.DriveThru({3, 0, 0});
    WorkerAIManager* worker = world.Worker({2, 0, 0});
    world.Frames(1);
    // Slots 0, 2 and 3 are shown, slot 1 is hidden and the count says 4. Going by the count would
    // deliver four and stopping at the first hidden slot would deliver one; going by what is shown
    // gives the expected 3.
    for (int i : {0, 2, 3}) worker->preparedPackages[size_t(i)]->gameObject()->SetActive(true);
    worker->currentPackageCount = 4;
    // DeliverPackages is called directly, without entering the state or walking, so the drive-thru
    // has to be set by hand.
    worker->currentDriveTruManager = driveThru;
    worker->deliveringPackagesState->DeliverPackages(worker);
    EXPECT_EQ(driveThru->packageList.size(), 3u);
    EXPECT_EQ(ShownCount(worker->preparedPackages), 0);
    EXPECT_EQ(worker->currentPackageCount, 0);
}

// The flag decides whether the second table starts dirty, and with it whether the worker has
// anywhere else to go.
struct TableCase {
    const char* name;
    bool otherDirtyTable;
};
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class TableCleanedUnderWay : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableCleanedUnderWay, SendsTheWorkerToAnotherDirtyTableOrBackToDeciding) {
    const TableCase& c = GetParam();
    WorkersWorld world;
    ChairManager* first = world.Table({12, 0, 0}, true);
    ChairManager* other = world.Table({-10, 0, 4}, c.otherDirtyTable);
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    ASSERT_TRUE(world.RunUntilIn(worker, worker->collectingDirtyBottlesState.get(), 5));
    // As with the shelves, 12 units of way keep the worker out of reach of the first table when it
    // is cleaned.
    world.Seconds(1);
    first->currentTableManager->CleanTable();   // the player was quicker
    world.Frames(1);
    if (c.otherDirtyTable) {
        EXPECT_EQ(worker->CurrentState(), worker->collectingDirtyBottlesState.get());
        EXPECT_EQ(worker->currentChairManager, other);
        // The worker heads for the table's getInPosition, 1.2 in front of the table, and not for
        // the chair it holds as its target.
        EXPECT_LT(FlatDistance(worker->agent->destination(), other->currentTableManager->getInPosition->position()), 0.5f);
    } else {
        EXPECT_EQ(worker->CurrentState(), worker->decisionState.get());
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, TableCleanedUnderWay,
                         ::testing::Values(TableCase{"anotherDirty", true}, TableCase{"noneLeft", false}),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST(CleaningTrip, CleansTheTableTakesTwoDirtyItemsAndEmptiesThemAtTheTrash) {
    WorkersWorld world;
    ChairManager* chair = world.Table({6, 0, 0}, true);
    // The trash is a bare scene object without components, handed straight to the worker and not
    // entered in the level data.
    engine::SceneObject* trash = world.Point("Trash", {-6, 0, 4});
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    worker->trashManager = trash;
    ASSERT_TRUE(world.RunUntilIn(worker, worker->gettingToTrashState.get(), 10));
    // Chair, table and the worker's count must all have changed by the time the worker turns to
    // the trash; the items it shows are counted 20 frames later.
    EXPECT_EQ(chair->chairState, ChairManager::ChairState::Empty);
    EXPECT_FALSE(chair->currentTableManager->isDirty);
    EXPECT_EQ(worker->currentDirtyBottleCount, 2);
    world.Frames(20);
    // Dirty items show up in patatoCases, the same list in which the chips trip counts its chips.
    EXPECT_EQ(ShownCount(worker->patatoCases), 2);
    ASSERT_TRUE(world.RunUntilIn(worker, worker->decisionState.get(), 15));
    EXPECT_LT(FlatDistance(worker->transform()->position(), trash->transform()->position()), 2.5f);
    EXPECT_EQ(worker->currentDirtyBottleCount, 0);
    world.Frames(1);
    EXPECT_EQ(ShownCount(worker->patatoCases), 0);
}

// In the frame a station stops serving, a worker already in reach still makes that state's hand-over
// against its old target and goes on from there, rather than returning to deciding.
struct GiveUpCase {
    const char* name;
    std::function<void(WorkersWorld&, WorkerAIManager*)> arrive;   // puts the worker in reach and takes the station's work away
    // A function and not a state pointer, because the states belong to a worker that does not
    // exist yet when the cases are built.
    std::function<const WorkerAIBaseState*(const WorkerAIManager*)> next;
    std::function<void(const WorkerAIManager*)> check;
};
void PrintTo(const GiveUpCase& c, std::ostream* os) { *os << c.name; }

class GivingUpInReach : public ::testing::TestWithParam<GiveUpCase> {};

TEST_P(GivingUpInReach, StillRunsTheHandOverOfThatFrame) {
    const GiveUpCase& c = GetParam();
    WorkersWorld world;
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    // A new worker starts on the next frame, so this one lets it start before `arrive` changes its
    // state and target.
    world.Frames(1);
    c.arrive(world, worker);
    // Exactly one frame: giving up the station and the hand-over must both happen in it, and a
    // second frame could already move the worker on.
    world.Frames(1);
    EXPECT_EQ(worker->CurrentState(), c.next(worker));
    c.check(worker);
}

INSTANTIATE_TEST_SUITE_P(
    States, GivingUpInReach,
    ::testing::Values(
        GiveUpCase{"emptiedCreator",
                   [](WorkersWorld& w, WorkerAIManager* m) {
                       // Gives the next state a stand to head for, too far away to be reached
                       // within the frame under test.
                       w.SauceStand({-8, 0, 0});
                       // Creator steps a frame of its own, so it has to come before the switch of
                       // state; otherwise that frame would already run the state.
                       ChipsCreator* creator = w.Creator({1.5f, 0, 0}, 2);
                       m->currentChipsCreator = creator;
                       // The state is entered while there are still chips and the creator is
                       // emptied afterwards, so the state meets the change in its next update.
                       m->SwitchState(m->patatosState.get());
                       while (creator->isGettible()) creator->ChipsGet();   // the player takes them first
                   },
                   [](const WorkerAIManager* m) -> const WorkerAIBaseState* { return m->bringPatatos.get(); },
                   [](const WorkerAIManager* m) { EXPECT_EQ(ShownCount(m->patatoCases), 0); }},
        GiveUpCase{"emptiedShelf",
                   [](WorkersWorld& w, WorkerAIManager* m) {
                       w.Counter({-8, 0, 0}, 0);
                       BottleManager* shelf = w.Shelf({1.5f, 0, 0}, 2);
                       // No target is set by hand, unlike in the other two cases: the state has to
                       // find the level's one shelf itself.
                       m->SwitchState(m->goingForBottleState.get());
                       EmptyShelf(shelf);
                   },
                   [](const WorkerAIManager* m) -> const WorkerAIBaseState* { return m->goingForCustomerStandState.get(); },
                   [](const WorkerAIManager* m) { EXPECT_EQ(m->currentBottleCount, 0); }},
        GiveUpCase{"cleanedTable",
                   [](WorkersWorld& w, WorkerAIManager* m) {
                       // The offset of 1.2 cancels the table's own: its getInPosition lands at
                       // (1.5, 0, 0), as far from the worker as the stations of the other cases.
                       ChairManager* chair = w.Table({1.5f, 0, 1.2f}, true);
                       m->currentChairManager = chair;
                       m->SwitchState(m->collectingDirtyBottlesState.get());
                       chair->currentTableManager->CleanTable();
                   },
                   [](const WorkerAIManager* m) -> const WorkerAIBaseState* { return m->gettingToTrashState.get(); },
                   [](const WorkerAIManager* m) { EXPECT_EQ(m->currentDirtyBottleCount, 2); }}),
    [](const ::testing::TestParamInfo<GiveUpCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace workers_test
