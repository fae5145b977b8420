// A franchise's completion is saved with the pad that fills its bar, so quitting at once keeps it,
// and a save whose bar is full but whose completion is missing is repaired when it loads.
#include <gtest/gtest.h>

#include <climits>

#include "FranchiseWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Transform.h"

namespace {

using engine::Prefs;
using franchise_test::FranchiseWorld;

// Pays progress into the franchise "Bay" and checks the two traces of its completion: the "Bay"
// key in the store and the number of "FranchiseComplete" events logged. The fixture's tests pay
// through Process on a running level. The repair suite writes a saved bar first and builds the
// level afterwards, because the repair happens during that load.
int Completions() { return int(core_test::Logged("FranchiseComplete").size()); }

struct Completion : ::testing::Test {
    FranchiseWorld world;
    void SetUp() override {
        Prefs::SetInt("FirstTimeEnter", 1);
        world.Level(2, "Bay");
    }
    // Quits (the store is flushed, routines never finish) and starts the franchise again.
    void QuitAndReload() {
        // Level builds new objects and points world.level at them, so a level pointer kept from
        // before the quit must not be used afterwards.
        world.runtime->Quit();
        world.Level(2, "Bay");
    }
};

TEST_F(Completion, AQuitTheFrameAfterTheLastPadKeepsTheCompletion) {
    world.level->Process(60, world.level->transform());
    world.Seconds(3);
    world.level->Process(40, world.level->transform());
    // 60 and 40 fill the bar. A single frame is too short for the effect to finish, so the key has
    // to come from the payment itself.
    world.Frames(1);
    EXPECT_TRUE(Prefs::HasKey("Bay"));
    QuitAndReload();
    EXPECT_EQ(Prefs::GetInt("Bay", 0), 1);
    world.Seconds(3);
    EXPECT_EQ(Completions(), 1) << "reported once, not again by the reload";
}

TEST_F(Completion, TheBarsEffectAfterwardsReportsNothingMore) {
    world.level->Process(100, world.level->transform());
    world.Seconds(12);
    world.level->Process(10, world.level->transform());
    world.Seconds(12);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(Completion, ASavedLevelAtTheLargestWholeNumberStaysThereThroughAPadAndItsEffect) {
    // One more level on top of INT_MAX would overflow a signed int.
    Prefs::SetInt("BayLevel", INT_MAX);
    world.level->Process(10, world.level->transform());
    world.Seconds(3);
    EXPECT_EQ(Prefs::GetInt("BayLevel"), INT_MAX);
}

struct RepairCase {
    const char* name;
    float process;
    bool completedAfterLoad;
};

class CompletionRepair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(CompletionRepair, AFullBarWithoutItsKeyIsCompletedOnLoad) {
    const RepairCase& c = GetParam();
    FranchiseWorld world;
    Prefs::SetInt("FirstTimeEnter", 1);
    Prefs::SetFloat("ProcessBay", c.process);
    world.Level(2, "Bay");
    EXPECT_EQ(Prefs::HasKey("Bay"), c.completedAfterLoad);
    EXPECT_EQ(Completions(), c.completedAfterLoad ? 1 : 0);
}

// The mark is inclusive: 0.99 completes and 0.98 does not. Values outside 0 to 1 are loaded too:
// 1.4 counts as full, -2 as unfilled.
INSTANTIATE_TEST_SUITE_P(Completion, CompletionRepair,
                         ::testing::Values(RepairCase{"Full", 1.0f, true}, RepairCase{"AtTheCompletionMark", 0.99f, true},
                                           RepairCase{"BeyondTheEnd", 1.4f, true}, RepairCase{"AlmostFull", 0.98f, false},
                                           RepairCase{"Negative", -2.0f, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
