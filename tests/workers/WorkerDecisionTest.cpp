// The decision state: a worker without work stands and keeps drawing; with work it takes the chore,
// and among stations of one kind the first registered one with work wins.
#include <functional>

#include <ostream>

#include <gtest/gtest.h>

#include "WorkersWorld.h"

namespace workers_test {
namespace {

// Builds small levels, lets a worker decide in them and checks which state it enters and which
// station it picks. The cases are tables of functions: one places the stations in a WorkersWorld,
// and for the choice between stations two more read the awaited state and the picked target from
// the worker. Functions are needed because the tables are filled before a world or a worker
// exists. The order in which a build function places its stations matters, since it is the order
// of registration. Repeated trips are made by switching the worker back to its decision state.
struct IdleCase {
    const char* name;
    std::function<void(WorkersWorld&)> build;
};
void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }

class NoWork : public ::testing::TestWithParam<IdleCase> {};

TEST_P(NoWork, KeepsTheWorkerStandingInTheDecisionState) {
    WorkersWorld world;
    GetParam().build(world);
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    // Looks once a second instead of only at the end, so a worker that leaves and returns is more
    // likely to be caught, and the message tells when.
    for (int second = 0; second < 5; ++second) {
        world.Seconds(1);
        ASSERT_EQ(worker->CurrentState(), worker->decisionState.get()) << "after " << second + 1 << " s";
    }
    // Standing means three things here: the agent is stopped, nothing is carried, and the worker
    // is within 0.01 of the origin where it was put.
    EXPECT_TRUE(worker->agent->isStopped);
    EXPECT_FALSE(worker->anim->GetBool("isCarrying"));
    EXPECT_LT(glm::length(worker->transform()->position()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, NoWork,
    ::testing::Values(
        IdleCase{"emptyLevel", [](WorkersWorld&) {}},
        IdleCase{"stationsWithoutGoods",
                 [](WorkersWorld& w) {
                     // Each kind of station is present but has nothing to take: no bottles, no
                     // chips, no dirty table, no packages.
                     w.Shelf({4, 0, 0}, 0);
                     w.Creator({-4, 0, 0}, 0);
                     w.Table({0, 0, 4}, false);
                     w.PackageStand({0, 0, -6}, 0);
                 }},
        // potatoes are fetched only when some chips creator can take them
        IdleCase{"grownPotatoesButEveryCreatorFull",
                 [](WorkersWorld& w) {
                     w.Field({6, 0, 0}, 3);
                     // Both creators are filled to their own limit, 8 of 8 and 4 of 4, so the
                     // grown potatoes have nowhere to go.
                     w.Creator({-4, 0, 0}, 0, 8, 8);
                     w.Creator({-4, 0, 6}, 0, 4, 4);
                 }},
        IdleCase{"grownPotatoesAndNoCreator", [](WorkersWorld& w) { w.Field({6, 0, 0}, 3); }},
        IdleCase{"packagesOnAHiddenStand",
                 [](WorkersWorld& w) { w.PackageStand({0, 0, -6}, 3)->gameObject()->SetActive(false); }}),
    [](const ::testing::TestParamInfo<IdleCase>& info) { return std::string(info.param.name); });

TEST(Decision, FetchesPotatoesOnceACreatorHasRoomAgain) {
    WorkersWorld world;
    PlantCreator* field = world.Field({6, 0, 0}, 3);
    ChipsCreator* creator = world.Creator({-4, 0, 0}, 0, 8, 8);
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    world.Seconds(2);
    // Without this check, a trip begun while the creator was still full would go unnoticed.
    ASSERT_EQ(worker->CurrentState(), worker->decisionState.get());
    // Leaves 7 of 8, which is room for one.
    creator->plantList.pop_back();
    ASSERT_TRUE(world.RunUntilIn(worker, worker->goingPatatos.get(), 2));
    EXPECT_EQ(worker->currentPlantCreator, field);
}

struct FirstCase {
    const char* name;
    // Builds two stations of a kind and returns the one the worker must go to.
    std::function<const void*(WorkersWorld&)> build;
    // A function and not a state, because each worker has state objects of its own.
    std::function<const WorkerAIBaseState*(const WorkerAIManager*)> chore;
    // Compared with the result of build by address alone, which lets one table hold stations of
    // different classes. Both sides must convert from the same pointer type, as an address taken
    // through a base class may differ.
    std::function<const void*(const WorkerAIManager*)> target;
};
void PrintTo(const FirstCase& c, std::ostream* os) { *os << c.name; }

class FirstWithWork : public ::testing::TestWithParam<FirstCase> {};

// Each trip starts again from deciding; the target must be the same every time.
TEST_P(FirstWithWork, IsTheTargetEveryTime) {
    const FirstCase& c = GetParam();
    WorkersWorld world;
    const void* expected = c.build(world);
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    world.Frames(1);
    for (int trip = 0; trip < 8; ++trip) {
        ASSERT_TRUE(world.RunUntilIn(worker, c.chore(worker), 3)) << "trip " << trip;
        EXPECT_EQ(c.target(worker), expected) << "trip " << trip;
        // Abandons the trip and decides anew over the same level, so a choice that varied between
        // stations would be likely to show within the eight trips.
        worker->SwitchState(worker->decisionState.get());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FirstWithWork,
    ::testing::Values(
        FirstCase{"shelvesBothFull",
                  [](WorkersWorld& w) -> const void* {
                      BottleManager* first = w.Shelf({10, 0, 0}, 1);
                      w.Shelf({3, 0, 0}, 6);   // nearer and fuller, but registered later
                      return first;
                  },
                  [](const WorkerAIManager* m) -> const WorkerAIBaseState* { return m->goingForBottleState.get(); },
                  [](const WorkerAIManager* m) -> const void* { return m->currentbottleManager; }},
        FirstCase{"firstShelfEmpty",
                  [](WorkersWorld& w) -> const void* {
                      // The empty shelf is registered first and must be passed over: being first
                      // counts only among stations with work.
                      w.Shelf({10, 0, 0}, 0);
                      return w.Shelf({-10, 0, 0}, 2);
                  },
                  [](const WorkerAIManager* m) -> const WorkerAIBaseState* { return m->goingForBottleState.get(); },
                  [](const WorkerAIManager* m) -> const void* { return m->currentbottleManager; }},
        FirstCase{"dirtyTables",
                  [](WorkersWorld& w) -> const void* {
                      w.Table({10, 0, 0}, false);
                      // Second in the list but the first dirty one. The third is nearer, so
                      // distance must not decide.
                      ChairManager* first = w.Table({10, 0, 5}, true);
                      w.Table({3, 0, 0}, true);
                      return first;
                  },
                  [](const WorkerAIManager* m) -> const WorkerAIBaseState* { return m->collectingDirtyBottlesState.get(); },
                  [](const WorkerAIManager* m) -> const void* { return m->currentChairManager; }},
        FirstCase{"tableWhoseGuestsStillEat",
                  [](WorkersWorld& w) -> const void* {
                      // A guest's place is dirty, but its table waits for its last guest to leave.
                      w.Table({10, 0, 5}, false)->chairState = ChairManager::ChairState::Dirty;
                      return w.Table({3, 0, 0}, true);
                  },
                  [](const WorkerAIManager* m) -> const WorkerAIBaseState* { return m->collectingDirtyBottlesState.get(); },
                  [](const WorkerAIManager* m) -> const void* { return m->currentChairManager; }},
        FirstCase{"chipsCreators",
                  [](WorkersWorld& w) -> const void* {
                      ChipsCreator* first = w.Creator({10, 0, 0}, 2);
                      w.Creator({3, 0, 0}, 5);
                      return first;
                  },
                  [](const WorkerAIManager* m) -> const WorkerAIBaseState* { return m->patatosState.get(); },
                  [](const WorkerAIManager* m) -> const void* { return m->currentChipsCreator; }},
        FirstCase{"potatoFields",
                  [](WorkersWorld& w) -> const void* {
                      // Has room for 8 potatoes and no chips to collect, so it makes fetching
                      // possible without offering a chore of its own.
                      w.Creator({-6, 0, 0}, 0, 0, 8);
                      w.Field({10, 0, 0}, 0);
                      // The empty field before it is skipped, and the nearer one after it with 4
                      // potatoes loses to this one with 1.
                      PlantCreator* first = w.Field({10, 0, 5}, 1);
                      w.Field({3, 0, 0}, 4);
                      return first;
                  },
                  [](const WorkerAIManager* m) -> const WorkerAIBaseState* { return m->goingPatatos.get(); },
                  [](const WorkerAIManager* m) -> const void* { return m->currentPlantCreator; }},
        FirstCase{"packageStand",
                  [](WorkersWorld& w) -> const void* { return w.PackageStand({8, 0, 0}, 2); },
                  [](const WorkerAIManager* m) -> const WorkerAIBaseState* { return m->packageServicingState.get(); },
                  [](const WorkerAIManager* m) -> const void* { return m->currentPackageServicePrepareStand; }}),
    [](const ::testing::TestParamInfo<FirstCase>& info) { return std::string(info.param.name); });

TEST(Decision, GivesEveryChoreWithWorkItsTurn) {
    WorkersWorld world;
    world.Shelf({10, 0, 0}, 3);
    world.Table({-10, 0, 0}, true);
    world.Creator({0, 0, 10}, 3);
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    world.Frames(1);
    std::vector<const WorkerAIBaseState*> chores = {worker->goingForBottleState.get(), worker->collectingDirtyBottlesState.get(),
                                                    worker->patatosState.get()};
    std::vector<int> taken(chores.size(), 0);
    for (int trip = 0; trip < 60; ++trip) {
        worker->SwitchState(worker->decisionState.get());
        // Waits until the worker leaves the decision state, for 120 frames at most; a trip that is
        // still deciding then adds to no count.
        for (int frame = 0; frame < 120 && worker->CurrentState() == worker->decisionState.get(); ++frame) world.Frames(1);
        for (size_t i = 0; i < chores.size(); ++i) taken[i] += worker->CurrentState() == chores[i] ? 1 : 0;
    }
    // Sixty trips over three chores average at most 20 each. The floor of 8 leaves room for uneven
    // draws but fails if a chore is starved or nearly so.
    for (size_t i = 0; i < chores.size(); ++i) EXPECT_GE(taken[i], 8) << "chore " << i;
}

}  // namespace
}  // namespace workers_test
