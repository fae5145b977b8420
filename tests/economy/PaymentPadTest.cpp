// Payment pads: affordability, the remaining price and its saving, payments and their labels, the
// common completion (once), registration of keyed and upgrader pads, and the ad form.
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "core/PoolingManager.h"
#include "economy/BucketMachineUpgrader.h"
#include "platform/effects/ParticleEffect.h"
#include "economy/DoorUnlocker.h"
#include "economy/HRandUpgrade.h"
#include "economy/Unlocker.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/services/LocalRemoteConfiguration.h"
#include "platform/services/ServicesSystem.h"
#include "economy/TableUnlockerFirst.h"
#include "economy/TableUnlockerSecond.h"
#include "monetization/InterRemoteConfig.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using economy_test::EconomyWorld;
using economy_test::json;
using engine::Prefs;

// The extra parameters are merged last, so they can add lists or replace the key and price given
// here. The id is fixed, which allows one such door in a scene.
json Door(int price, const std::string& key = "HR", json extra = json::object()) {
    json params = {{"key", key}, {"changableCost", price}};
    params.update(extra);
    return {{"id", "door"}, {"prefab", "DoorUnlocker"}, {"params", params}};
}

// The step is saved under a key made from the id, so several upgraders can share a scene. As with
// Door, extra wins over the defaults.
json Upgrader(const std::string& id, std::vector<int> costs, json extra = json::object()) {
    json params = {{"costs", costs}, {"PlayerprefKey", id + "Level"}};
    params.update(extra);
    return {{"id", id}, {"prefab", "BucketMachineUpgrader"}, {"params", params}};
}

// Counts completions through the log: one ResourceChange event whose resource_name is "unlock" is
// expected for each pad completed, so a result of 2 would reveal a double completion.
int UnlockEvents() {
    int found = 0;
    for (const engine::AnalyticsEvent& event : economy_test::Logged("ResourceChange"))
        if (economy_test::StringProperty(event, "resource_name") == "unlock") ++found;
    return found;
}

// Lives on the test's stack while the hub calls it by address, so it has to be unsubscribed before
// the test ends.
struct BakeProbe {
    int bakes = 0;
    void OnBake() { ++bakes; }
};

// Affordability.

struct AffordCase {
    int price;
    int wallet;
    bool buyable;
};

class PadAffordability : public testing::TestWithParam<AffordCase> {};

TEST_P(PadAffordability, BuyableWhileTheWalletHoldsTheRemainingPrice) {
    const AffordCase c = GetParam();
    EconomyWorld world;
    world.Start({Door(c.price)});
    world.Show("door");
    auto* pad = world.Get<DoorUnlocker>("door");
    // Checked before any money arrives, so that a later true can only come from the wallet change,
    // which the pad has to notice without being asked.
    EXPECT_FALSE(economy_test::IsBuyable(pad->anim)) << "an empty wallet buys nothing";
    world.GiveMoney(c.wallet);
    EXPECT_EQ(economy_test::IsBuyable(pad->anim), c.buyable);
}

// The price is an inclusive limit: 249 is one short of 250, 250 is just enough. The price of 1
// covers the smallest wallet that can buy anything.
INSTANTIATE_TEST_SUITE_P(Prices, PadAffordability,
                         testing::Values(AffordCase{250, 249, false}, AffordCase{250, 250, true}, AffordCase{250, 251, true},
                                         AffordCase{1, 1, true}));

// Remaining price.

TEST(PadPrice, PartlyPaidPadLoadsItsRemainderWithAnEmptyBarAndShowsTheShareAtTheNextPayment) {
    EconomyWorld world;
    // Written before Start, because the pad reads its remainder while the scene comes to life.
    Prefs::SetInt("HRCost1", 700);
    world.Start({Door(1000)});
    world.Show("door");
    auto* pad = world.Get<DoorUnlocker>("door");
    EXPECT_EQ(pad->tmpro->text, "$700");
    // The bar stays empty although 300 of 1000 is already paid; the share appears only with the
    // next payment.
    EXPECT_FLOAT_EQ(pad->RadialBar->fillAmount(), 0);
    pad->GetAction(14);
    EXPECT_EQ(pad->tmpro->text, "$686");
    // The share is taken of the full price, not of the loaded remainder: 1000 - 686 = 314, and 314
    // / 1000 = 0.314. Measured against 700 it would be 0.02.
    EXPECT_NEAR(pad->RadialBar->fillAmount(), 0.314f, 1e-5f);
}

struct SavedRemainder {
    int saved;
    float loaded;
};

class PadSavedRemainder : public testing::TestWithParam<SavedRemainder> {};

// A remainder outside the pad's price is a broken save; it must not leave a pad that cannot be paid.
TEST_P(PadSavedRemainder, OnlyARemainderWithinThePriceIsBelieved) {
    EconomyWorld world;
    Prefs::SetInt("HRCost1", GetParam().saved);
    world.Start({Door(1000)});
    EXPECT_FLOAT_EQ(world.Get<DoorUnlocker>("door")->unlockCost, GetParam().loaded);
}

// 1 and 1000 are the two ends of the accepted range. 0, a negative value and one above the price
// all fall back to the full 1000.
INSTANTIATE_TEST_SUITE_P(Saves, PadSavedRemainder,
                         testing::Values(SavedRemainder{1, 1}, SavedRemainder{1000, 1000}, SavedRemainder{0, 1000},
                                         SavedRemainder{-5, 1000}, SavedRemainder{5000, 1000}));

TEST(PadPrice, SaveKeepsTheRemainderAcrossARestart) {
    EconomyWorld world;
    world.Start({Door(250)});
    world.Show("door");
    auto* pad = world.Get<DoorUnlocker>("door");
    // Ten payments of 5 take 50 off 250, which leaves the 200 expected after the restart.
    for (int i = 0; i < 10; ++i) pad->GetAction(5);
    pad->Save();
    world.Restart();
    // Restart builds new objects, so the door is hidden again and the old pad pointer must not be
    // used; the pad is looked up afresh below.
    world.Show("door");
    EXPECT_EQ(world.Get<DoorUnlocker>("door")->tmpro->text, "$200");
}

TEST(PadPrice, PadNeverShownSavesNothingOnQuit) {
    EconomyWorld world;
    world.Start({{{"id", "hr"}, {"prefab", "HRandUpgrade"}, {"params", {{"key", "HR"}, {"changableCost", 500}}}}});
    // The pad is deliberately not shown before quitting, which is the state in which its price has
    // not been loaded.
    world.runtime->Quit();
    EXPECT_FALSE(Prefs::HasKey("HRCost1")) << "a price never loaded would be saved as 0 and leave an unpayable pad";
}

// Remote table price.

struct RemoteCase {
    const char* name;
    // Held as json so that a case can deliver a number or text.
    json remoteValue;
    bool fetchSucceeds;
    float price;
    bool marked;
};

class TableRemotePrice : public testing::TestWithParam<RemoteCase> {};

TEST_P(TableRemotePrice, FreshRemoteValueReplacesTheScenePriceOtherwiseTheScenePriceStays) {
    const RemoteCase& c = GetParam();
    EconomyWorld world;
    world.Start({{{"id", "table"}, {"prefab", "TableUnlockerFirst"},
                  {"params", {{"key", "Plant2"}, {"changableCost", 400}, {"remoteConfigKey", "TablePrice"}}}}});
    engine::LocalRemoteConfiguration& remote = engine::Services::Local().remoteConfig();
    // The value and the fetch result are both set before FetchDataAsync is called, so the fetch
    // cannot run with the defaults.
    remote.settings().fetched["TablePrice"] = c.remoteValue;
    remote.ForceFetchSucceeds(c.fetchSucceeds);
    auto* table = world.Get<TableUnlockerFirst>("table");
    table->FetchDataAsync();
    // The fetch finishes over later frames, so time has to pass before the price is compared.
    world.Seconds(1);
    EXPECT_FLOAT_EQ(table->unlockCost, c.price);
    EXPECT_EQ(table->tmpro->text, "$" + std::to_string(int(c.price)));
    // The mark is expected only when a remote value was really taken. A failed fetch or an
    // unusable value must leave no trace that would pass for a successful one.
    EXPECT_EQ(Prefs::HasKey(TableUnlocker::FetchKey), c.marked);
    if (c.marked) {
        EXPECT_EQ(Prefs::GetInt("Plant2Cost1"), int(c.price));
    }
}

// 750.9 is cut to 750, not rounded to 751. The other three cases keep the scene's 400: the fetch
// fails, the value is text, or the value is below one. Each case's name becomes part of the test's
// name, so it has to be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Fetches, TableRemotePrice,
                         testing::Values(RemoteCase{"Fetched", 750.9, true, 750, true}, RemoteCase{"FetchFails", 750, false, 400, false},
                                         RemoteCase{"NotANumber", "cheap", true, 400, false}, RemoteCase{"BelowOne", -20, true, 400, false}),
                         [](const testing::TestParamInfo<RemoteCase>& info) { return std::string(info.param.name); });

// Payments and completion.

TEST(PadPayment, PayingInStepsShowsShortLabelsAndCompletesOnTheStepThatReachesZero) {
    EconomyWorld world;
    world.Start({Door(1500)});
    world.Show("door");
    auto* pad = world.Get<DoorUnlocker>("door");
    pad->GetAction(30);
    // 1500 - 30 = 1470, shown in thousands with two decimals.
    EXPECT_EQ(pad->tmpro->text, "$1.47K");
    // The count starts at 1 because one payment was already made. After 49 payments 1470 is paid
    // and 30 is left, so the pad is one payment from completion and must still be active and
    // unsaved.
    for (int i = 1; i < 49; ++i) pad->GetAction(30);
    EXPECT_EQ(pad->tmpro->text, "$30");
    EXPECT_TRUE(world.Object("door")->activeSelf());
    EXPECT_FALSE(Prefs::HasKey("HR1"));
    pad->GetAction(30);
    EXPECT_FALSE(world.Object("door")->activeSelf());
    EXPECT_EQ(Prefs::GetInt("HR1"), 1);
    EXPECT_EQ(UnlockEvents(), 1);
}

TEST(PadPayment, OvershootingPaymentCompletesOnceAndLaterPaymentsAreRefused) {
    EconomyWorld world;
    world.Start({Door(100)});
    world.Show("door");
    auto* pad = world.Get<DoorUnlocker>("door");
    pad->GetAction(70);
    EXPECT_TRUE(pad->AcceptsPayment());
    // 30 is left at this point, so the payment overshoots by 40. Completion therefore has to
    // trigger at or below zero, not only at exactly zero.
    pad->GetAction(70);
    EXPECT_EQ(UnlockEvents(), 1);
    EXPECT_FALSE(pad->AcceptsPayment()) << "a completed pad takes no more money";
    // Read back instead of assumed, so the check holds whether the overshoot leaves zero or a
    // negative price.
    const float left = pad->unlockCost;
    pad->GetAction(70);
    EXPECT_FLOAT_EQ(pad->unlockCost, left);
    EXPECT_EQ(UnlockEvents(), 1);
}

TEST(PadPayment, HiddenPadTakesNoPayment) {
    EconomyWorld world;
    world.Start({Door(100)});
    auto* pad = world.Get<DoorUnlocker>("door");
    EXPECT_FALSE(world.Object("door")->activeSelf()) << "keyed pads wait to be revealed";
    EXPECT_FALSE(pad->AcceptsPayment());
    // Called without heeding AcceptsPayment, since GetAction has to refuse by itself. The full
    // price is offered, so an accepted payment would complete the pad and write HR1.
    pad->GetAction(100);
    EXPECT_FLOAT_EQ(pad->unlockCost, 100);
    EXPECT_FALSE(Prefs::HasKey("HR1"));
}

TEST(PadCompletion, RevealsHidesBakesLaterAndReplaysAfterARestart) {
    EconomyWorld world;
    // An entry such as "@table" refers to the scene object with that id. The table starts inactive
    // and the fence active, so both have to change on completion.
    world.Start({Door(10, "HR", {{"unlockList", {"@table"}}, {"disableList", {"@fence"}}}),
                 {{"id", "table"}, {"active", false}},
                 {{"id", "fence"}}});
    world.Show("door");
    BakeProbe probe;
    // Subscribed before the payment, so a bake raised at once by the completion would be counted
    // too.
    world.Hub().OnBake.Subscribe(&probe, &BakeProbe::OnBake);
    world.Get<DoorUnlocker>("door")->GetAction(10);
    engine::SceneObject* table = world.Object("table");
    EXPECT_TRUE(table->activeSelf());
    EXPECT_LT(table->transform()->localScale().x, 0.5f) << "pops in from nothing";
    EXPECT_FALSE(world.Object("fence")->activeSelf());
    EXPECT_EQ(Prefs::GetInt("FirstTimeDoorUnlocked"), 1);
    // The bake comes later than the reveal: none has happened right after the payment, and exactly
    // one within the next 0.6 seconds, by which time the table has also grown to full size.
    EXPECT_EQ(probe.bakes, 0);
    world.Seconds(0.6f);
    EXPECT_EQ(probe.bakes, 1);
    EXPECT_NEAR(table->transform()->localScale().x, 1, 1e-3f);
    // Taken off while the hub it subscribed to still exists, because Restart replaces the whole
    // scene.
    world.Hub().OnBake.Unsubscribe(&probe, &BakeProbe::OnBake);

    // The scene data is the same as before, with the table inactive and the fence active. The
    // states below can therefore only come from the completed door applying its lists again from
    // the save.
    world.Restart();
    EXPECT_TRUE(world.Object("table")->activeSelf());
    EXPECT_FALSE(world.Object("fence")->activeSelf());
    EXPECT_FALSE(world.Object("door")->activeSelf());
}

TEST(PadCompletion, UnlockParticlePlaysAtRevealedStationsButNotAtRevealedPads) {
    EconomyWorld world;
    // The pool supplies the bursts that the test inspects. Both revealed objects stand at
    // different places, so a burst can be matched to one of them by position.
    world.Start({{{"id", "pools"}, {"prefab", "PoolingManager"}, {"params", {{"particleTemplate", {{"prefab", "economy.UnlockParticle"}}}}}},
                 Door(10, "HR", {{"unlockList", {"@table", "@next"}}}),
                 {{"id", "table"}, {"position", {4, 0, 2}}, {"active", false}},
                 {{"id", "next"}, {"prefab", "DoorUnlocker"}, {"position", {-3, 0, 5}}, {"params", {{"key", "PlayerUpgrade"}, {"changableCost", 50}}}}});
    world.Show("door");
    world.Get<DoorUnlocker>("door")->GetAction(10);
    // Looks for a burst that is both playing and within 0.0001 of the point. An idle pooled burst
    // that merely rests there does not count.
    auto playingAt = [&](glm::vec3 where) {
        for (engine::ParticleEffect* burst : world.runtime->FirstOfType<PoolingManager>()->unlockParticleList)
            if (burst->isPlaying() && glm::distance(burst->transform()->position(), where) < 1e-4f) return true;
        return false;
    };
    EXPECT_TRUE(playingAt({4, 0, 2}));
    EXPECT_FALSE(playingAt({-3, 0, 5}));
    EXPECT_TRUE(world.Object("next")->activeSelf()) << "the next pad is revealed";
}

struct ProgressCase {
    bool isProcessUnlock;
    int processAmount;
    float progress;
};

class UnlockerProgress : public testing::TestWithParam<ProgressCase> {};

// The second-table pad moves the bar as the general pad does, and switches ads on besides.
TEST_P(UnlockerProgress, MovesTheFranchiseBarOnlyWhenAsked) {
    const ProgressCase c = GetParam();
    for (const char* prefab : {"Unlocker", "TableUnlockerSecond"}) {
        SCOPED_TRACE(prefab);
        // Each prefab gets its own world. The second pass expects the same progress as the first,
        // so a value carried over would show up as 0.5 instead of 0.25.
        EconomyWorld world;
        world.Start({{{"id", "remote"}, {"prefab", "InterRemoteConfig"}},
                     {{"id", "pad"},
                      {"prefab", prefab},
                      {"params", {{"key", "Plant1"}, {"changableCost", 5}, {"isProcessUnlock", c.isProcessUnlock}, {"processAmount", c.processAmount}}}}});
        world.Show("pad");
        const bool second = std::string(prefab) == "TableUnlockerSecond";
        // Components are fetched by their concrete type, hence the two branches. Either way the
        // payment of 5 is the whole price and completes the pad at once.
        if (second)
            world.Get<TableUnlockerSecond>("pad")->GetAction(5);
        else
            world.Get<Unlocker>("pad")->GetAction(5);
        EXPECT_FLOAT_EQ(Prefs::GetFloat("ProcessHarbor"), c.progress);
        EXPECT_EQ(Prefs::GetInt("HarborLevel"), c.isProcessUnlock ? 1 : 0);
        // Only the second-table pad may switch ads on, and it does so whether or not it moves the
        // bar.
        EXPECT_EQ(world.Get<InterRemoteConfig>("remote")->adsEnabled, second);
    }
}

// processAmount is in percent, so 25 moves the bar by 0.25. The first case has the same amount
// with the flag off, which shows that the flag alone decides.
INSTANTIATE_TEST_SUITE_P(Flags, UnlockerProgress,
                         testing::Values(ProgressCase{false, 25, 0}, ProgressCase{true, 25, 0.25f}));

// Registration.

TEST(PadRegistration, KeyedPadsHideAndRegisterWhileUpgradersStayAndKeepTheirRemainderUnderTheirSceneId) {
    EconomyWorld world;
    world.Start({Door(100), Upgrader("upg", {100, 250, 600})});
    IdleLevelDataManager& level = world.Level();
    auto* door = world.Get<DoorUnlocker>("door");
    auto* upgrader = world.Get<BucketMachineUpgrader>("upg");
    EXPECT_FALSE(world.Object("door")->activeSelf());
    EXPECT_TRUE(world.Object("upg")->activeSelf());
    // Counting, instead of merely searching, also catches a pad that registers twice.
    EXPECT_EQ(std::count(level.unlockers.begin(), level.unlockers.end(), door), 1);
    EXPECT_EQ(std::count(level.unlockers.begin(), level.unlockers.end(), upgrader), 0);
    EXPECT_EQ(std::count(level.Upgraders.begin(), level.Upgraders.end(), upgrader), 1);

    world.Frames(1);   // the upgrader loads its step at the end of its first frame
    // Fifteen payments of 2 take 30 off the first step's 100 and leave 70.
    for (int i = 0; i < 15; ++i) upgrader->GetAction(2);
    upgrader->Save();
    EXPECT_EQ(Prefs::GetInt("Upgraderupg1"), 70);
    world.Restart();
    // As before the payments, the rebuilt upgrader gets an additional frame to load its step
    // before its label is read.
    world.Frames(1);
    EXPECT_EQ(world.Get<BucketMachineUpgrader>("upg")->tmpro->text, "$70");
}

TEST(PadNames, AnalyticsContextNamesTheKeyAndTheBuildIndex) {
    EconomyWorld world;
    // Set before Start, which copies it into the scene document; a later change would not reach
    // the scene already built. The name is expected as the key in lower case, an underscore and
    // this index.
    world.buildIndex = 2;
    world.Start({Door(100, "PackageServicePrepareStand")});
    EXPECT_EQ(world.Get<DoorUnlocker>("door")->GetName(), "packageservicepreparestand_2");
}

// Ad form.

json AdUpgrader(const std::string& id) { return Upgrader(id, {100, 250, 600}, {{"isAdvertisementUnlocker", true}}); }

// Makes the timed switch due and runs the one frame in which the pad carries it out. The timer has
// to be set first, since the pad compares it with showTime during the frame.
void EnterAdForm(EconomyWorld& world, PayableBaseClass& pad) {
    pad.timer = pad.showTime;
    world.Frames(1);
}

// Order matters: a and b take the ad shape while at least one other upgrader still looks normal,
// and c comes last, when none does.
TEST(PadAdForm, WithEveryOtherUpgraderShowingItsAdTheLastOneKeepsItsStandardShape) {
    EconomyWorld world;
    world.Start({AdUpgrader("a"), AdUpgrader("b"), AdUpgrader("c")});
    auto* a = world.Get<BucketMachineUpgrader>("a");
    auto* b = world.Get<BucketMachineUpgrader>("b");
    auto* c = world.Get<BucketMachineUpgrader>("c");
    EnterAdForm(world, *a);
    EnterAdForm(world, *b);
    for (PayableBaseClass* pad : {a, b}) {
        EXPECT_TRUE(pad->isAdState());
        EXPECT_TRUE(pad->AdShape->activeSelf());
        EXPECT_FALSE(pad->StandartShape->activeSelf());
    }
    EnterAdForm(world, *c);
    // State and shape can differ: c is in its ad form although it still shows the standard shape,
    // so code that needs the form has to ask isAdState and not look at the shapes.
    EXPECT_TRUE(c->isAdState());
    EXPECT_TRUE(c->StandartShape->activeSelf());
    EXPECT_FALSE(c->AdShape->activeSelf());
}

TEST(PadAdForm, SwitchesEveryEightyToOneHundredSixtySecondsAndTheAdFormStartsHalfway) {
    EconomyWorld world;
    // The plain upgrader never takes an ad form, so a is not the last one in its normal shape and
    // is free to show its ad.
    world.Start({AdUpgrader("a"), Upgrader("plain", {100, 250, 600})});
    auto* a = world.Get<BucketMachineUpgrader>("a");
    EXPECT_GE(a->showTime, 80);
    EXPECT_LE(a->showTime, 160);
    // Kept aside because showTime gets a new value when the form switches.
    const float interval = a->showTime;
    // One frame adds about 0.017 seconds and leaves the switch not yet due. The 0.6 seconds that
    // follow carry the timer over the remaining 0.48.
    a->timer = interval - 0.5f;
    world.Frames(1);
    EXPECT_FALSE(a->isAdState());
    world.Seconds(0.6f);
    ASSERT_TRUE(a->isAdState());
    EXPECT_TRUE(a->AdShape->activeSelf());
    // The timer restarts at half the old interval: with 100 seconds it would stand near 50. The
    // tolerance covers the time that runs on after the switch within the 0.6 seconds.
    EXPECT_NEAR(a->timer, interval / 2, 0.7f);
    EXPECT_GE(a->showTime, 80);
    EXPECT_LE(a->showTime, 160);
}

TEST(PadAdForm, DebugKeyFlipsTheFormWithoutANewInterval) {
    EconomyWorld world;
    world.Start({AdUpgrader("a"), Upgrader("plain", {100, 250, 600})});
    auto* a = world.Get<BucketMachineUpgrader>("a");
    const float interval = a->showTime;
    engine::Input::Source().TapKey(engine::Key::Y);
    world.Frames(1);
    EXPECT_TRUE(a->isAdState());
    EXPECT_TRUE(a->AdShape->activeSelf());
    // The key changes only the form. A timed switch would have drawn a new showTime.
    EXPECT_FLOAT_EQ(a->showTime, interval);
}

TEST(PadAdForm, BarFullOnTheFourthFrameAsksForTheAdAndARefusalReturnsThePadToNormal) {
    EconomyWorld world;
    world.Start({AdUpgrader("a"), Upgrader("plain", {100, 250, 600})});
    // Lets the upgrader finish loading its step, so the label can be compared with $100 at the
    // end.
    world.Frames(1);
    auto* a = world.Get<BucketMachineUpgrader>("a");
    EnterAdForm(world, *a);
    ASSERT_TRUE(a->isAdState());
    // Each call adds its 0.3 to the bar: 0.9 after three, and past full on the fourth. The return
    // value turns true only on the call that asks for the advertisement.
    EXPECT_FALSE(a->GetAction(0.3f));
    EXPECT_FALSE(a->GetAction(0.3f));
    EXPECT_FALSE(a->GetAction(0.3f));
    EXPECT_NEAR(a->RadialBar->fillAmount(), 0.9f, 1e-5f);
    EXPECT_TRUE(a->GetAction(0.3f)) << "the fourth frame fills the bar and asks for the ad";
    // No advertisement can be shown in this scene: the pad goes back, nothing paid or completed.
    EXPECT_FALSE(a->isAdState());
    EXPECT_FLOAT_EQ(a->RadialBar->fillAmount(), 0);
    EXPECT_TRUE(a->StandartShape->activeSelf());
    EXPECT_FALSE(a->AdShape->activeSelf());
    EXPECT_EQ(a->level, 0);
    EXPECT_EQ(a->tmpro->text, "$100");
    // Raises the reward event by hand, as if some other pad's advertisement had been watched. A
    // pad whose request was refused must not react to it.
    world.Hub().AdWatchUpgrader();
    EXPECT_EQ(a->level, 0) << "a refused request leaves no claim on a later reward";
}

}  // namespace
