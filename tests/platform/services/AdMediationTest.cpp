/*
 * Drives the local ad service through loading and showing rewarded ads on a simulated clock and
 * checks which notifications arrive and in what order. A journal subscribes to the service and
 * turns each notification into a text entry, which the tests compare with the expected list. The
 * fixture replaces chance with fixed delays, so a test can step the runtime to just before and
 * just after an event. Tests that show an ad normally initialise, load and step first, then force
 * an outcome. The last test forces nothing and checks that a seed repeats the drawn outcomes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/services/LocalAdMediation.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

// Writes down every notification of the ad SDK in the order it arrives.
class AdJournal {
public:
    // Each subscription is made under this object's address, and the destructor uses the same
    // address to remove them.
    explicit AdJournal(LocalAdMediation& ads) : ads(ads) {
        ads.initialized.Subscribe(this, &AdJournal::Initialized);
        ads.rewardedLoaded.Subscribe(this, &AdJournal::Loaded);
        ads.rewardedLoadFailed.Subscribe(this, &AdJournal::LoadFailed);
        ads.rewardedDisplayed.Subscribe(this, &AdJournal::Displayed);
        ads.rewardedDisplayFailed.Subscribe(this, &AdJournal::DisplayFailed);
        ads.rewardedClicked.Subscribe(this, &AdJournal::Clicked);
        ads.rewardedHidden.Subscribe(this, &AdJournal::Hidden);
        ads.rewardedReceivedReward.Subscribe(this, &AdJournal::Rewarded);
        ads.rewardedRevenuePaid.Subscribe(this, &AdJournal::RevenuePaid);
    }
    // The service is only referenced here and can outlive the journal, so subscriptions left
    // behind would call into a destroyed object.
    ~AdJournal() {
        ads.initialized.UnsubscribeAll(this);
        ads.rewardedLoaded.UnsubscribeAll(this);
        ads.rewardedLoadFailed.UnsubscribeAll(this);
        ads.rewardedDisplayed.UnsubscribeAll(this);
        ads.rewardedDisplayFailed.UnsubscribeAll(this);
        ads.rewardedClicked.UnsubscribeAll(this);
        ads.rewardedHidden.UnsubscribeAll(this);
        ads.rewardedReceivedReward.UnsubscribeAll(this);
        ads.rewardedRevenuePaid.UnsubscribeAll(this);
    }
    // A copy would not be subscribed itself, since the subscriptions are tied to the address of
    // the original.
    AdJournal(const AdJournal&) = delete;
    AdJournal& operator=(const AdJournal&) = delete;

    std::vector<std::string> entries;
    // Load failures and display failures share this list, in order of arrival.
    std::vector<AdErrorCode> errors;
    // Overwritten on display and again on reward, so after a full watch it holds the placement
    // that came with the reward.
    std::string lastPlacement;
    bool fillOnRetry = false;   // a failed load turns fill on and loads again from inside the notification

private:
    void Initialized() { entries.push_back("initialized"); }
    void Loaded(const std::string& unitId, const AdInfo&) { entries.push_back("loaded " + unitId); }
    void LoadFailed(const std::string& unitId, const AdError& error) {
        entries.push_back("load failed " + unitId);
        errors.push_back(error.code);
        if (!fillOnRetry) return;
        // The entry is written before this point, so the journal keeps its order even if the new
        // load were to notify at once. Fill is turned on before loading, otherwise the retry would
        // fail again and come back here.
        ads.ForceFill(true);
        ads.LoadRewarded(unitId);
    }
    void Displayed(const std::string&, const AdInfo& info) {
        entries.push_back("displayed");
        lastPlacement = info.placement;
    }
    void DisplayFailed(const std::string&, const AdError& error, const AdInfo&) {
        entries.push_back("display failed");
        errors.push_back(error.code);
    }
    void Clicked(const std::string&, const AdInfo&) { entries.push_back("clicked"); }
    void Hidden(const std::string&, const AdInfo&) { entries.push_back("hidden"); }
    void Rewarded(const std::string&, const AdReward&, const AdInfo& info) {
        entries.push_back("rewarded");
        lastPlacement = info.placement;
    }
    void RevenuePaid(const std::string&, const AdInfo&) { entries.push_back("revenue paid"); }

    LocalAdMediation& ads;
};

// The expected entries spell this id out, as in "loaded 0123456789abcdef", so a change here has to
// be made there as well.
constexpr const char* unitId = "0123456789abcdef";

class AdMediationTest : public ::testing::Test {
protected:
    // Runs after all members are built, so the journal is already subscribed and the runtime
    // exists. Equal bounds of 1 and 1 fix the load time at one second, a fill rate of 1 makes
    // loads succeed, and a click chance of 0 keeps "clicked" out of the expected lists.
    AdMediationTest() {
        runtime.NewActiveScene("Test", 1);
        AdSimulation& simulation = ads.simulation();
        simulation.initializeDelaySeconds = 0.5;
        simulation.fillRate = 1;
        simulation.loadLatencySeconds = {1, 1};
        simulation.watchSeconds = 5;
        simulation.closeEarlyAfterSeconds = 2;
        simulation.displayFailureDelaySeconds = 0.3;
        simulation.clickChance = 0;
    }

    // Two seconds cover the 0.5 s of initialising and the 1 s of loading. The entries are then
    // cleared so that tests see just what the show itself produces.
    void InitializeAndLoad() {
        ads.Initialize();
        ads.LoadRewarded(unitId);
        runtime.StepSeconds(2);
        journal.entries.clear();
    }

    // The order of these members matters. The options are needed to build the runtime, the ad
    // service is fetched once the runtime is there, and the journal comes last so that it is
    // destroyed first and can still unsubscribe.
    RuntimeOptions options;
    Runtime runtime{options};
    LocalAdMediation& ads = Services::Local().ads();
    AdJournal journal{ads};
};

TEST_F(AdMediationTest, LoadAskedBeforeTheSdkIsInitialisedStartsOnceItIs) {
    ads.Initialize();
    ads.LoadRewarded(unitId);
    // At 0.4 s the SDK is still initialising, which takes 0.5 s. The request is remembered, but no
    // load counts as started yet.
    runtime.StepSeconds(0.4f);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(ads.loadsStarted(), 0);

    runtime.StepSeconds(1.2f);   // initialised at 0.5 s, loaded 1 s later
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"initialized", "loaded 0123456789abcdef"}));
    EXPECT_TRUE(ads.IsReady());
}

TEST_F(AdMediationTest, RequestsWhileALoadRunsStartNoSecondLoad) {
    ads.Initialize();
    runtime.StepSeconds(0.6f);
    // Initialising ended at 0.5 s, so the first of these requests starts a load and the second
    // meets it still running.
    ads.LoadRewarded(unitId);
    ads.LoadRewarded(unitId);
    runtime.StepSeconds(1.1f);
    ads.LoadRewarded(unitId);   // one is ready already
    // Long enough for another one-second load to finish, so a wrongly started one would appear in
    // the journal as well as in the count.
    runtime.StepSeconds(1.1f);
    EXPECT_EQ(ads.loadsStarted(), 1);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"initialized", "loaded 0123456789abcdef"}));
}

TEST_F(AdMediationTest, FailedLoadRetriedFromItsNotificationSucceedsOnceFillReturns) {
    ads.ForceFill(false);
    journal.fillOnRetry = true;
    ads.Initialize();
    ads.LoadRewarded(unitId);
    // Even if both loads take their full second, the retry is done at 0.5 + 1 + 1 = 2.5 s.
    runtime.StepSeconds(3);

    EXPECT_EQ(journal.entries, (std::vector<std::string>{"initialized", "load failed 0123456789abcdef",
                                                         "loaded 0123456789abcdef"}));
    EXPECT_EQ(journal.errors, std::vector<AdErrorCode>{AdErrorCode::NoFill});
    EXPECT_TRUE(ads.IsReady());
    EXPECT_EQ(ads.loadsStarted(), 2);
}

TEST_F(AdMediationTest, LoadFailsWithoutNetworkEvenWhenFillIsForced) {
    ads.ForceFill(true);
    // A missing network outranks forced fill, and the error code says so: NoNetwork rather than
    // NoFill.
    Services::Local().SetReachable(false);
    ads.Initialize();
    ads.LoadRewarded(unitId);
    runtime.StepSeconds(2);
    EXPECT_EQ(journal.errors, std::vector<AdErrorCode>{AdErrorCode::NoNetwork});
    EXPECT_FALSE(ads.IsReady());
}

struct OutcomeCase {
    AdOutcome outcome;
    // The complete list expected from the show, in order, so an extra notification fails the case
    // too.
    std::vector<std::string> notifications;
};

class AdOutcomeTest : public AdMediationTest, public ::testing::WithParamInterface<OutcomeCase> {};

// The game pauses itself (time scale 0) while an advertisement shows; the advertisement must still end.
TEST_P(AdOutcomeTest, ShowEndsAsItsOutcomeSaysWhileTheGameIsPaused) {
    InitializeAndLoad();
    ads.ForceOutcome(GetParam().outcome);
    // Set after loading, just before the show. Game time now stands still while the runtime keeps
    // stepping, so the ad can end only if it does not count in scaled time.
    Time::SetScale(0);
    float gameTimeAtShow = Time::Now();
    ads.ShowRewarded("ChestRewarded");
    // The loaded ad is used up as soon as the show is asked for, not when it ends.
    EXPECT_FALSE(ads.IsReady());
    // Six seconds outlast the longest case, a full watch of 5 s.
    runtime.StepSeconds(6);

    EXPECT_EQ(journal.entries, GetParam().notifications);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(Time::Now(), gameTimeAtShow);
}

// Revenue is paid on display, so closing early still earns it but brings no reward. When the
// display fails, neither follows and there is no "hidden" either.
INSTANTIATE_TEST_SUITE_P(Outcomes, AdOutcomeTest, ::testing::Values(
    OutcomeCase{AdOutcome::Watched, {"displayed", "revenue paid", "rewarded", "hidden"}},
    OutcomeCase{AdOutcome::ClosedEarly, {"displayed", "revenue paid", "hidden"}},
    OutcomeCase{AdOutcome::DisplayFailed, {"display failed"}}));

TEST_F(AdMediationTest, RewardArrivesOnlyAfterTheWholeWatchAndNamesThePlacement) {
    InitializeAndLoad();
    ads.ForceOutcome(AdOutcome::Watched);
    ads.ShowRewarded("PlayerSpeedAd");
    // Just short of the 5 s watch: no reward yet and about 0.1 s left. The tolerance of 0.02
    // allows for time moving in whole frames.
    runtime.StepSeconds(4.9f);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"displayed", "revenue paid"}));
    // Stops the test here if nothing is on display, because the next lines dereference the result.
    ASSERT_TRUE(ads.Display());
    EXPECT_EQ(ads.Display()->placement, "PlayerSpeedAd");
    EXPECT_NEAR(ads.Display()->secondsLeft, 0.1, 0.02);

    // Brings the total to 5.1 s, past the end of the watch.
    runtime.StepSeconds(0.2f);
    EXPECT_EQ(journal.entries.back(), "hidden");
    EXPECT_EQ(journal.lastPlacement, "PlayerSpeedAd");
}

TEST_F(AdMediationTest, ClosingEarlyFromTheClientHidesWithoutReward) {
    InitializeAndLoad();
    // Forcing a full watch shows that CloseEarly overrides the outcome already chosen for the
    // show.
    ads.ForceOutcome(AdOutcome::Watched);
    ads.ShowRewarded("GloveRewarded");
    runtime.StepSeconds(1);
    ads.CloseEarly();
    runtime.StepFrames(1);
    EXPECT_FALSE(ads.IsShowing());
    // Runs past the moment the full watch would have ended, to prove that no late reward arrives.
    runtime.StepSeconds(6);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"displayed", "revenue paid", "hidden"}));
}

TEST_F(AdMediationTest, ShowWithNothingLoadedFailsToDisplay) {
    ads.Initialize();
    runtime.StepSeconds(1);
    journal.entries.clear();
    ads.ShowRewarded("RichMan");
    // The display failure is delayed by 0.3 s, so nothing is there at 0.2 s and the entry has
    // arrived by 0.4 s.
    runtime.StepSeconds(0.2f);
    EXPECT_TRUE(journal.entries.empty());   // the failure comes after its delay
    runtime.StepSeconds(0.2f);
    EXPECT_EQ(journal.entries, std::vector<std::string>{"display failed"});
    EXPECT_EQ(journal.errors, std::vector<AdErrorCode>{AdErrorCode::NotReady});
}

TEST_F(AdMediationTest, CertainClickIsReportedDuringTheShow) {
    ads.simulation().clickChance = 1;
    InitializeAndLoad();
    ads.ForceOutcome(AdOutcome::Watched);
    ads.ShowRewarded("SuperWorker");
    runtime.StepSeconds(6);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"displayed", "revenue paid", "clicked", "rewarded", "hidden"}));
}

// Outcomes drawn from the weights with the same seed come out the same in every run.
std::vector<AdOutcome> DrawnOutcomes(uint64_t seed) {
    RuntimeOptions options;
    options.seed = seed;
    // A separate runtime for each call, seeded from the argument. It is destroyed on return, so a
    // second call starts over instead of continuing the first one's random sequence.
    Runtime runtime(options);
    runtime.NewActiveScene("Test", 1);
    LocalAdMediation& ads = Services::Local().ads();
    AdSimulation& simulation = ads.simulation();
    simulation.fillRate = 1;
    // Equal weights give the three outcomes the same chance. No outcome is forced in this
    // function, so the draw decides each show.
    simulation.watchedWeight = simulation.closedEarlyWeight = simulation.displayFailedWeight = 1;
    AdJournal journal(ads);
    std::vector<AdOutcome> outcomes;
    ads.Initialize();
    for (int show = 0; show < 24; ++show) {
        ads.LoadRewarded(unitId);
        runtime.StepSeconds(3);
        // Drops the load entries, so that the search below sees the notifications of this show
        // alone.
        journal.entries.clear();
        ads.ShowRewarded("ChestRewarded");
        runtime.StepSeconds(6);
        auto saw = [&](const char* entry) { return std::find(journal.entries.begin(), journal.entries.end(), entry) != journal.entries.end(); };
        // The outcome is worked out from the notifications: a reward means watched, a failure
        // entry means the display failed, and anything else counts as closed early.
        outcomes.push_back(saw("rewarded") ? AdOutcome::Watched : saw("display failed") ? AdOutcome::DisplayFailed : AdOutcome::ClosedEarly);
    }
    return outcomes;
}

TEST(AdMediationSeed, SameSeedRepeatsTheOutcomes) {
    std::vector<AdOutcome> first = DrawnOutcomes(7);
    EXPECT_EQ(first, DrawnOutcomes(7));
    // Guards against a comparison that holds trivially because one outcome is drawn each time.
    // With 24 independent draws the chance of missing one of the three is about 0.02 percent, and
    // the fixed seed makes the result the same in each run.
    for (AdOutcome outcome : {AdOutcome::Watched, AdOutcome::ClosedEarly, AdOutcome::DisplayFailed})
        EXPECT_NE(std::find(first.begin(), first.end(), outcome), first.end()) << "equal weights never drew outcome " << int(outcome);
}

}  // namespace
