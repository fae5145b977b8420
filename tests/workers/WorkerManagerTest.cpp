// The worker itself: speed and capacity from the announced upgrade totals, the special workers, the
// carried stacks and their reset, and the walking pose.
#include <ostream>

#include <gtest/gtest.h>

#include "WorkersWorld.h"
#include "platform/data/SceneFile.h"

#include <nlohmann/json.hpp>

namespace workers_test {
namespace {

// Checks what a worker makes of the upgrade totals, how it holds its carried items and which pose
// it takes. Buttons announce a speed and a capacity total; a shown worker applies them in its
// first frame, on later announcements and when it is shown again, while a hidden one is not told.
// Special workers replace some of these values with their own. The carried items are made in
// advance and then shown or hidden, so the stack cases run a frame before they look at them. The
// final case loads its worker from a JSON document instead.
struct TotalsCase {
    const char* name;
    float speedTotal;
    float capacityTotal;
    float speed;
    int capacity;
};
void PrintTo(const TotalsCase& c, std::ostream* os) { *os << c.name; }

class WorkerTotals : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(WorkerTotals, AFreshHireWalksAtBaseUntilItsOwnStartBringsTheTotals) {
    const TotalsCase& c = GetParam();
    WorkersWorld world;
    world.Buttons(c.speedTotal, c.capacityTotal);
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    // Read before a frame has run: the totals are already there, but the worker has not started
    // and still holds its base values.
    EXPECT_FLOAT_EQ(worker->agent->speed, WorkerAIManager::baseSpeed);
    EXPECT_EQ(worker->MaxStackAmount, WorkerAIManager::baseMaxStackCount);
    world.Frames(1);
    EXPECT_FLOAT_EQ(worker->agent->speed, c.speed);
    EXPECT_EQ(worker->MaxStackAmount, c.capacity);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WorkerTotals,
    ::testing::Values(TotalsCase{"level0", 0, 0, 1.4f, 2},
                      TotalsCase{"level3of05", 1.5f, 1.5f, 2.9f, 3},   // 3 levels of 0.5
                      TotalsCase{"level5of1", 5, 5, 6.4f, 7},
                      TotalsCase{"fractionDropped", 0.9f, 0.9f, 2.3f, 2},
                      // the worker owns 20 items of a kind: a larger total is capped
                      TotalsCase{"cappedAtItsItems", 2, 40, 3.4f, WorkerAIManager::carriedItemsPerKind}),
    [](const ::testing::TestParamInfo<TotalsCase>& info) { return std::string(info.param.name); });

// The first flags pick the kind of worker and capacityTotal is what the buttons announce; the last
// three fields are what the worker must end up with.
struct SpecialCase {
    const char* name;
    bool super;
    bool rainbow;
    float capacityTotal;
    float speed;
    int capacity;
    float animSpeed;
};
void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

class SpecialWorkers : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialWorkers, KeepTheirOwnSpeedWhateverTheLevel) {
    const SpecialCase& c = GetParam();
    WorkersWorld world;
    // A speed total of 3 would bring an ordinary worker to 1.4 + 3 = 4.4; a rainbow worker must
    // stay at 4.2.
    world.Buttons(3, c.capacityTotal);
    WorkerAIManager* worker = world.Worker({0, 0, 0}, c.super, c.rainbow);
    world.Frames(1);
    EXPECT_FLOAT_EQ(worker->agent->speed, c.speed);
    EXPECT_EQ(worker->MaxStackAmount, c.capacity);
    EXPECT_FLOAT_EQ(worker->anim->speed, c.animSpeed);
}

// The super worker holds 10 items whether the capacity total is 0 or 6. The rainbow worker does
// follow that total, going from 2 to 2 + 6 = 8, and its animator runs at 2.
INSTANTIATE_TEST_SUITE_P(Kinds, SpecialWorkers,
                         ::testing::Values(SpecialCase{"superAtLevel0", true, false, 0, 4.4f, 10, 1},
                                           SpecialCase{"superAtLevel6", true, false, 6, 4.4f, 10, 1},
                                           SpecialCase{"rainbowAtLevel0", false, true, 0, 4.2f, 2, 2},
                                           SpecialCase{"rainbowAtLevel6", false, true, 6, 4.2f, 8, 2}),
                         [](const ::testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

TEST(WorkerTotalsAnnounced, RaiseTheAnimatorSpeedAgainOnEveryAnnouncement) {
    WorkersWorld world;
    UpgradeTotals* buttons = world.Buttons(1, 0);
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    world.Frames(1);
    EXPECT_FLOAT_EQ(worker->anim->speed, 1.2f);
    buttons->Announce();
    buttons->Announce();
    // Each announcement adds 0.2, so the 1.2 of the first frame becomes 1.6 after two more, though
    // the total has not changed.
    EXPECT_FLOAT_EQ(worker->anim->speed, 1.6f);
    EXPECT_FLOAT_EQ(worker->agent->speed, 2.4f);   // the speed itself is the total, not a sum
}

TEST(WorkerTotalsAnnounced, ReachOnlyShownWorkersAndAShownAgainWorkerAsksForThem) {
    WorkersWorld world;
    UpgradeTotals* buttons = world.Buttons(1, 3);
    WorkerAIManager* normal = world.Worker({0, 0, 0});
    WorkerAIManager* super = world.Worker({3, 0, 0}, true);
    world.Frames(1);
    normal->gameObject()->SetActive(false);
    super->gameObject()->SetActive(false);
    buttons->speedTotal = 2;
    buttons->Announce();
    EXPECT_FLOAT_EQ(normal->agent->speed, 2.4f);   // hidden: not told
    // No frame runs between showing and checking, so the worker must ask for the totals while it
    // is being activated. The missed change then takes it from 1.4 + 1 to 1.4 + 2.
    normal->gameObject()->SetActive(true);
    super->gameObject()->SetActive(true);
    // a rewarded worker's next turn: it asks for the totals again instead of staying at the base
    EXPECT_FLOAT_EQ(normal->agent->speed, 3.4f);
    EXPECT_EQ(normal->MaxStackAmount, 5);
    EXPECT_FLOAT_EQ(super->agent->speed, 4.4f);
    EXPECT_EQ(super->MaxStackAmount, 10);
}

TEST(WorkerStacks, TwentyHiddenItemsOfEachKindLaidOutAboveTheirBases) {
    WorkersWorld world;
    WorkerAIManager* worker = world.Worker({2, 0, 3});
    world.Frames(1);
    // All four kinds are measured from this one base, so the world must give the worker its stack
    // bases at the same point. The copy keeps the old position after the worker is moved below.
    const glm::vec3 base = worker->stackPosition->position();
    ASSERT_EQ(worker->standartBottles.size(), 20u);
    ASSERT_EQ(worker->patatoCases.size(), 20u);
    ASSERT_EQ(worker->preparedPackages.size(), 20u);
    ASSERT_EQ(worker->currentPlants.size(), 20u);
    EXPECT_EQ(ShownCount(worker->standartBottles) + ShownCount(worker->patatoCases) + ShownCount(worker->preparedPackages) +
                  ShownCount(worker->currentPlants),
              0);
    struct Row {
        engine::Transform* item;
        float offset;
    };
    // The first, second and last item are enough to tell the spacing: item 0 lies on the base and
    // item 19 lies 19 offsets above it.
    for (int i : {0, 1, 19}) {
        const float k = float(i);
        for (Row row : {Row{worker->standartBottles[size_t(i)]->transform(), worker->stackableOffset},
                        Row{worker->patatoCases[size_t(i)]->transform(), worker->dirtOffset},
                        Row{worker->preparedPackages[size_t(i)]->transform(), worker->packageOffset},
                        Row{worker->currentPlants[size_t(i)]->transform(), worker->plantOffset}}) {
            // The items hang on the worker itself, not on the stack base.
            EXPECT_EQ(row.item->parent(), worker->transform());
            EXPECT_NEAR(glm::distance(row.item->position(), base + glm::vec3(0, row.offset * k, 0)), 0, 1e-4f) << "item " << i;
        }
    }
    // the items move with the worker
    worker->transform()->SetPosition({5, 0, 3});
    // The worker went from x 2 to x 5, so the item must be 3 further along than the base read
    // earlier.
    EXPECT_NEAR(glm::distance(worker->standartBottles[0]->transform()->position(), base + glm::vec3(3, 0, 0)), 0, 1e-4f);
}

TEST(WorkerStacks, ResetHidesEveryCarriedItemAndKeepsTheCounts) {
    WorkersWorld world;
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    world.Frames(1);
    // One item of each kind is shown, at places 0, 3, 1 and 19, so a reset that stops early or
    // follows the counts below would leave some visible.
    worker->standartBottles[0]->gameObject()->SetActive(true);
    worker->patatoCases[3]->gameObject()->SetActive(true);
    worker->preparedPackages[1]->gameObject()->SetActive(true);
    worker->currentPlants[19]->gameObject()->SetActive(true);
    worker->currentPackageCount = 2;
    worker->currentDirtyBottleCount = 1;
    worker->ResetAI();
    EXPECT_EQ(ShownCount(worker->standartBottles) + ShownCount(worker->patatoCases) + ShownCount(worker->preparedPackages) +
                  ShownCount(worker->currentPlants),
              0);
    // The reset leaves the counts alone, so code that needs an empty worker has to clear them
    // itself.
    EXPECT_EQ(worker->currentPackageCount, 2);
    EXPECT_EQ(worker->currentDirtyBottleCount, 1);
}

TEST(WorkerPose, WalksToWorkAndStandsStillWhileDeciding) {
    WorkersWorld world;
    WorkerAIManager* worker = world.Worker({0, 0, 0});
    world.Frames(30);
    EXPECT_EQ(worker->CurrentState(), worker->decisionState.get());
    EXPECT_TRUE(worker->agent->isStopped);
    EXPECT_FALSE(worker->anim->GetBool("isWalking"));
    // Added while the worker is already running, so it must be noticed without a new start.
    BottleManager* shelf = world.Shelf({8, 0, 0}, 2);
    ASSERT_TRUE(world.RunUntilIn(worker, worker->goingForBottleState.get(), 5));
    // Walking is checked some frames after the switch, so that the position has had time to
    // change.
    world.Frames(30);
    EXPECT_FALSE(worker->agent->isStopped);
    EXPECT_TRUE(worker->anim->GetBool("isWalking"));
    EXPECT_GT(worker->transform()->position().x, 0.2f);
    EXPECT_EQ(worker->currentbottleManager, shelf);
}

}  // namespace
}  // namespace workers_test

namespace workers_test {
namespace {

TEST(WorkerPrefab, BuildsAHiddenWorkerWithItsAgentAnimatorAndStackBases) {
    // Must come before the document is built, because the document names a prefab to create.
    RegisterPrefabsOnce();
    engine::Runtime runtime;
    const nlohmann::json document = {
        {"name", "Harbor"},
        {"buildIndex", 1},
        {"objects",
         {{{"id", "trash"}, {"position", {-5, 0, 0}}},
          {{"id", "super"},
           {"prefab", "workers.Worker"},
           {"active", false},
           {"params", {{"isSuperWorker", true}, {"trashManager", "@trash"}, {"plantOffset", 0.5}}}}}}};
    std::vector<engine::LoadProblem> problems;
    auto scene = engine::SceneFile::Build(document, "test.json", problems);
    ASSERT_TRUE(scene) << (problems.empty() ? "" : problems[0].ToString());
    // Taken before scene is moved into the runtime, since scene cannot be used to reach the object
    // afterwards.
    engine::Scene& live = *scene;
    runtime.SetActiveScene(std::move(scene));
    runtime.BringToLife(live);
    engine::SceneObject* object = live.FindById("super");
    auto* worker = object->GetComponent<WorkerAIManager>();
    ASSERT_NE(worker, nullptr);
    // Bringing the scene to life must not show a worker that the document marks as inactive.
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(worker->isSuperWorker);
    EXPECT_EQ(worker->trashManager, live.FindById("trash"));
    // Given in the document, so it replaces the default; stackableOffset below is not given and
    // stays at 0.85.
    EXPECT_FLOAT_EQ(worker->plantOffset, 0.5f);
    EXPECT_FLOAT_EQ(worker->stackableOffset, 0.85f);
    ASSERT_NE(worker->anim, nullptr);
    EXPECT_NE(worker->anim->controller(), nullptr);
    // The bases are children of the worker, so they follow it when it walks.
    for (engine::Transform* base : {worker->stackPosition, worker->dirtStackPosition, worker->packageStackPosition}) {
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->parent(), object->transform());
    }
    object->SetActive(true);
    // no upgrade buttons in this level: a special worker does not need them for its own values
    EXPECT_FLOAT_EQ(worker->agent->speed, 4.4f);
    EXPECT_EQ(worker->MaxStackAmount, 10);
    // The carried items are made when the worker starts, so a frame has to pass before they can be
    // counted.
    runtime.StepFrames(1);
    EXPECT_EQ(worker->standartBottles.size(), 20u);
    EXPECT_EQ(ShownCount(worker->standartBottles), 0);
}

}  // namespace
}  // namespace workers_test
