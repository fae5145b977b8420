// The carry states: what the character takes and drops at each station, one item on contact and then
// one per interval while it stays, the full label, the counters, and the way back to wandering.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerWorld.h"
#include "customers/CustomerManager.h"
#include "customers/DriveTruManager.h"
#include "customers/Package.h"
#include "customers/PackageServicePrepareStand.h"
#include "platform/animation/Animator.h"
#include "player/PlayerBaseState.h"
#include "player/PlayerCarryBottleState.h"
#include "player/PlayerCarryChipsState.h"
#include "player/PlayerCarryPackages.h"
#include "player/PlayerCarryPlants.h"
#include "player/PlayerCollectingDirtyBottles.h"
#include "player/PlayerWanderState.h"
#include "stations/Bottle.h"
#include "stations/BottleManager.h"
#include "stations/Chips.h"
#include "stations/ChipsCreator.h"
#include "stations/Plant.h"
#include "stations/PlantCreator.h"
#include "stations/TableManager.h"
#include "tutorial/TutorialCatchUp.h"

namespace {

using player_test::PlayerWorld;

// The two stations stand 16 units apart and the open floor lies away from both, so the player
// touches one station at a time unless a test places two together.
constexpr glm::vec3 stationPosition{8, 0, 0};
constexpr glm::vec3 dropPosition{-8, 0, 0};
constexpr glm::vec3 openFloor{0, 0, 12};

// Makes a loose item at a given place. The caller hands it to a station's list; creating it does
// not stock anything by itself.
template <class T> T* Item(PlayerWorld& world, const char* name, glm::vec3 at) {
    engine::SceneObject* object = world.Object(name);
    object->transform()->SetPosition(at);
    return object->AddComponent<T>();
}

// Stocks the shelf first and activates it last, so it is already full when it goes live. Bottles
// are stacked 0.3 apart in height.
BottleManager* Shelf(PlayerWorld& world, int bottles, glm::vec3 at = stationPosition) {
    auto* shelf = world.Station<BottleManager>("BottleManager", at);
    for (int i = 0; i < bottles; ++i) shelf->RegisterBottle(Item<Bottle>(world, "ShelfBottle", at + glm::vec3(0, 0.3f * i, 0)));
    shelf->gameObject()->SetActive(true);
    return shelf;
}

PlantCreator* Field(PlayerWorld& world, int plants) {
    auto* field = world.Station<PlantCreator>("PlantManager", stationPosition);
    // The list and plantCount are separate fields, so both must be filled with the same number.
    for (int i = 0; i < plants; ++i) field->plantList.push_back(Item<Plant>(world, "FieldPlant", stationPosition));
    field->plantCount = plants;
    field->gameObject()->SetActive(true);
    return field;
}

ChipsCreator* Creator(PlayerWorld& world, glm::vec3 at) {
    auto* creator = world.Station<ChipsCreator>("ChipsManager", at);
    // The stack's base is assigned before activation, so the creator never runs without it.
    creator->startPos = world.Object("StackBase", creator->gameObject())->transform();
    creator->gameObject()->SetActive(true);
    return creator;
}

TableManager* DirtyTable(PlayerWorld& world, int handed, glm::vec3 at) {
    auto* table = world.Station<TableManager>("TableManager", at);
    table->gameObject()->SetActive(true);
    // The table gets a frame of its own before it is made dirty, so nothing it does on that first
    // frame can overwrite the two values set here.
    world.Frames(1);
    table->isDirty = true;
    table->DirtyBucketCount = handed;
    return table;
}

// Trash uses the same stack of models as the chips cases, so this count serves the trash tests
// too.
int ShownChips(PlayerWorld& world) { return PlayerWorld::ShownCount(world.player->chips); }

// Bottles

TEST(CarryBottles, EnteringAShelfTakesOneAtOnceAndStayingFillsUpToTheCapacity) {
    PlayerWorld world;
    BottleManager* shelf = Shelf(world, 15);
    world.WarmUp();
    world.MoveTo(stationPosition);
    // A single physics step is enough for contact and exactly one bottle: 15 - 1 = 14.
    world.PhysicsStepFrames(1);
    EXPECT_EQ(world.player->currentState, world.player->carryBottleState.get());
    EXPECT_EQ(shelf->CurrentBottleCount(), 14);
    EXPECT_FALSE(world.player->maxText->activeSelf());

    // Long enough to reach the capacity of 10, leaving 15 - 10 = 5 on the shelf. The state's
    // count, the player's count and the visible models are kept separately and must all agree.
    world.Seconds(2);
    EXPECT_EQ(world.player->MaxStackAmount(), 10);
    EXPECT_EQ(shelf->CurrentBottleCount(), 5);
    EXPECT_EQ(world.player->carryBottleState->tempBottleCount, 10);
    EXPECT_EQ(world.player->currentBottleCount, 10);
    EXPECT_EQ(PlayerWorld::ShownCount(world.player->bottles), 10);
    EXPECT_TRUE(world.player->maxText->activeSelf());
    EXPECT_TRUE(world.player->anim->GetBool("isCarrying"));
}

TEST(CarryBottles, StayingTakesOneBottlePerInterval) {
    PlayerWorld world;
    world.hub->OnUpgradeCapacityPlayerBought(0);   // capacity 18: an interval of 1/27 s, two physics steps
    // With 30 bottles on the shelf and room for 18, the six taken here reach neither limit, so
    // only the interval sets the pace.
    BottleManager* shelf = Shelf(world, 30);
    world.WarmUp();
    world.MoveTo(stationPosition);
    // Clears leftover physics time so that each call below advances by a known step; a remainder
    // could shift the rhythm by one.
    world.runtime->clock().physicsAccumulator = 0;
    world.PhysicsStepFrames(1);   // the first bottle, on contact
    ASSERT_EQ(shelf->CurrentBottleCount(), 29);
    // In each pair the first step falls short of the interval and takes nothing, and the second
    // passes it and takes one. For pair 1 the shelf reads 29, then 28; for pair 5, 25, then 24.
    for (int pair = 1; pair <= 5; ++pair) {
        world.PhysicsStepFrames(1);
        EXPECT_EQ(shelf->CurrentBottleCount(), 30 - pair) << pair;
        world.PhysicsStepFrames(1);
        EXPECT_EQ(shelf->CurrentBottleCount(), 29 - pair) << pair;
    }
}

// Sets the kind of counter and its stack position before activation, so both are in place when it
// goes live.
CustomerManager* Counter(PlayerWorld& world, bool automat) {
    auto* counter = world.Station<CustomerManager>("CustomerStand", dropPosition);
    counter->isAutomat = automat;
    counter->bottleStackPos = world.Object("Stack", counter->gameObject())->transform();
    counter->gameObject()->SetActive(true);
    return counter;
}

// Leaves the player on the open floor holding five bottles. The shelf holds exactly five, below
// the capacity of 10, so it runs empty and nothing more can be picked up there. The half second
// away from the shelf ends the contact before a test adds its drop station. The function must
// return void because ASSERT_EQ returns from it on failure.
void CarryFiveBottles(PlayerWorld& world) {
    Shelf(world, 5);
    world.WarmUp();
    world.MoveTo(stationPosition);
    world.Seconds(1);
    world.MoveTo(openFloor);
    world.Seconds(0.5f);
    ASSERT_EQ(world.player->currentBottleCount, 5);
}

TEST(CarryBottles, ACounterTakesThemOneByOneAndTheLastReturnsToWandering) {
    PlayerWorld world;
    CarryFiveBottles(world);
    CustomerManager* counter = Counter(world, false);
    world.MoveTo(dropPosition);
    world.PhysicsStepFrames(1);
    // The first bottle goes on contact, like the first one taken from a shelf; the other four
    // follow at intervals.
    EXPECT_EQ(world.player->currentBottleCount, 4);
    world.Seconds(2);
    EXPECT_EQ(world.player->currentBottleCount, 0);
    EXPECT_EQ(counter->currentBottles.size(), 5u);
    EXPECT_EQ(world.player->currentState, world.player->wanderState.get());
    EXPECT_FALSE(world.player->anim->GetBool("isCarrying"));
    // The visible stack is checked later than the count, which gives the last bottle's model time
    // to go.
    world.Seconds(0.5f);
    EXPECT_EQ(PlayerWorld::ShownCount(world.player->bottles), 0);
}

TEST(CarryBottles, AFullAutomatKeepsTheBottlesButTheIntervalStartsOver) {
    PlayerWorld world;
    CarryFiveBottles(world);
    Counter(world, true);   // no free slot at all
    world.MoveTo(dropPosition);
    // A refused drop must still reset the timer. If it kept adding up, it would soon pass the
    // interval by more than the single physics step, and a little, that is allowed here.
    for (int step = 0; step < 40; ++step) {
        world.PhysicsStepFrames(1);
        ASSERT_LT(world.player->carryBottleState->timer, world.player->stackSpeed() + 0.021f) << step;
    }
    EXPECT_EQ(world.player->currentBottleCount, 5);
    EXPECT_EQ(world.player->currentState, world.player->carryBottleState.get());
}

// Standing where a shelf and a counter overlap, bottles land on the stack while others leave it:
// what is shown must stay what is counted, or the character keeps carrying bottles it cannot hand on.
TEST(CarryBottles, TakingAndGivingAtOnceKeepsTheStackAndItsCountTogether) {
    PlayerWorld world;
    CarryFiveBottles(world);
    // Shelf and counter share one position, so both act on the player during the same stay.
    BottleManager* shelf = Shelf(world, 12, dropPosition);
    CustomerManager* counter = Counter(world, false);
    world.MoveTo(dropPosition);
    world.Seconds(3);
    // Stepping away stops the exchange, and the second after it lets bottles still on their way
    // settle before anything is counted.
    world.MoveTo(openFloor);
    world.Seconds(1);
    PlayerControllerManager* player = world.player;
    const int shown = PlayerWorld::ShownCount(player->bottles);
    EXPECT_EQ(shown, player->currentBottleCount);
    // No bottle may be lost or doubled. There are 5 + 12 = 17 in all, so what the counter and the
    // player hold must equal 17 less what is left on the shelf.
    EXPECT_EQ(int(counter->currentBottles.size()) + shown, 5 + 12 - shelf->CurrentBottleCount());
    // Holds in both directions: wandering means empty hands, and empty hands mean wandering.
    EXPECT_EQ(player->currentState == player->wanderState.get(), player->currentBottleCount == 0);
}

// Packages

TEST(CarryPackages, PackagesGoFromTheStandToTheDriveThru) {
    PlayerWorld world;
    auto* stand = world.Station<PackageServicePrepareStand>("PackageServiceStand", stationPosition);
    for (int i = 0; i < 4; ++i) stand->packageList.push_back(Item<Package>(world, "Finished", stationPosition));
    stand->gameObject()->SetActive(true);
    auto* driveThru = world.Station<DriveTruManager>("DriveThru", dropPosition);
    driveThru->gameObject()->SetActive(true);
    world.WarmUp();
    world.MoveTo(stationPosition);
    world.PhysicsStepFrames(1);
    EXPECT_EQ(world.player->currentState, world.player->carryPackagesState.get());
    // One package on contact; the other three follow within the next second, which empties the
    // stand.
    EXPECT_EQ(world.player->currentPackageCount, 1);
    world.Seconds(1);
    EXPECT_EQ(stand->PackageCount(), 0);
    EXPECT_EQ(world.player->currentPackageCount, 4);
    EXPECT_EQ(PlayerWorld::ShownCount(world.player->packages), 4);

    world.MoveTo(dropPosition);
    world.Seconds(1);
    EXPECT_EQ(driveThru->packageList.size(), 4u);
    EXPECT_EQ(world.player->currentPackageCount, 0);
    EXPECT_EQ(PlayerWorld::ShownCount(world.player->packages), 0);
    EXPECT_EQ(world.player->currentState, world.player->wanderState.get());
}

// A stand that hands out packages also accepts bottles, and giving away the last one ends the
// carrying state just as at a counter.
TEST(CarryBottles, ThePackageStandTakesThemToo) {
    PlayerWorld world;
    CarryFiveBottles(world);
    auto* stand = world.Station<PackageServicePrepareStand>("PackageServiceStand", dropPosition);
    stand->gameObject()->SetActive(true);
    world.MoveTo(dropPosition);
    world.Seconds(1);
    EXPECT_EQ(world.player->currentBottleCount, 0);
    EXPECT_EQ(world.player->currentState, world.player->wanderState.get());
}

// Plants

TEST(CarryPlants, PotatoesGoFromTheFieldIntoTheCreatorUntilItIsFull) {
    PlayerWorld world;
    PlantCreator* field = Field(world, 6);
    ChipsCreator* creator = Creator(world, dropPosition);
    // Room for four against six carried, so the creator fills up while the player still holds two.
    creator->maxPatatoStackAmount = 4;
    world.WarmUp();
    world.MoveTo(stationPosition);
    world.PhysicsStepFrames(1);
    ASSERT_EQ(world.player->currentState, world.player->carryPlantsState.get());
    world.Seconds(1.5f);
    EXPECT_EQ(field->plantCount, 0);
    EXPECT_EQ(world.player->carryPlantsState->plantCount, 6);
    EXPECT_EQ(PlayerWorld::ShownCount(world.player->plants), 6);

    world.MoveTo(dropPosition);
    world.Seconds(1.5f);
    EXPECT_EQ(creator->plantList.size(), 4u);   // full: the rest stays carried
    EXPECT_EQ(world.player->carryPlantsState->plantCount, 2);
    EXPECT_EQ(world.player->currentState, world.player->carryPlantsState.get());
    // The player has not moved: raising the limit must be enough for the remaining two to go in,
    // without a new contact.
    creator->maxPatatoStackAmount = 8;
    world.Seconds(1);
    EXPECT_EQ(creator->plantList.size(), 6u);
    EXPECT_EQ(world.player->currentState, world.player->wanderState.get());
}

// Chips cases

TEST(CarryChips, ACreatorsCasesAreTakenUpToTheCapacity) {
    PlayerWorld world;
    ChipsCreator* creator = Creator(world, stationPosition);
    // Fourteen cases against a capacity of 10 leave four behind and bring up the full label.
    for (int i = 0; i < 14; ++i) creator->chips.push_back(Item<Chips>(world, "Case", stationPosition));
    world.WarmUp();
    world.MoveTo(stationPosition);
    world.PhysicsStepFrames(1);
    ASSERT_EQ(world.player->currentState, world.player->carryChipsState.get());
    world.Seconds(2);
    EXPECT_EQ(creator->chips.size(), 4u);
    EXPECT_EQ(world.player->carryChipsState->chipsCount, 10);
    EXPECT_EQ(ShownChips(world), 10);
    EXPECT_TRUE(world.player->maxText->activeSelf());
}

// Trash

TEST(CollectTrash, ATableWithNothingHandedGivesTwoPiecesWhileWandering) {
    PlayerWorld world;
    // With nothing handed over, the table has no amount to pass on, and a wandering player gets
    // two pieces instead.
    TableManager* table = DirtyTable(world, 0, stationPosition);
    world.WarmUp();
    world.MoveTo(stationPosition);
    world.PhysicsStepFrames(1);
    EXPECT_EQ(world.player->currentState, world.player->collectingDirtyBottlesState.get());
    // The table counts as cleaned from the first contact, before the pieces are checked a second
    // later.
    EXPECT_FALSE(table->isDirty);
    EXPECT_TRUE(world.player->garbageArrow->activeSelf());
    world.Seconds(1);
    EXPECT_EQ(world.player->currentDirtyBottleCount, 2);
    EXPECT_EQ(ShownChips(world), 2);
}

TEST(CollectTrash, AnotherEmptyTableWhileCollectingGivesTwoOrThree) {
    // The amount may differ from run to run, so the case is repeated in a new world each time and
    // either result is accepted. The first table gives exactly its four, so the player ends up
    // with 6 or 7 pieces.
    for (int run = 0; run < 12; ++run) {
        PlayerWorld world;
        DirtyTable(world, 4, stationPosition);
        DirtyTable(world, 0, dropPosition);
        world.WarmUp();
        world.MoveTo(stationPosition);
        world.Seconds(1);
        ASSERT_EQ(ShownChips(world), 4);
        world.MoveTo(dropPosition);
        world.Seconds(1);
        EXPECT_EQ(world.player->currentState, world.player->collectingDirtyBottlesState.get());
        // Subtracting the first table's four leaves what the second one added.
        const int added = world.player->currentDirtyBottleCount - 4;
        EXPECT_TRUE(added == 2 || added == 3) << added;
        EXPECT_EQ(ShownChips(world), 4 + added);
    }
}

TEST(CollectTrash, TheCanTakesEveryPieceTopmostFirstWithinSevenTenths) {
    PlayerWorld world;
    DirtyTable(world, 6, stationPosition);
    world.Volume("TrashCan", dropPosition)->SetActive(true);
    world.WarmUp();
    world.MoveTo(stationPosition);
    world.Seconds(1);
    ASSERT_EQ(ShownChips(world), 6);
    world.MoveTo(dropPosition);
    world.PhysicsStepFrames(1);
    // Count, state and arrow change on the first contact, while the visible pieces still take time
    // to leave. That is why the models are followed separately below.
    EXPECT_EQ(world.player->currentState, world.player->wanderState.get());
    EXPECT_EQ(world.player->currentDirtyBottleCount, 0);
    EXPECT_FALSE(world.player->garbageArrow->activeSelf());
    // The pieces leave one after another, from the top of the stack down.
    std::vector<int> leftAt(6, -1);
    // Notes the first frame at which each model is hidden; -1 marks one that is still shown, and
    // the later check for a value above 0 catches it.
    for (int frame = 1; frame <= 60; ++frame) {
        world.Frames(1);
        for (int i = 0; i < 6; ++i)
            if (leftAt[size_t(i)] < 0 && !world.player->chips[size_t(i)]->gameObject()->activeSelf()) leftAt[size_t(i)] = frame;
    }
    for (int i = 0; i < 6; ++i) {
        ASSERT_GT(leftAt[size_t(i)], 0) << i;
        EXPECT_LE(leftAt[size_t(i)], 45) << i;   // 0.7 s at 60 frames a second, and a little
        if (i > 0) {
            // Index 0 is the bottom of the stack, so each higher piece must vanish in a strictly
            // earlier frame than the one below it.
            EXPECT_LT(leftAt[size_t(i)], leftAt[size_t(i - 1)]) << i;
        }
    }
}

// The tutorial's catching up asks whether what a hinted moment leaves behind still holds; the
// player's prefabs give it the answer.
TEST(TutorialMoments, TheTutorialSeesGrownPotatoesAndBottlesInHand) {
    PlayerWorld world;
    EXPECT_FALSE(TutorialStepDue(4)) << "no field yet";
    Field(world, 2);
    // The shelf is set 8 units off so that the player picks up bottles there and not potatoes,
    // which would start a different carry state.
    const glm::vec3 shelfPosition = stationPosition + glm::vec3(0, 0, 8);   // clear of the field
    Shelf(world, 3, shelfPosition);
    world.WarmUp();
    EXPECT_TRUE(TutorialStepDue(4)) << "a grown potato";
    // The shelf is stocked by now, so this shows that the step depends on bottles being held and
    // not merely on their being available.
    EXPECT_FALSE(TutorialStepDue(9)) << "empty hands";
    world.MoveTo(shelfPosition);
    world.PhysicsStepFrames(1);
    ASSERT_EQ(world.player->currentState, world.player->carryBottleState.get());
    EXPECT_TRUE(TutorialStepDue(9)) << "bottles in hand";
    EXPECT_FALSE(TutorialStepDue(3)) << "a step without such a moment";
}

}  // namespace
