// Idle revenue: a franchise's timer earns its income per minute while another franchise is played,
// up to its capacity, and pays the bank into the money areas when its franchise is entered.
#include <climits>

#include <gtest/gtest.h>

#include "FranchiseWorld.h"
#include "franchise/BlutosTimer.h"
#include "franchise/ChickFillaTimer.h"
#include "franchise/KFCTimer.h"
#include "platform/prefs/Prefs.h"
#include "tutorial/TutorialMoneyObject.h"

namespace {

using engine::Prefs;
using franchise_test::FranchiseWorld;
using franchise_test::PaidBeforeMultipliers;
using franchise_test::TimerSettings;

// Follows a timer's bank from earning to payout. The timer sits in the persistent scene while
// another scene is active, and takes its figures from saved hires, money areas and rewards. Each
// full minute adds to the bank, which bank() reports and the tests preset through currentRevenue.
// Entering takes two steps in order, Level and then TellLoaded, because Level builds the scene
// directly and the timer has to be told. The payout follows a short wait later, so areas made
// after entering still get their share.
constexpr int neverHired = INT_MIN;   // no saved hire level

struct IncomeCase {
    const char* name;
    float multiplierIncome;
    int workers;
    int moneyAreas;
    int tenPlus;
    int perMinute;
    // Equals moneyCapacity times the hires, except that a franchise with no saved hire level still
    // holds one capacity.
    int capacity;       // moneyCapacity is 100
};

class IncomeAndCapacity : public ::testing::TestWithParam<IncomeCase> {};

TEST_P(IncomeAndCapacity, FollowWorkersAreasAndTenPlus) {
    const IncomeCase& c = GetParam();
    FranchiseWorld world;
    world.NewScene("Elsewhere", 2);
    auto* timer = world.Timer<ChickFillaTimer>({.multiplierIncome = c.multiplierIncome, .moneyCapacity = 100});
    // The key is left out for neverHired, since a saved 0 means something else: without the key
    // the timer holds 100, with a saved 0 it holds nothing.
    if (c.workers != neverHired) Prefs::SetInt("WorkersHarbor", c.workers);
    Prefs::SetInt("MoneyAreaCountHarbor", c.moneyAreas);
    if (c.tenPlus) Prefs::SetInt("TenPlusHarbor", c.tenPlus);
    EXPECT_EQ(timer->GetRevenuePerMinute(), c.perMinute);
    EXPECT_EQ(timer->MaxRevenue(), c.capacity);
    EXPECT_EQ(timer->WorkerCount(), std::max(0, c.workers));
}

// Income is hires times areas times multiplier, plus the reward, cut to a whole number: 2 x 3 x
// 1.5 is 9, and 12.7 becomes 12. Without hires the product is 0 and a reward of 20 stands alone. A
// saved -3 counts as no workers.
INSTANTIATE_TEST_SUITE_P(
    Timers, IncomeAndCapacity,
    ::testing::Values(IncomeCase{"NoHiresEarnNothingButHoldOneCapacity", 5, neverHired, 3, 0, 0, 100},
                      IncomeCase{"HiresTimesAreasTimesIncome", 1.5f, 2, 3, 0, 9, 200},
                      IncomeCase{"TenPlusAddsWithoutHires", 5, neverHired, 3, 20, 20, 100},
                      IncomeCase{"FractionsAreCutOff", 12.7f, 1, 1, 0, 12, 100},
                      IncomeCase{"ASavedNegativeHireCountIsNone", 5, -3, 2, 0, 0, 0},
                      IncomeCase{"HiredZeroHoldsNothing", 5, 0, 2, 0, 0, 0}),
    [](const auto& info) { return info.param.name; });

struct Accrual : ::testing::Test {
    FranchiseWorld world;
    ChickFillaTimer* timer = nullptr;

    // One worker and one area give 12 a minute after the cut. The capacity of 30 is not a multiple
    // of 12, so reaching it needs a partial last payment.
    void SetUp() override {
        world.NewScene("Elsewhere", 2);
        timer = world.Timer<ChickFillaTimer>({.multiplierIncome = 12.7f, .moneyCapacity = 30});
        Prefs::SetInt("WorkersHarbor", 1);
        Prefs::SetInt("MoneyAreaCountHarbor", 1);
        world.Frames(1);
    }
};

TEST_F(Accrual, EachMinuteElsewhereBanksTheWholePartOfTheIncome) {
    world.Seconds(59);
    EXPECT_EQ(timer->bank(), 0);
    world.Seconds(1.5f);
    EXPECT_EQ(timer->bank(), 12);
    // Two minutes give 24, not the 25 that 2 x 12.7 would reach: the fraction is dropped each
    // minute and not carried over.
    world.Seconds(60);
    EXPECT_EQ(timer->bank(), 24);
}

TEST_F(Accrual, TheBankStopsAtCapacity) {
    // Five payments of 12 would make 60; the third already passes 30 and is cut there.
    world.Seconds(60 * 5 + 1);
    EXPECT_EQ(timer->bank(), 30);
    EXPECT_EQ(timer->GetTotalRevenue(), 30);
}

TEST_F(Accrual, ANegativeIncomeLeavesTheBankAtZero) {
    timer->multiplierIncome = -40;
    world.Seconds(61);
    EXPECT_EQ(timer->bank(), 0);
}

TEST_F(Accrual, NothingIsEarnedWhileTheFranchiseItselfIsPlayed) {
    world.Seconds(30);
    // Harbor has the timer's own build index, so the clock stops at about 30. Had it kept running,
    // the 120 seconds would have banked at least two payments.
    world.Level(1, "Harbor");
    world.Seconds(120);
    EXPECT_EQ(timer->bank(), 0);
    EXPECT_NEAR(timer->timer, 30, 0.1f) << "the clock keeps its value while the franchise is played";
}

struct Entering : ::testing::Test {
    FranchiseWorld world;
    KFCTimer* timer = nullptr;

    void SetUp() override {
        world.NewScene("Elsewhere", 2);
        timer = world.Timer<KFCTimer>({.moneyCapacity = 1000});
        world.Frames(1);
    }
    // Money areas are created after this call, since Level replaces the scene, and before the wait
    // ends, since the payout goes to the areas it finds then.
    void Enter() {
        world.Level(1, "Harbor");
        world.TellLoaded(*timer);
    }
};

TEST_F(Entering, ABankOfOneWithOneAreaPaysOneToFourAndEndsAtZero) {
    timer->mapRevenueData->currentRevenue = 1;
    Enter();
    MoneyAreaManager* area = world.MoneyArea("Area1");
    world.Seconds(0.3f);
    EXPECT_GE(PaidBeforeMultipliers(*area), 1);
    // The last payment may exceed the rest of the bank by up to three, so a bank of 1 can pay 1 to
    // 4. The bank still ends at 0 and not below.
    EXPECT_LE(PaidBeforeMultipliers(*area), 4);
    EXPECT_EQ(timer->bank(), 0);
}

TEST_F(Entering, ThePayoutWaitsAFifthOfASecond) {
    timer->mapRevenueData->currentRevenue = 40;
    Enter();
    MoneyAreaManager* area = world.MoneyArea("Area1");
    world.Seconds(0.1f);
    EXPECT_EQ(area->currentMoneyCount, 0);
    EXPECT_EQ(timer->bank(), 40);
    // Together with the 0.1 above this makes 0.25 seconds, just past the wait of 0.2.
    world.Seconds(0.15f);
    EXPECT_GT(area->currentMoneyCount, 0);
}

TEST_F(Entering, TheBankIsSharedOverActiveAreasOnly) {
    timer->mapRevenueData->currentRevenue = 60;
    Enter();
    MoneyAreaManager* first = world.MoneyArea("Area1");
    // The inactive area is created between the two active ones, so it has to be skipped without
    // ending the search.
    MoneyAreaManager* hidden = world.MoneyArea("Area2", false);
    MoneyAreaManager* second = world.MoneyArea("Area3");
    world.Seconds(0.3f);
    int paid = PaidBeforeMultipliers(*first) + PaidBeforeMultipliers(*second);
    EXPECT_GE(paid, 60);
    EXPECT_LE(paid, 63) << "the last payment may overshoot by at most three";
    EXPECT_GT(PaidBeforeMultipliers(*first), 0);
    EXPECT_GT(PaidBeforeMultipliers(*second), 0);
    EXPECT_EQ(hidden->currentMoneyCount, 0);
    EXPECT_EQ(timer->bank(), 0);
}

TEST_F(Entering, TwoXPaysTwiceTheBankOnce) {
    timer->mapRevenueData->currentRevenue = 50;
    // The doubling raises the payout to 100, or 103 with the overshoot. The flag is cleared
    // afterwards, so a later entry pays the plain bank.
    timer->isDouble = true;
    Enter();
    MoneyAreaManager* area = world.MoneyArea("Area1");
    world.Seconds(0.3f);
    EXPECT_GE(PaidBeforeMultipliers(*area), 100);
    EXPECT_LE(PaidBeforeMultipliers(*area), 103);
    EXPECT_FALSE(timer->isDouble);
}

TEST_F(Entering, WithNoActiveAreaTheBankIsDropped) {
    timer->mapRevenueData->currentRevenue = 70;
    Enter();
    world.Seconds(0.3f);
    EXPECT_EQ(timer->bank(), 0);
}

TEST_F(Entering, AnEmptyBankStillRecordsTheFranchiseAndReportsTheStart) {
    // A different index is saved first, so reading 1 proves the write. No time passes after Enter:
    // the record and the report come with the load notice, not with the delayed payout.
    Prefs::SetInt("LastSceneIndex", 3);
    Enter();
    EXPECT_EQ(Prefs::GetInt("LastSceneIndex", -1), 1);
    auto starts = core_test::Logged("FranchiseStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(core_test::IntProperty(starts[0], "fr_id"), timer->gameObject()->GetInstanceID());
    EXPECT_EQ(core_test::StringProperty(starts[0], "fr_number"), "1");
    EXPECT_EQ(core_test::StringProperty(starts[0], "fr_name"), "Harbor");
}

TEST_F(Entering, AnotherFranchisesLoadIsNotAnEntry) {
    timer->mapRevenueData->currentRevenue = 20;
    Prefs::SetInt("LastSceneIndex", 3);
    world.Level(3, "Bay");
    world.TellLoaded(*timer);
    world.Seconds(0.3f);
    EXPECT_EQ(Prefs::GetInt("LastSceneIndex", -1), 3);
    EXPECT_TRUE(core_test::Logged("FranchiseStart").empty());
    EXPECT_EQ(timer->bank(), 20);
}

TEST(TimerCopies, ASecondKFCTimerGoesAwayAndTheFirstKeepsBankAndClock) {
    FranchiseWorld world;
    world.NewScene("Elsewhere", 2);
    KFCTimer* first = world.Timer<KFCTimer>();
    world.Frames(1);
    first->mapRevenueData->currentRevenue = 42;
    first->timer = 17;
    engine::SceneObject* copyObject = world.Object("TimerCopy");
    KFCTimer* copy = copyObject->AddComponent<KFCTimer>();
    // The copy claims the same franchise, so the lookup by build index at the end could return the
    // wrong one if the copy survived.
    copy->sceneBuildIndex = 1;
    world.Frames(1);
    EXPECT_EQ(KFCTimer::Instance, first);
    EXPECT_TRUE(world.runtime->AllOfType<KFCTimer>().size() == 1);
    EXPECT_EQ(first->bank(), 42);
    // One frame adds a sixtieth of a second to 17, so the clock ran on without being reset or
    // advanced twice.
    EXPECT_NEAR(first->timer, 17 + 1.0f / 60, 1e-3f);
    EXPECT_EQ(TimerBaseClass::ForFranchise(1), first);
}

struct FirstVisit : ::testing::Test {
    FranchiseWorld world;
    BlutosTimer* timer = nullptr;

    void SetUp() override {
        world.NewScene("Elsewhere", 1);
        timer = world.Timer<BlutosTimer>({.sceneName = "Bay", .buildIndex = 2});
        timer->moneyAreaManager = {"stations.MoneyArea", {{"prefKey", "FirstVisitPile"}, {"isTutorialMoney", true}}};
        world.Frames(1);
    }
    // Half a second covers the wait before the pile appears. Each call replaces the scene, so a
    // pile pointer from an earlier entry must not be used after it.
    engine::SceneObject* Enter() {
        world.Level(2, "Bay");
        world.TellLoaded(*timer);
        world.Seconds(0.5f);
        return timer->LastPile();
    }
};

TEST_F(FirstVisit, EachEntryPlacesOnePileUntilThePlayerWalksOntoOne) {
    engine::SceneObject* pile = Enter();
    ASSERT_NE(pile, nullptr);
    auto* area = pile->GetComponent<MoneyAreaManager>();
    EXPECT_EQ(PaidBeforeMultipliers(*area), BlutosTimer::firstVisitMoney);
    EXPECT_EQ(pile->GetComponent<TutorialMoneyObject>()->playerPrefKey, "SecondFrienchiesFirstMoneys");

    // Left uncollected: the next entry's pile replaces it instead of adding to it.
    pile = Enter();
    ASSERT_NE(pile, nullptr);
    // The extra time would let a second helping arrive, if the new pile were added to the old one.
    world.Seconds(0.2f);
    EXPECT_EQ(PaidBeforeMultipliers(*pile->GetComponent<MoneyAreaManager>()), BlutosTimer::firstVisitMoney);

    // This is the pile's own playerPrefKey, so setting it stands for the player having walked onto
    // the pile.
    Prefs::SetInt("SecondFrienchiesFirstMoneys", 1);
    EXPECT_EQ(Enter(), nullptr);
}

TEST_F(FirstVisit, TheFirstVisitPileIsNotPaidIntoTheLevelsAreas) {
    // With nothing in the bank, an entry in the level's list could only come from the first-visit
    // pile.
    timer->mapRevenueData->currentRevenue = 0;
    world.Level(2, "Bay");
    world.TellLoaded(*timer);
    world.Seconds(0.5f);
    EXPECT_TRUE(world.level->moneyAreaManagers.empty());
}

}  // namespace
