// Sauce stands and their shelves: the work cycle's capacity test, the max indicator, drops of chips,
// takes of bottles, first start against a stand that started before, the saved counts and their
// bounds, upgrades, the scrolling belt and the registries; the automat's slot visuals.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "StationsWorld.h"
#include "platform/animation/Animator.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Time.h"
#include "stations/AutomatManager.h"
#include "stations/Bottle.h"
#include "stations/BottleManager.h"
#include "stations/Chips.h"
#include "stations/StandManager.h"
#include "stations/SurfaceMaterial.h"

namespace {

using stations_test::StationsWorld;

struct SauceStands : ::testing::Test {
    StationsWorld world;

    // The key is also the prefix of the saved counts, which lie under "StandChips" and
    // "StandBottles". No frame has run when this returns, so a test can still change the stand
    // before it starts; passing active = false holds the start back until the object is shown. The
    // result is null if the prefab could not be made.
    StandManager* Stand(int slots = 18, bool active = true) {
        engine::SceneObject* object = engine::Instantiate({"stations.SauceStand", {{"prefKey", "Stand"}, {"slotCount", slots}}},
                                                          glm::vec3(0), glm::quat(1, 0, 0, 0), nullptr, active);
        return object ? object->GetComponent<StandManager>() : nullptr;
    }

    // A carrier's chips: its own objects, shown while carried.
    std::vector<Chips*> Carried(int count) {
        std::vector<Chips*> stack;
        for (int i = 0; i < count; ++i) stack.push_back(world.Object("Carried")->AddComponent<Chips>());
        return stack;
    }

    // Goes through the shelf and not the stand, so the stand's index, its indicator and the saved
    // count have to follow from what the shelf reports. The shelf must hold at least one bottle.
    static void TakeTopBottle(StandManager* stand) { stand->bottleManager->MinusBottle(stand->bottleManager->bottles.back()); }
};

TEST_F(SauceStands, ACycleStartedOneShortOfCapacityStillFillsThreeBottles) {
    StandManager* stand = Stand();
    world.Frames(1);
    // Fills the shelf directly, without cooking, to 7 of the starting capacity of 8.
    for (int i = 0; i < 7; ++i) stand->GetBottleIn();
    EXPECT_FALSE(stand->maxTextBottles->activeSelf());
    stand->ChipsIn(Carried(1)[0]);
    stand->ChipsIn(Carried(1)[0]);
    world.Seconds(2.2f);
    // Capacity is tested when a cycle starts, not for each bottle: 7 is below 8, so the cycle runs
    // and its three bottles bring the shelf to 10, two above capacity. The shelf therefore needs
    // at least two slots more than the capacity.
    EXPECT_EQ(stand->BottleCount(), 10);
    EXPECT_EQ(stand->bottleStackIndex, 10);
    EXPECT_TRUE(stand->maxTextBottles->activeSelf());
    // A cycle uses up one chip; the other has to wait because 10 is no longer below 8.
    EXPECT_EQ(stand->chips.size(), 1u);

    world.Seconds(3);   // full: the second chip waits
    EXPECT_EQ(stand->BottleCount(), 10);
    EXPECT_EQ(stand->chips.size(), 1u);

    TakeTopBottle(stand);
    EXPECT_FALSE(stand->maxTextBottles->activeSelf());   // hidden although 9 remain
    EXPECT_EQ(stand->bottleStackIndex, 9);
    // The count is saved with the take itself; no frame has to pass first.
    EXPECT_EQ(engine::Prefs::GetInt("StandBottles"), 9);
}

TEST_F(SauceStands, TheIndicatorShowsFromTheBottleThatReachesCapacity) {
    StandManager* stand = Stand();
    world.Frames(1);
    for (int bottle = 1; bottle <= 9; ++bottle) {
        stand->GetBottleIn();
        // Bottle 9 goes in above the limit and the indicator stays on, so the test is "at least
        // capacity" and not "exactly capacity".
        EXPECT_EQ(stand->maxTextBottles->activeSelf(), bottle >= 8) << bottle;
    }
    // Capacity becomes 8 + 2 = 10 with the speed unchanged. The take leaves 8 bottles, the next
    // one makes 9, which is still below the limit, and the one after that makes 10 and shows the
    // indicator again.
    stand->UpgradeBucketMachine(0, 2);
    TakeTopBottle(stand);
    stand->GetBottleIn();
    EXPECT_FALSE(stand->maxTextBottles->activeSelf());   // 9 of 10
    stand->GetBottleIn();
    EXPECT_TRUE(stand->maxTextBottles->activeSelf());
}

TEST_F(SauceStands, DroppedChipsStackAboveTheirBaseAndTheCarriersChipGoes) {
    StandManager* stand = Stand();
    world.Frames(1);
    std::vector<Chips*> given = Carried(3);
    for (Chips* chip : given) stand->ChipsIn(chip);
    world.Frames(1);
    // The stand displays chips of its own and hides the ones handed over, so a carrier's objects
    // do not become part of the stack.
    EXPECT_EQ(stations_test::ShownCount(given), 0);
    // Leaves time for the chips to reach their places; their positions are not final in the frame
    // of the drop.
    world.Seconds(0.2f);
    glm::vec3 base = stand->chipsStackPos->position();
    ASSERT_EQ(stand->chips.size(), 3u);
    // Each chip lies 0.6 above the one before: heights 0, 0.6 and 1.2 over the base.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(glm::distance(stand->chips[i]->transform()->position(), base + glm::vec3(0, 0.6f * float(i), 0)), 0, 1e-3) << i;
    EXPECT_EQ(engine::Prefs::GetInt("StandChips"), 3);
}

TEST_F(SauceStands, AWorkersDropSkipsChipsItNoLongerShows) {
    StandManager* stand = Stand();
    std::vector<Chips*> carried = Carried(4);
    carried[1]->gameObject()->SetActive(false);
    carried[3]->gameObject()->SetActive(false);
    // Chips 1 and 3 are hidden and count as already gone, so the drop adds just chips 0 and 2. It
    // is made before the stand's first frame, so it may not depend on the start having run.
    stand->ChipsIn(carried);
    EXPECT_EQ(stand->chips.size(), 2u);
    EXPECT_TRUE(stand->isReadyToCook());
}

TEST_F(SauceStands, TakingTheLastBottleLeavesAnEmptyShelfSavedAsEmpty) {
    StandManager* stand = Stand();
    world.Frames(1);
    stand->GetBottleIn();
    stand->GetBottleIn();
    TakeTopBottle(stand);
    TakeTopBottle(stand);
    EXPECT_EQ(stand->bottleStackIndex, 0);
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(engine::Prefs::GetInt("StandBottles", -1), 0);
    stand->bottleManager->MinusBottle(nullptr);   // not on the shelf: nothing happens
    EXPECT_EQ(stand->bottleStackIndex, 0);
}

TEST_F(SauceStands, ANewStandArrangesItsSlotsHalfASecondLaterAndRestoresNothing) {
    // Counts are saved but the "Stand" key is not, which marks the stand as new: it has to ignore
    // both counts.
    engine::Prefs::SetInt("StandChips", 3);
    engine::Prefs::SetInt("StandBottles", 4);
    StandManager* stand = Stand();
    float slot4 = stand->emptyBottleStacks[4]->localPosition().y;
    engine::Time::SetScale(0);   // the delay runs on real time
    world.Seconds(0.4f);
    EXPECT_FLOAT_EQ(stand->emptyBottleStacks[4]->localPosition().y, slot4);
    world.Seconds(0.2f);
    engine::Time::SetScale(1);
    // 0.4 + 0.2 = 0.6 s of real time is past the half second, and slot 4 rises by 0.5 * 4 = 2.0.
    EXPECT_FLOAT_EQ(stand->emptyBottleStacks[4]->localPosition().y, slot4 + 2.0f);
    EXPECT_EQ(stand->BottleCount(), 0);
    EXPECT_TRUE(stand->chips.empty());
    // The first start leaves the key behind, so that the next one takes the restoring path tested
    // below.
    EXPECT_TRUE(engine::Prefs::HasKey("Stand"));
}

TEST_F(SauceStands, AStandThatStartedBeforeArrangesAtOnceAndRestoresChipsAndBottles) {
    // This key alone separates the two paths: with it, one frame is enough for arranging and
    // restoring.
    engine::Prefs::SetInt("Stand", 1);
    engine::Prefs::SetInt("StandChips", 2);
    engine::Prefs::SetInt("StandBottles", 4);
    StandManager* stand = Stand();
    std::vector<float> before;
    for (engine::Transform* slot : stand->emptyBottleStacks) before.push_back(slot->localPosition().y);
    world.Frames(1);
    // i - i % 2 rounds down to an even number, so the slots rise in pairs: 0 and 1 stay, 2 and 3
    // rise by 1.0, 4 and 5 by 2.0.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_FLOAT_EQ(stand->emptyBottleStacks[i]->localPosition().y, before[i] + 0.5f * float(i - i % 2)) << i;
    EXPECT_EQ(stand->chips.size(), 2u);
    ASSERT_EQ(stand->BottleCount(), 4);
    // The slots have to be arranged before the bottles are put back, or the bottles would stand at
    // the old heights. Bottle i belongs in slot i.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(glm::distance(stand->bottleManager->bottles[size_t(i)]->transform()->position(),
                                  stand->emptyBottleStacks[size_t(i)]->position()), 0, 1e-4);
}

TEST_F(SauceStands, SavedCountsRestoreWholeChipsAndNoMoreBottlesThanTheSlots) {
    struct Case {
        int chips, bottles;
        int chipsBack;
        int bottlesBack;
    };
    // Negative counts read as none. Chips come back whole up to INT_MAX, while bottles stop at the
    // 18 slots: 1000 gives 18. That is more than the working capacity of 8, so the slots are the
    // limit on restoring, not the capacity.
    const Case cases[] = {{-5, -3, 0, 0}, {1, 4, 1, 4}, {100000000, 1000, 100000000, 18}, {0, 18, 0, 18},
                          {StandManager::maxWaitingChips + 1, 2, StandManager::maxWaitingChips + 1, 2}, {INT_MAX, 0, INT_MAX, 0}};
    for (const Case& c : cases) {
        world.Restart();
        engine::Prefs::SetInt("Stand", 1);
        engine::Prefs::SetInt("StandChips", c.chips);
        engine::Prefs::SetInt("StandBottles", c.bottles);
        StandManager* stand = Stand(18);
        stand->machineAnimator->speed = 0;   // nothing cooks while we look
        world.Frames(1);
        EXPECT_EQ(stand->WaitingChipsCount(), c.chipsBack) << c.chips;
        // Chip objects stop at maxWaitingChips and the rest exists as a number; otherwise a saved
        // 100000000 would mean that many objects.
        EXPECT_EQ(stand->chips.size(), size_t(std::min(c.chipsBack, StandManager::maxWaitingChips))) << c.chips;
        // A restored count must not change what is saved. For a negative one, just the count the
        // stand works with is checked.
        if (c.chips >= 0) {
            EXPECT_EQ(engine::Prefs::GetInt("StandChips"), c.chipsBack) << c.chips;
        }
        EXPECT_EQ(stand->BottleCount(), c.bottlesBack) << c.bottles;
        EXPECT_EQ(stand->bottleStackIndex, c.bottlesBack);
    }
}

TEST_F(SauceStands, BottlesGoOnlyIntoSlotsTheShelfHas) {
    StandManager* stand = Stand(2);
    world.Frames(1);
    for (int i = 0; i < 4; ++i) stand->GetBottleIn();
    EXPECT_EQ(stand->BottleCount(), 2);
    // The index stops with the bottles, so it does not run past the last slot however often a
    // bottle is offered.
    EXPECT_EQ(stand->bottleStackIndex, 2);
}

// Drops beyond what the stand shows are kept as a count, consumed first, and saved exactly; at the
// largest savable count a drop is refused and the chip stays with the carrier.
TEST_F(SauceStands, DropsBeyondTheShownChipsAreCountedAndKept) {
    engine::Prefs::SetInt("Stand", 1);
    // Starts the stand with exactly as many chips as it can show, so each further drop goes into
    // the count alone.
    engine::Prefs::SetInt("StandChips", StandManager::maxWaitingChips);
    StandManager* stand = Stand();
    stand->machineAnimator->speed = 0;
    world.Frames(1);
    std::vector<Chips*> extra = Carried(3);
    stand->ChipsIn(extra);
    for (Chips* chip : extra) EXPECT_FALSE(chip->gameObject()->activeSelf());
    EXPECT_EQ(stand->WaitingChipsCount(), StandManager::maxWaitingChips + 3);
    EXPECT_EQ(stand->chips.size(), size_t(StandManager::maxWaitingChips));
    EXPECT_EQ(engine::Prefs::GetInt("StandChips"), StandManager::maxWaitingChips + 3);
    // The topmost visible chip, watched to see when removals begin to reach the visible stack.
    Chips* top = stand->chips.back();
    // These three removals use up the three counted chips, and the visible stack stays as it was.
    // The fourth, below, is the first to hide an object.
    for (int i = 0; i < 3; ++i) stand->RemoveLastElement();
    EXPECT_TRUE(top->gameObject()->activeSelf());
    EXPECT_EQ(stand->WaitingChipsCount(), StandManager::maxWaitingChips);
    stand->RemoveLastElement();
    EXPECT_FALSE(top->gameObject()->activeSelf());
    EXPECT_EQ(stand->chips.size(), size_t(StandManager::maxWaitingChips - 1));

    world.Restart();
    engine::Prefs::SetInt("Stand", 1);
    // One more chip would overflow the int that holds the count, so the stand has to refuse before
    // it adds anything or hides the carrier's chip.
    engine::Prefs::SetInt("StandChips", INT_MAX);
    stand = Stand();
    stand->machineAnimator->speed = 0;
    world.Frames(1);
    Chips* refused = Carried(1)[0];
    EXPECT_FALSE(stand->HasRoomForChips());
    stand->ChipsIn(refused);
    EXPECT_TRUE(refused->gameObject()->activeSelf());
    EXPECT_EQ(stand->WaitingChipsCount(), INT_MAX);
}

TEST_F(SauceStands, UpgradesRaiseSpeedAndCapacityAlsoWhenAppliedBeforeTheStandStarts) {
    StandManager* early = Stand(18, false);
    // The stand is still inactive, so its start comes after the upgrade and must not put the base
    // values back.
    early->UpgradeBucketMachine(0.3f, 2);
    early->gameObject()->SetActive(true);
    world.Frames(1);
    EXPECT_EQ(early->maxBucketCapacity, 10);
    EXPECT_FLOAT_EQ(early->machineAnimator->speed, 1.3f);

    early->UpgradeBucketMachine(0.3f, 2);
    // Upgrades add up: capacity goes 8, 10, 12 and speed 1, 1.3, 1.6. Multiplying would give 1.69.
    EXPECT_EQ(early->maxBucketCapacity, 12);
    EXPECT_FLOAT_EQ(early->machineAnimator->speed, 1.6f);
}

TEST_F(SauceStands, TheBeltKeepsScrollingPassAfterPass) {
    StandManager* stand = Stand();
    world.Frames(1);
    ASSERT_NE(stand->tileMaterial, nullptr);
    world.Seconds(1.5f);
    EXPECT_NEAR(stand->tileMaterial->mainTextureOffset.x, -0.5f, 0.05f);
    // The belt moves by -0.5 in 1.5 s, so 3 s more is a full pass and brings it back to the same
    // offset. A belt held at the end would read -1, and one without a reset -1.5.
    world.Seconds(3);
    EXPECT_NEAR(stand->tileMaterial->mainTextureOffset.x, -0.5f, 0.05f);   // the second pass, not stuck at the end
}

TEST_F(SauceStands, StandAndShelfAreListedWhileActiveAndStopListeningWhenHidden) {
    StandManager* stand = Stand();
    world.Frames(1);
    EXPECT_EQ(world.level->currentStandManagers, std::vector<StandManager*>{stand});
    EXPECT_EQ(world.level->currentBottleManagers, std::vector<BottleManager*>{stand->bottleManager});
    stand->GetBottleIn();
    stand->gameObject()->SetActive(false);
    EXPECT_TRUE(world.level->currentStandManagers.empty());
    EXPECT_TRUE(world.level->currentBottleManagers.empty());
    // The hidden shelf still gives up its bottle, but the stand is no longer listening, so its
    // index keeps the old value of 1.
    TakeTopBottle(stand);
    EXPECT_EQ(stand->bottleStackIndex, 1);
}

TEST_F(SauceStands, AnAutomatShowsItsSlotVisualsOneByOne) {
    AutomatManager* automat = world.Make<AutomatManager>("stations.Automat", {{"slotCount", 3}});
    world.Frames(1);
    auto shown = [automat] {
        int count = 0;
        // The automat has no bottle objects to count here: the slots themselves are switched on,
        // one for each bottle.
        for (engine::Transform* slot : automat->emptyBottleStacks) count += slot->gameObject()->activeSelf() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(shown(), 0);
    // Five bottles are offered to three slots; the last two change neither the visuals nor the
    // index.
    for (int i = 0; i < 5; ++i) automat->GetBottleIn();
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(automat->bottleStackIndex, 3);
}

}  // namespace
