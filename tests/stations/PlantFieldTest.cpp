// Plant fields: growth every 2.5 s into the next free slot, the clock that stops while the field is
// full, harvests by the player and by workers, and the registry; fruit trees: the visual of each
// kind, growth to full size and the drop.
#include <gtest/gtest.h>

#include "StationsWorld.h"
#include "stations/Fruit.h"
#include "stations/Plant.h"
#include "stations/PlantCreator.h"
#include "stations/TreeManager.h"

namespace {

using stations_test::StationsWorld;

// GoogleTest builds a new fixture object for each test, so no field, plant or clock carries over
// from one test to the next.
struct PlantFields : ::testing::Test {
    StationsWorld world;

    // The slot count is columns times rows, so with the default single row the first argument is
    // the number of slots.
    PlantCreator* Field(int columns, int rows = 1) {
        return world.Make<PlantCreator>("stations.PlantField", {{"columns", columns}, {"rows", rows}});
    }
};

// One run of a new field: its slot count, the time it is given and the number of plants that must
// stand at the end.
struct GrowthCase {
    int slots;
    float seconds;
    int plants;
};

TEST_F(PlantFields, GrowOnePlantEvery2Point5SecondsUntilEverySlotIsTaken) {
    // The times sit about 0.1 s either side of a multiple of 2.5 s, so the rounding of time to
    // whole frames cannot change the answer: 7.4 s has passed 2.5 and 5.0 and gives 2, 7.6 s has
    // also passed 7.5 and gives 3. In 30 s twelve plants could grow, but four slots hold it at 4
    // and a field without slots stays at 0.
    const GrowthCase cases[] = {
        {4, 2.4f, 0}, {4, 2.6f, 1}, {4, 7.4f, 2}, {4, 7.6f, 3}, {4, 10.1f, 4}, {4, 30, 4}, {0, 30, 0}, {1, 30, 1},
    };
    for (const GrowthCase& c : cases) {
        world.Restart();
        PlantCreator* field = Field(c.slots);
        world.Seconds(c.seconds);
        EXPECT_EQ(field->plantCount, c.plants) << c.slots << " slots after " << c.seconds << " s";
        // The count and the list are stored separately, so whatever adds or removes a plant has to
        // change both.
        EXPECT_EQ(int(field->plantList.size()), field->plantCount);
        // One plant is enough for a harvest; the field need not be full.
        EXPECT_EQ(field->isGettible(), c.plants > 0);
    }
}

TEST_F(PlantFields, APlantRisesIntoItsSlotAndGrowsToFullSize) {
    PlantCreator* field = Field(3);
    world.Seconds(2.4f);
    // Steps frame by frame from just short of 2.5 s, so the loop stops on the very frame the plant
    // appears, before it has had time to rise. The limit of 30 frames turns a field that fails to
    // grow into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 30 && field->plantCount == 0; ++frame) world.Frames(1);
    ASSERT_EQ(field->plantCount, 1);
    engine::Transform* plant = field->plantList[0]->transform();
    glm::vec3 slot = field->emptyPoints[0]->position();
    EXPECT_LT(plant->position().y, slot.y - 1.8f);   // the frame it grew: still deep in the ground
    EXPECT_LT(plant->localScale().x, 0.1f);
    // The rise and the scaling both have to be over within 0.6 s of the plant's appearance.
    world.Seconds(0.6f);
    EXPECT_NEAR(glm::distance(plant->position(), slot), 0, 1e-3);
    EXPECT_NEAR(plant->localScale().x, 1, 1e-4);
}

TEST_F(PlantFields, AFullFieldHoldsItsClockSoTheFirstHarvestedPlantTakesAFull2Point5Seconds) {
    PlantCreator* field = Field(2);
    world.Seconds(5.1f);
    ASSERT_EQ(field->plantCount, 2);
    world.Seconds(20);
    // Eight more growths would fit into these 20 s. If the clock kept running while no slot is
    // free, the first harvest would be followed by a new plant at once.
    EXPECT_EQ(field->timer, 0);
    // This check also does the harvest: GetLastElement takes the newest plant off the field, which
    // brings the count from 2 to 1.
    ASSERT_NE(field->GetLastElement(), nullptr);
    world.Seconds(2.4f);
    EXPECT_EQ(field->plantCount, 1);
    // 2.4 s after the harvest the slot is still empty; 2.4 + 0.2 = 2.6 s is past the full
    // interval.
    world.Seconds(0.2f);
    EXPECT_EQ(field->plantCount, 2);
}

TEST_F(PlantFields, PlayerAndWorkerHarvestsTakeTheNewestPlantAndKeepTheCountInStep) {
    PlantCreator* field = Field(4);
    world.Seconds(10.1f);
    ASSERT_EQ(field->plantCount, 4);
    // A copy, because the harvests below shorten the field's own list.
    std::vector<Plant*> grown = field->plantList;

    Plant* byPlayer = field->GetLastElement();
    EXPECT_EQ(byPlayer, grown[3]);
    EXPECT_FALSE(byPlayer->gameObject()->activeSelf());   // back in the pool at once

    // A worker's harvest has two steps: pick the plant from the list, then report it with
    // MinusBottle, which takes it off the field's books but leaves the object active.
    Plant* forWorker = field->plantList.back();
    field->MinusBottle(forWorker);
    EXPECT_EQ(forWorker, grown[2]);
    EXPECT_TRUE(forWorker->gameObject()->activeSelf());   // the worker flies this very plant

    field->MinusBottle(forWorker);   // already counted off: nothing changes
    EXPECT_EQ(field->plantCount, 2);
    // Comparing the whole list shows that the repeated report removed no other plant in its place;
    // a blind decrement would have left a count of 1.
    EXPECT_EQ(field->plantList, (std::vector<Plant*>{grown[0], grown[1]}));

    world.Seconds(2.6f);   // the next plant grows into the first free slot
    ASSERT_EQ(field->plantCount, 3);
    world.Seconds(0.6f);
    // Harvests take from the end and growth fills the first free slot, so the plant at index i of
    // the list stands in slot i. Slot 2, freed by the worker, is the one filled again.
    EXPECT_NEAR(glm::distance(field->plantList[2]->transform()->position(), field->emptyPoints[2]->position()), 0, 1e-3);
}

TEST_F(PlantFields, AFieldIsListedWithTheLevelDataWhileActive) {
    PlantCreator* field = Field(2);
    // The whole list is compared, so a field that registered twice, here or on being shown again
    // below, would fail as well.
    EXPECT_EQ(world.level->plantCreators, std::vector<PlantCreator*>{field});
    field->gameObject()->SetActive(false);
    EXPECT_TRUE(world.level->plantCreators.empty());
    field->gameObject()->SetActive(true);
    EXPECT_EQ(world.level->plantCreators, std::vector<PlantCreator*>{field});
}

// Fruit trees

struct FruitTrees : ::testing::Test {
    StationsWorld world;
};

TEST_F(FruitTrees, AFruitShowsExactlyTheVisualOfItsKind) {
    struct Case {
        int type;
        bool orange, lemon, pineapple;
    };
    const Case cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}};
    for (const Case& c : cases) {
        // No frame runs between creation and the checks, so the visual has to be chosen while the
        // fruit is being made.
        Fruit* fruit = world.Make<Fruit>("stations.Fruit", {{"FruitType", c.type}});
        EXPECT_EQ(fruit->orange->activeSelf(), c.orange) << c.type;
        EXPECT_EQ(fruit->lemon->activeSelf(), c.lemon) << c.type;
        EXPECT_EQ(fruit->pineapple->activeSelf(), c.pineapple) << c.type;
    }
}

TEST_F(FruitTrees, AFruitOfAnUnknownKindKeepsItsVisualsAsTheyAre) {
    Fruit* fruit = world.Make<Fruit>("stations.Fruit", {{"FruitType", 1}});
    // 7 lies outside the three kinds tested above. The lemon chosen at creation must stay, so
    // GetByFruitType may not hide the visuals before it knows the kind.
    fruit->FruitType = FruitType(7);
    fruit->GetByFruitType();
    EXPECT_FALSE(fruit->orange->activeSelf());
    EXPECT_TRUE(fruit->lemon->activeSelf());
    EXPECT_FALSE(fruit->pineapple->activeSelf());
}

TEST_F(FruitTrees, FruitsGrowFromNothingToExactlyFullSizeThenTheTreeIsReady) {
    TreeManager* tree = world.Make<TreeManager>("stations.FruitTree", {{"fruitCount", 3}, {"orangeGrowTime", 2.0}});
    ASSERT_EQ(tree->currentFruits.size(), 3u);
    world.Seconds(1.1f);   // 0.1 s start delay, then half the growth
    float half = tree->currentFruits[0]->transform()->localScale().x;
    // (1.1 - 0.1) / 2.0 = 0.5 of full size; the tolerance of 0.05 allows for 0.1 s of frame
    // rounding.
    EXPECT_NEAR(half, 0.5f, 0.05f);
    EXPECT_FALSE(tree->isOrangeReady());
    world.Seconds(1.2f);
    // Compared exactly, not nearly: the last growth step has to land on 1 and not stop a fraction
    // short or overshoot.
    for (Fruit* fruit : tree->currentFruits) EXPECT_EQ(fruit->transform()->localScale(), glm::vec3(1));
    EXPECT_TRUE(tree->isOrangeReady());
    EXPECT_TRUE(tree->isCollectible);
}

TEST_F(FruitTrees, DroppedFruitsLandOnTheGroundAndTheTreeStartsGrowingAgain) {
    TreeManager* tree = world.Make<TreeManager>("stations.FruitTree", {{"fruitCount", 4}, {"orangeGrowTime", 1.0}, {"groundYposition", 0.2}});
    world.Seconds(1.3f);
    ASSERT_TRUE(tree->isOrangeReady());
    std::vector<Fruit*> before = tree->CurrentFruits();
    // All four fruits leave the tree although 2 is passed, so the argument is no cap on how many
    // fall.
    tree->DropOranges(2);
    EXPECT_FALSE(tree->isOrangeReady());
    world.Seconds(2.7f);
    EXPECT_TRUE(tree->currentFruits.empty());
    EXPECT_EQ(before.size(), 4u);   // the snapshot is its own list
    for (Fruit* fruit : before) EXPECT_NEAR(fruit->transform()->position().y, 0.2f, 1e-3);
    world.Seconds(1.3f);   // growth restarted with nothing to grow
    EXPECT_TRUE(tree->isOrangeReady());
}

TEST_F(FruitTrees, DroppingFromABareTreeRestartsGrowthAtOnce) {
    TreeManager* tree = world.Make<TreeManager>("stations.FruitTree", {{"fruitCount", 0}, {"orangeGrowTime", 1.0}});
    world.Seconds(1.3f);
    // Readiness comes from the growth time having run out, 0.1 + 1.0 = 1.1 s, and not from there
    // being fruits to collect.
    ASSERT_TRUE(tree->isOrangeReady());
    tree->DropOranges(5);
    // With no fruit to wait for, the new growth starts with the call: not ready after 0.5 s, ready
    // after 1.3 s. The tree above is given 2.7 s for the fall first.
    world.Seconds(0.5f);
    EXPECT_FALSE(tree->isOrangeReady());
    world.Seconds(0.8f);
    EXPECT_TRUE(tree->isOrangeReady());
}

}  // namespace
