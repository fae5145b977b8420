// Levelled upgraders and worker pads: prices from the table, one station step per level, the saved
// level re-applied at every start, hidden at the top; the worker hired again at every start.
#include <functional>

#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "customers/CustomerManager.h"
#include "customers/DriveTruManager.h"
#include "customers/PackageServicePrepareStand.h"
#include "economy/BucketMachineUpgrader.h"
#include "economy/CustomerStandUpgrader.h"
#include "economy/CustomerStandWorkerUnlocker.h"
#include "economy/DriveTruUpgrader.h"
#include "economy/PatatoCreatorUpgrader.h"
#include "economy/PrepareStandUpgrader.h"
#include "economy/PrepareStandWorkerUnlock.h"
#include "platform/data/Prefab.h"
#include "platform/ui/Text.h"
#include "stations/ChipsCreator.h"
#include "stations/StandManager.h"

namespace {

using economy_test::EconomyWorld;
using economy_test::json;
using engine::Prefs;

// Bare stations: what the upgraders talk to, without the rest of a station's set-up.
template <class T> void RegisterBare(const char* name) {
    // The builder only adds the component and ignores the parameters, so a station has the default
    // values of its class and any difference comes from the pad under test.
    engine::PrefabRegistry::Instance().Register(
        {name, {}, [](engine::SceneObject& object, const engine::PrefabParams&, engine::BuildContext&) { object.AddComponent<T>(); }});
}

// The prefab registry is one instance shared by the whole test program, so the flag keeps later
// tests from registering the same names again.
void RegisterStationsOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBare<StandManager>("test.StandManager");
    RegisterBare<ChipsCreator>("test.ChipsCreator");
    RegisterBare<CustomerManager>("test.CustomerManager");
    RegisterBare<DriveTruManager>("test.DriveTruManager");
    RegisterBare<PackageServicePrepareStand>("test.PackageServicePrepareStand");
}

// The id is fixed because the pads refer to their station as "@station".
json Station(const char* prefab) { return {{"id", "station"}, {"prefab", prefab}}; }

// The parameters are taken by value, so adding the station reference leaves the caller's object
// unchanged.
json Pad(const char* prefab, json params) {
    params["standManager"] = "@station";
    return {{"id", "pad"}, {"prefab", prefab}, {"params", params}};
}

// Three prices mean three levels. Each level adds 2 to the stand's capacity, so the top is worth
// 6.
json SauceUpgrader() {
    return Pad("BucketMachineUpgrader", {{"costs", {100, 250, 600}}, {"speedUpgradeAmount", 0.5}, {"stackAmountUpgradeAmount", 2}});
}

// Reads the default capacity from a world that has a station but no pad. The tests then expect
// base plus a number of steps and stay right if the default changes. It also registers the
// stations, so a test that calls it first need not do so.
int StandCapacityWithoutUpgrades() {
    RegisterStationsOnce();
    EconomyWorld world;
    world.Start({Station("test.StandManager")});
    return world.Get<StandManager>("station")->maxBucketCapacity;
}

// Pays one step in two parts, to show that part payments add up. The second part is the remainder,
// so an odd price is met exactly: 5 is paid as 2 and 3.
void PayStep(PayableBaseClass& pad) {
    // The price is read before paying, because completing a step moves unlockCost on to the next
    // price.
    const int price = int(pad.unlockCost);
    pad.GetAction(price / 2);
    pad.GetAction(price - price / 2);
}

// Paying 50 and 50 completes level 1. The pad must then ask 250, save the level, and raise the
// capacity by 2, while staying visible for the steps still to come.
TEST(Upgrader, FreshGameAsksTheFirstPriceAndEachStepAddsOneStationStep) {
    const int base = StandCapacityWithoutUpgrades();
    EconomyWorld world;
    world.Start({Station("test.StandManager"), SauceUpgrader()});
    auto* pad = world.Get<BucketMachineUpgrader>("pad");
    auto* stand = world.Get<StandManager>("station");
    EXPECT_EQ(pad->tmpro->text, "$100");
    EXPECT_EQ(stand->maxBucketCapacity, base) << "level 0 re-applies nothing";
    PayStep(*pad);
    EXPECT_EQ(pad->tmpro->text, "$250");
    EXPECT_FLOAT_EQ(pad->unlockCost, 250);
    EXPECT_EQ(Prefs::GetInt("BucketMachineUpgrade"), 1);
    EXPECT_EQ(stand->maxBucketCapacity, base + 2);
    EXPECT_TRUE(world.Object("pad")->activeSelf());
    EXPECT_FALSE(Prefs::HasKey("Upgrader1")) << "an upgrader keeps no completion record";
}

// Two things must survive a restart: the finished level, which is applied to the new station
// again, and the money already paid towards the next one.
TEST(Upgrader, RestartReappliesTheSavedLevelAndAsksForTheRestOfTheStep) {
    const int base = StandCapacityWithoutUpgrades();
    EconomyWorld world;
    world.Start({Station("test.StandManager"), SauceUpgrader()});
    PayStep(*world.Get<BucketMachineUpgrader>("pad"));

    world.Restart();
    // Pad and station are looked up again after the restart instead of being reached through
    // pointers taken before it.
    auto* pad = world.Get<BucketMachineUpgrader>("pad");
    EXPECT_EQ(pad->level, 1);
    EXPECT_EQ(pad->tmpro->text, "$250");
    EXPECT_EQ(world.Get<StandManager>("station")->maxBucketCapacity, base + 2);

    // Ten payments of 5 make 50, so 200 of the 250 is left. Save writes this unfinished step
    // before the restart reads it back.
    for (int i = 0; i < 10; ++i) pad->GetAction(5);
    pad->Save();
    world.Restart();
    EXPECT_EQ(world.Get<BucketMachineUpgrader>("pad")->tmpro->text, "$200");
}

TEST(Upgrader, HidesAfterTheThirdStepAndStaysHiddenWhileTheStationKeepsAllThree) {
    const int base = StandCapacityWithoutUpgrades();
    EconomyWorld world;
    world.Start({Station("test.StandManager"), SauceUpgrader()});
    auto* pad = world.Get<BucketMachineUpgrader>("pad");
    // The pad must be visible before each of the three payments and hidden only after the last,
    // when no price is left.
    for (int step = 0; step < 3; ++step) {
        EXPECT_TRUE(world.Object("pad")->activeSelf()) << "before step " << step;
        PayStep(*pad);
    }
    EXPECT_FALSE(world.Object("pad")->activeSelf());
    EXPECT_TRUE(pad->UpgradeMaxed());
    EXPECT_EQ(world.Get<StandManager>("station")->maxBucketCapacity, base + 6);

    // A hidden pad still has work to do at the start: the station begins at its default again and
    // needs all three steps, 3 times 2, put back.
    world.Restart();
    EXPECT_FALSE(world.Object("pad")->activeSelf());
    EXPECT_EQ(world.Get<StandManager>("station")->maxBucketCapacity, base + 6);
}

// With three prices a saved 40 is cut to 3, so the station gains 6 and not 80, and the pad hides
// as it does at the top.
TEST(Upgrader, SavedLevelBeyondTheTopCountsAsTheTop) {
    const int base = StandCapacityWithoutUpgrades();
    EconomyWorld world;
    Prefs::SetInt("BucketMachineUpgrade", 40);
    world.Start({Station("test.StandManager"), SauceUpgrader()});
    EXPECT_FALSE(world.Object("pad")->activeSelf());
    EXPECT_EQ(world.Get<StandManager>("station")->maxBucketCapacity, base + 6);
}

TEST(Upgrader, PrepareStandReappliesOneStepOfTheWholeLevelAfterATenthOfASecond) {
    RegisterStationsOnce();
    EconomyWorld world;
    Prefs::SetInt("PrepareLevel", 2);
    world.Start({Station("test.PackageServicePrepareStand"), Pad("PrepareStandUpgrader", {{"costs", {100, 200, 300}}, {"PlayerprefKey", "PrepareLevel"}})});
    auto* stand = world.Get<PackageServicePrepareStand>("station");
    // Read straight after Start, before the delay has run out, so this is the value without the
    // upgrade.
    const float before = stand->prepareTime;
    // Slightly longer than the tenth of a second after which this pad applies its level.
    world.Seconds(0.15f);
    // The saved level of 2 changes the time by 1.0 in total, with the step size left at the pad's
    // default.
    EXPECT_FLOAT_EQ(stand->prepareTime, before - 1.0f);
    EXPECT_EQ(world.Get<PrepareStandUpgrader>("pad")->tmpro->text, "$300");
}

// The other upgraders follow the same pattern with their own station operation.
struct ReapplyCase {
    const char* name;
    const char* station;
    const char* pad;
    json params;
    int savedLevel;
    // Reads the station field that the upgrader changes, as a float, so that times and stack sizes
    // go through one test.
    std::function<float(EconomyWorld&)> read;
    float change;   // expected difference from a station no upgrader touched
};

class UpgraderReapply : public testing::TestWithParam<ReapplyCase> {};

TEST_P(UpgraderReapply, StartAppliesTheLevelTimesTheStep) {
    const ReapplyCase& c = GetParam();
    RegisterStationsOnce();
    // A second world with the station alone supplies the starting value, so the cases hold only
    // the change and not the station's defaults.
    EconomyWorld control;
    control.Start({Station(c.station)});
    const float base = c.read(control);

    EconomyWorld world;
    // Copied because the case is shared and const. The key and prices added here are the same for
    // all cases, which lets the saved level be written under one name.
    json params = c.params;
    params["PlayerprefKey"] = "Level";
    params["costs"] = {100, 200, 300};
    Prefs::SetInt("Level", c.savedLevel);
    world.Start({Station(c.station), Pad(c.pad, params)});
    // The change is a difference of two floats, so it may miss the decimal value by a rounding
    // error.
    EXPECT_NEAR(c.read(world) - base, c.change, 1e-5f);
    // There are three prices, so a saved level of 3 is the top and hides the pad, while 1 and 2
    // leave it showing.
    EXPECT_EQ(world.Object("pad")->activeSelf(), c.savedLevel < 3);
}

// Times go down and sizes go up with the level: 2 times 0.25 gives -0.5, 3 times 0.2 gives -0.6,
// and 1 times 3 gives +3. The last case reads the stack size, not the speed.
INSTANTIATE_TEST_SUITE_P(
    Upgraders, UpgraderReapply,
    testing::Values(
        ReapplyCase{"Counter", "test.CustomerManager", "CustomerStandUpgrader", {{"speedUpgradeAmount", 0.25}}, 2,
                    [](EconomyWorld& w) { return w.Get<CustomerManager>("station")->workSpeed; }, -0.5f},
        ReapplyCase{"DriveThru", "test.DriveTruManager", "DriveTruUpgrader", {{"speedUpgradeAmount", 0.2}}, 3,
                    [](EconomyWorld& w) { return w.Get<DriveTruManager>("station")->packageInTimer; }, -0.6f},
        ReapplyCase{"ChipsCreator", "test.ChipsCreator", "PatatoCreatorUpgrader", {{"speedUpgradeAmount", 0.1}, {"stackAmountUpgradeAmount", 3}}, 1,
                    [](EconomyWorld& w) { return float(w.Get<ChipsCreator>("station")->maxStackAmount); }, 3.0f}),
    [](const testing::TestParamInfo<ReapplyCase>& info) { return std::string(info.param.name); });

// Worker pads.

TEST(WorkerPad, HiresOnceAndHiresAgainAtEveryStartWithoutPaying) {
    RegisterStationsOnce();
    EconomyWorld world;
    json pad = {{"id", "pad"},
                {"prefab", "CustomerStandWorkerUnlocker"},
                {"params", {{"changableCost", 300}, {"customerManager", "@station"}, {"customerUpgrader", "@upgrader"}}}};
    // The object called "upgrader" has only an id. The pad merely switches it on and off, so
    // nothing more is needed to see whether it is shown.
    world.Start({Station("test.CustomerManager"), pad, {{"id", "upgrader"}}});
    world.Seconds(0.15f);
    EXPECT_TRUE(world.Object("pad")->activeSelf());
    EXPECT_FALSE(world.Object("upgrader")->activeSelf()) << "the counter's upgrader waits for the worker";
    EXPECT_FALSE(world.Get<CustomerManager>("station")->isWorkerBought);

    // The full price in one payment completes the hire, and the pad, the upgrader, the station and
    // the saved record must all follow without any time passing.
    world.Get<CustomerStandWorkerUnlocker>("pad")->GetAction(300);
    EXPECT_FALSE(world.Object("pad")->activeSelf());
    EXPECT_TRUE(world.Object("upgrader")->activeSelf());
    EXPECT_TRUE(world.Get<CustomerManager>("station")->isWorkerBought);
    EXPECT_EQ(Prefs::GetInt("CustomerStandWorker"), 1);

    // Puts money in the wallet, so that a hire charged again at the restart would show as a
    // difference.
    world.GiveMoney(50);
    const int wallet = world.Level().Money;
    world.Restart();
    world.Seconds(0.15f);
    EXPECT_FALSE(world.Object("pad")->activeSelf());
    EXPECT_TRUE(world.Object("upgrader")->activeSelf());
    EXPECT_TRUE(world.Get<CustomerManager>("station")->isWorkerBought);
    EXPECT_EQ(world.Level().Money, wallet);
}

// Analytics names.

struct NameCase {
    const char* prefab;
    json params;
    std::string name;
};

class PadAnalyticsName : public testing::TestWithParam<NameCase> {};

// The build index and scene name must be set before Start, as the scene is created from them and
// the names are made from the scene.
TEST_P(PadAnalyticsName, NamesThePadForTheResourceChangeRecord) {
    const NameCase& c = GetParam();
    EconomyWorld world;
    world.buildIndex = 3;
    world.sceneName = "Doritos";
    world.Start({{{"id", "pad"}, {"prefab", c.prefab}, {"params", c.params}}});
    EXPECT_EQ(world.Get<PayableBaseClass>("pad")->GetName(), c.name);
}

// Nearly all names end in the build index, 3 here. The prepare stand's worker pad uses the scene
// name in lower case instead, and HRandUpgrade starts with its own key in lower case, so "HR"
// becomes "hr_3".
INSTANTIATE_TEST_SUITE_P(
    Pads, PadAnalyticsName,
    testing::Values(NameCase{"BucketMachineUpgrader", {{"costs", {1, 2, 3}}}, "chipscreator_upgrade__3"},
                    NameCase{"CustomerStandUpgrader", {{"costs", {1, 2, 3}}}, "customerstand_upgrade__3"},
                    NameCase{"DriveTruUpgrader", {{"costs", {1, 2, 3}}}, "drivetru_upgrader_3"},
                    NameCase{"PatatoCreatorUpgrader", {{"costs", {1, 2, 3}}}, "patato_creator_upgrade__3"},
                    NameCase{"PrepareStandUpgrader", {{"costs", {1, 2, 3}}}, "preparingstand_upgrade__3"},
                    NameCase{"CustomerStandWorkerUnlocker", json::object(), "customerstand_worker_3"},
                    NameCase{"PrepareStandWorkerUnlock", json::object(), "preparingstand_worker_doritos"},
                    NameCase{"HRandUpgrade", {{"key", "HR"}}, "hr_3"}));

}  // namespace
