// The chips creator: batches made by its work animation, the max indicator, takes by the player and
// by workers, potato drops up to capacity, upgrades, the saved output stack and its bound, and the
// volume reset that tells a waiting carrier it entered again.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "StationsWorld.h"
#include "platform/animation/Animator.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "stations/Chips.h"
#include "stations/ChipsCreator.h"
#include "stations/Plant.h"

namespace {

using stations_test::StationsWorld;

// Each test gets a world of its own. Inside a test, `world.Restart()` plays the part of quitting
// and coming back: saved values stay, while pointers into the old level are not used again, so
// tests call `Creator()` anew after it. Loops that need empty storage delete the saved values
// themselves.
struct ChipsCreators : ::testing::Test {
    StationsWorld world;

    // The key "Warehouse" goes together with `Saved()`, which reads "WarehouseChips"; change one
    // and the other has to follow.
    ChipsCreator* Creator(double speed = 1.0) {
        return world.Make<ChipsCreator>("stations.ChipsCreator", {{"pref_key", "Warehouse"}, {"speed", speed}}, {4, 0, 0});
    }

    // A carrier's stack: its own plant objects, shown while carried.
    std::vector<Plant*> Carried(int count) {
        // The last element is the top of the stack, the end a drop starts from.
        std::vector<Plant*> stack;
        for (int i = 0; i < count; ++i) stack.push_back(world.Object("Carried")->AddComponent<Plant>());
        return stack;
    }

    // Potatoes as the player drops them, the top of its stack first.
    void DropPotatoes(ChipsCreator* creator, int count) {
        std::vector<Plant*> stack = Carried(count);
        // The test compares before it decrements, so an unsigned index runs 3, 2, 1, 0 for four
        // potatoes and an empty stack runs no round at all.
        for (size_t i = stack.size(); i-- > 0;) creator->RegisterPlants(stack[i]);
    }

    // The default of -1 keeps "never saved" apart from a saved count of 0.
    static int Saved() { return engine::Prefs::GetInt("WarehouseChips", -1); }
};

TEST_F(ChipsCreators, TwoBatchesShowTheMaxIndicatorAndTakingDownToFiveHidesIt) {
    ChipsCreator* creator = Creator();
    world.Frames(1);
    // Two potatoes make a batch of five chips, so four give exactly two batches: 5 chips by 2.2 s,
    // 10 by 4.7 s and no potatoes left.
    DropPotatoes(creator, 4);
    world.Seconds(2.2f);
    EXPECT_EQ(creator->CurrentPatatoCounts(), 5);
    EXPECT_FALSE(creator->maxText->activeSelf());
    EXPECT_EQ(Saved(), 5);

    world.Seconds(2.5f);
    EXPECT_EQ(creator->CurrentPatatoCounts(), 10);
    EXPECT_TRUE(creator->maxText->activeSelf());
    EXPECT_TRUE(creator->plantList.empty());

    // Takes the stack from 10 to 5; the frame after it gives the indicator a chance to update
    // before it is read.
    for (int i = 0; i < 5; ++i) creator->ChipsGet();
    world.Frames(1);
    EXPECT_FALSE(creator->maxText->activeSelf());
    EXPECT_EQ(Saved(), 5);
    world.Seconds(5);
    EXPECT_EQ(creator->CurrentPatatoCounts(), 5);   // no potatoes, no more batches
}

TEST_F(ChipsCreators, TheOutputStackIsOneColumnStartingOneSpacingAboveItsBase) {
    ChipsCreator* creator = Creator();
    world.Frames(1);
    // Called directly, this adds a whole batch of five with no potatoes and no waiting for the
    // animation.
    creator->GetChips();
    glm::vec3 base = creator->startPos->position();
    // Counts from 1 because the first chip already stands one spacing up: chip 1 at 0.6 above the
    // base, chip 5 at 3.0.
    for (size_t n = 1; n <= creator->chips.size(); ++n)
        EXPECT_NEAR(glm::distance(creator->chips[n - 1]->transform()->position(), base + glm::vec3(0, 0.6f * float(n), 0)), 0, 1e-4) << n;

    Chips* top = creator->chips.back();
    // Copied before the take, which hides the chip; the returned position is where the caller's
    // copy starts from.
    glm::vec3 stood = top->transform()->position();
    EXPECT_EQ(creator->ChipsGet(), stood);
    EXPECT_FALSE(top->gameObject()->activeSelf());
    EXPECT_EQ(Saved(), 4);
}

TEST_F(ChipsCreators, AWorkersTakeIsNotSavedSoARestartBringsTheChipsBack) {
    ChipsCreator* creator = Creator();
    world.Frames(1);
    creator->GetChips();
    Chips* top = creator->chips.back();
    // A worker's take lowers the count from 5 to 3 but leaves the save at 5, unlike `ChipsGet`,
    // which saves as it goes.
    creator->MinusBottle();
    creator->MinusBottle();
    EXPECT_EQ(creator->CurrentPatatoCounts(), 3);
    EXPECT_TRUE(top->gameObject()->activeSelf());   // the worker flies it itself
    EXPECT_EQ(Saved(), 5);

    world.Restart();
    creator = Creator();
    world.Frames(1);
    EXPECT_EQ(creator->CurrentPatatoCounts(), 5);
}

TEST_F(ChipsCreators, ASavedStackRestoresItsWholeCountShowingAtMostTheLimit) {
    struct Case {
        int saved, restored;
    };
    // A negative save counts as empty. Above the limit the number is kept in full while the
    // objects stop at the limit; otherwise INT_MAX would ask for that many chip objects.
    const Case cases[] = {{0, 0}, {3, 3}, {-4, 0}, {ChipsCreator::maxChipsOnStack, ChipsCreator::maxChipsOnStack},
                          {ChipsCreator::maxChipsOnStack + 1, ChipsCreator::maxChipsOnStack + 1}, {1768, 1768},
                          {100000000, 100000000}, {INT_MAX, INT_MAX}};
    for (const Case& c : cases) {
        world.Restart();
        // Written after the restart and before the creator exists, so that its start reads this
        // case's value.
        engine::Prefs::SetInt("WarehouseChips", c.saved);
        ChipsCreator* creator = Creator();
        world.Frames(1);
        ASSERT_EQ(creator->CurrentPatatoCounts(), c.restored) << c.saved;
        const int shown = std::min(c.restored, ChipsCreator::maxChipsOnStack);
        EXPECT_EQ(creator->chips.size(), size_t(shown)) << c.saved;
        // With nothing restored the list is empty, and calling `back()` on it would be undefined.
        if (c.restored == 0) continue;
        glm::vec3 top = creator->startPos->position() + glm::vec3(0, 0.6f * float(shown), 0);
        EXPECT_NEAR(glm::distance(creator->chips.back()->transform()->position(), top), 0, 1e-3) << c.saved;
    }
}

// Player and worker takes from a stack larger than what is shown: the count is exact, the shown
// top stays in place, and a worker gets a chip object every time.
TEST_F(ChipsCreators, TakesFromALargeStackCountDownExactlyAndKeepTheShownTop) {
    // Three above the limit, so the five takes below cross it: one by the player leaves limit + 2,
    // four by workers leave limit - 2.
    const int saved = ChipsCreator::maxChipsOnStack + 3;
    engine::Prefs::SetInt("WarehouseChips", saved);
    ChipsCreator* creator = Creator();
    world.Frames(1);
    const glm::vec3 top = creator->chips.back()->transform()->position();
    // While the count is above the limit, taking one must not lower the pile: the chip comes from
    // the same shown top.
    EXPECT_NEAR(glm::distance(creator->ChipsGet(), top), 0, 1e-3);
    EXPECT_EQ(creator->CurrentPatatoCounts(), saved - 1);
    EXPECT_EQ(engine::Prefs::GetInt("WarehouseChips"), saved - 1);
    std::vector<Chips*> flown;
    for (int i = 0; i < 4; ++i) {
        ASSERT_FALSE(creator->chips.empty());
        // Remembered before the take, because the worker keeps flying this object after the
        // creator has let go of it.
        flown.push_back(creator->chips.back());
        creator->MinusBottle();
        EXPECT_TRUE(flown.back()->gameObject()->activeSelf()) << i;
    }
    EXPECT_EQ(creator->CurrentPatatoCounts(), saved - 5);
    // Now below the limit, the number of objects equals the count again.
    EXPECT_EQ(creator->chips.size(), size_t(saved - 5));
    EXPECT_NE(creator->chips.back(), flown.back());
    // A chip in flight must not still be listed, or the next take could hand the same object to a
    // second worker.
    for (Chips* chip : flown) EXPECT_EQ(std::count(creator->chips.begin(), creator->chips.end(), chip), 0);
}

TEST_F(ChipsCreators, AFullStackStartsNoCycleAndKeepsItsPotatoes) {
    // A batch of five would end at limit + 3, so none may start, although there are two potatoes
    // and 3 s is longer than a batch takes.
    engine::Prefs::SetInt("WarehouseChips", ChipsCreator::maxChipsOnStack - 2);
    ChipsCreator* creator = Creator();
    world.Frames(1);
    DropPotatoes(creator, 2);
    world.Seconds(3);
    EXPECT_EQ(creator->CurrentPatatoCounts(), ChipsCreator::maxChipsOnStack - 2);
    EXPECT_EQ(creator->plantList.size(), 2u);
    // Three takes leave limit - 5, exactly room for one batch, which then fills the stack to the
    // limit and uses both potatoes.
    creator->ChipsGet();
    creator->ChipsGet();
    creator->ChipsGet();
    world.Seconds(2.5f);
    EXPECT_EQ(creator->CurrentPatatoCounts(), ChipsCreator::maxChipsOnStack);
    EXPECT_TRUE(creator->plantList.empty());
}

TEST_F(ChipsCreators, WorkerDropsStopAtTheCapacityAndLeaveTheRestInTheWorkersStack) {
    struct Case {
        int held, carried;
        std::vector<int> hidden;   // indexes of the worker's stack already handed over
        bool allTaken;
        int heldAfter;
        std::vector<int> stillShown;
    };
    // The capacity is 8 and drops go from the end of the worker's list. With 7 held, just index 2
    // fits and 0 and 1 stay shown. With 6 held and index 3 already hidden, 2 and 1 go in and 0
    // stays.
    const Case cases[] = {
        {7, 3, {}, false, 8, {0, 1}},
        {0, 3, {}, true, 3, {}},
        {8, 2, {}, false, 8, {0, 1}},
        {5, 4, {3}, true, 8, {}},
        {6, 4, {3}, false, 8, {0}},
    };
    for (const Case& c : cases) {
        world.Restart();
        ChipsCreator* creator = Creator();
        DropPotatoes(creator, c.held);
        std::vector<Plant*> stack = Carried(c.carried);
        for (int index : c.hidden) stack[size_t(index)]->gameObject()->SetActive(false);
        // True means the worker has nothing left to hand over, not that the machine is full: 0 + 3
        // is true with room to spare, and 5 + 4 with one hidden is true with the machine full.
        EXPECT_EQ(creator->PlantsIn(stack), c.allTaken) << c.held << "+" << c.carried;
        EXPECT_EQ(int(creator->plantList.size()), c.heldAfter);
        EXPECT_EQ(int(stack.size()), c.carried);   // the worker's list itself is untouched
        std::vector<int> shown;
        for (int i = 0; i < c.carried; ++i)
            if (stack[size_t(i)]->gameObject()->activeSelf()) shown.push_back(i);
        EXPECT_EQ(shown, c.stillShown) << c.held << "+" << c.carried;
        EXPECT_EQ(creator->isFilledWPatato(), c.heldAfter >= 8);
    }
}

TEST_F(ChipsCreators, ADroppedPotatoFliesIntoTheMachineAndIsGivenBackToThePool) {
    ChipsCreator* creator = Creator();
    Plant* given = Carried(1)[0];
    given->transform()->SetPosition({0, 1, 0});
    creator->RegisterPlants(given);
    EXPECT_FALSE(given->gameObject()->activeSelf());
    ASSERT_EQ(creator->plantList.size(), 1u);
    // The potato in flight is a different object from the one given, which is hidden at once, so
    // the carrier can reuse its own.
    Plant* flying = creator->plantList[0];
    EXPECT_TRUE(flying->gameObject()->activeSelf());
    world.Seconds(0.3f);
    EXPECT_FALSE(flying->gameObject()->activeSelf());
    EXPECT_EQ(creator->plantList.size(), 1u);   // still counted inside
}

TEST_F(ChipsCreators, ThePotatoTextShowsTheFillAndTheUpgradedCapacity) {
    ChipsCreator* creator = Creator();
    world.Frames(1);
    EXPECT_EQ(creator->patatoText->text, "0/8");
    DropPotatoes(creator, 1);
    EXPECT_EQ(creator->patatoText->text, "1/8");
    // Adds to what is there: 8 + 2 gives the 10 in the text and 1 + 0.5 the animation speed of
    // 1.5. `maxStackAmount` is not the number shown; here it is 7 while the text says 10.
    creator->UpgradeBucketMachine(0.5f, 2);
    EXPECT_EQ(creator->patatoText->text, "1/10");
    EXPECT_EQ(creator->maxStackAmount, 7);
    EXPECT_FLOAT_EQ(creator->anim->speed, 1.5f);
    EXPECT_TRUE(creator->upgradeParticle->isPlaying());
}

TEST_F(ChipsCreators, AFasterMachineFinishesItsBatchSooner) {
    struct Case {
        double speed;
        float seconds;
        int chips;
    };
    // At speed 1 nothing is ready after 1.1 s and one batch is after 2.1 s; at speed 2 the same
    // times halve, so 1.1 s gives one batch and 2.3 s both.
    const Case cases[] = {{1.0, 1.1f, 0}, {1.0, 2.1f, 5}, {2.0, 1.1f, 5}, {2.0, 2.3f, 10}};
    for (const Case& c : cases) {
        // Chips saved by the case before would otherwise be restored and counted here.
        engine::Prefs::DeleteAll();
        world.Restart();
        ChipsCreator* creator = Creator(c.speed);
        world.Frames(1);
        DropPotatoes(creator, 4);
        world.Seconds(c.seconds);
        EXPECT_EQ(creator->CurrentPatatoCounts(), c.chips) << "speed " << c.speed << " after " << c.seconds << " s";
    }
}

TEST_F(ChipsCreators, ACarrierWaitingInTheVolumeIsToldAgainAfterEachChange) {
    ChipsCreator* creator = Creator();
    // Put inside the volume and never moved again, so each further enter must come from the
    // creator resetting its volume.
    stations_test::CarrierProbe* carrier = world.Carrier(creator->transform()->position() + glm::vec3(0, 0, 1.2f));
    world.Frames(2);
    ASSERT_EQ(carrier->entered.size(), 1u);
    EXPECT_EQ(carrier->entered[0]->gameObject(), creator->gameObject());
    // A drop and then a new batch each add one enter, taking the total from 1 to 2 to 3; the
    // frames between let physics notice the volume again.
    DropPotatoes(creator, 1);
    world.Frames(2);
    EXPECT_EQ(carrier->entered.size(), 2u);
    creator->GetChips();
    world.Frames(2);
    EXPECT_EQ(carrier->entered.size(), 3u);
}

TEST_F(ChipsCreators, ACreatorIsListedWithTheLevelDataWhileActive) {
    ChipsCreator* creator = Creator();
    EXPECT_EQ(world.level->currentChipsCreators, std::vector<ChipsCreator*>{creator});
    // Being hidden is enough to leave the list; the creator doesn't have to be destroyed.
    creator->gameObject()->SetActive(false);
    EXPECT_TRUE(world.level->currentChipsCreators.empty());
}

}  // namespace
