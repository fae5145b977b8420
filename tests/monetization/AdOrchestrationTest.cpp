// Rewarded requests: tickets before advertisements, the no-connection notice, the pause while an
// advertisement shows, what a watched, closed or failed advertisement leaves behind, the placement
// dispatch, the analytics of an advertisement's life and the load retry back-off.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <variant>

#include "AdWorld.h"
#include "core/Initializer.h"
#include "monetization/AdNetworkSettings.h"
#include "monetization/RewardedPlacements.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/clock/WallClock.h"

namespace {

using ads_test::AdWorld;
using ads_test::Keys;
using ads_test::Logged;

// Picks the call under test: ShowRewarded with the placement alone, or with true as second
// argument, which leaves the tickets untouched.
enum class Request { TicketsAllowed, AdvertisementOnly };

// One row of the table: the state before the request, then what must hold after it.
struct RequestCase {
    const char* name;
    int tickets;
    bool online;
    bool loaded;
    Request request;
    // Expected.
    bool accepted;
    // The notice goes with a refusal: in each row it is the opposite of accepted.
    bool noticeShown;
    int ticketsAfter;
    // True for a ticket, whose grant arrives inside the ShowRewarded call, before any frame is
    // stepped. An advertisement grants only after it has been watched.
    bool grantedAtOnce;
    bool advertisementShown;
};

class RewardedRequest : public ::testing::TestWithParam<RequestCase> {};

// Builds the state of one row, makes a single request and checks wallet, notice, grants and time
// scale before a frame passes; the advertisement itself is checked two frames later.
TEST_P(RewardedRequest, IsServedByTicketAdvertisementOrNotice) {
    const RequestCase& c = GetParam();
    AdWorld world(c.tickets);
    if (!c.loaded) {
        // Spend the loaded advertisement and keep the next load from filling.
        world.ads().ForceFill(false);
        world.ads().ShowRewarded("warm-up");
        world.FinishShow();
        ASSERT_FALSE(world.ads().IsReady());
    }
    world.recorder.grants.clear();
    // The warm-up show may have logged an AdComplete already, so the last check compares with this
    // count and not with zero.
    size_t completesBefore = Logged("AdComplete").size();
    // Set only after the world has its advertisement, so a row can be offline and still hold a
    // loaded one.
    engine::Reachability::SetReachable(c.online);

    bool accepted = c.request == Request::TicketsAllowed ? world.advertisements->ShowRewarded("PlayerSpeedAd")
                                                         : world.advertisements->ShowRewarded("PlayerSpeedAd", true);

    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(world.noWifiUI->activeSelf(), c.noticeShown);
    EXPECT_EQ(world.wallet->TicketCount, c.ticketsAfter);
    // The spent ticket must also reach the saved prefs in the same call, not just the wallet's
    // field.
    EXPECT_EQ(engine::Prefs::GetInt("TicketCount"), c.ticketsAfter);
    EXPECT_EQ(world.recorder.grants.size(), c.grantedAtOnce ? 1u : 0u);
    // Time stops within the request itself, before the advertisement is on screen.
    EXPECT_EQ(engine::Time::Scale(), c.advertisementShown ? 0.0f : 1.0f);
    // The show opens some frames after the request, so IsShowing is asked only after these two.
    world.Frames(2);
    EXPECT_EQ(world.ads().IsShowing(), c.advertisementShown);
    if (c.grantedAtOnce) {
        EXPECT_EQ(Logged("AdComplete").size(), completesBefore) << "a ticket is not an advertisement";
    }
}

// In the first row 3 tickets and a loaded advertisement end as 2 tickets, one grant at once and
// time running at 1. In the third row 2 tickets stay 2, nothing is granted yet and time stands at
// 0. Where neither a ticket nor an advertisement can serve, the request returns false and the
// tickets stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedRequest,
    ::testing::Values(
        RequestCase{"TicketBeatsReadyAdvertisement", 3, true, true, Request::TicketsAllowed, true, false, 2, true, false},
        RequestCase{"TicketWithoutConnection", 1, false, false, Request::TicketsAllowed, true, false, 0, true, false},
        RequestCase{"TicketIgnoredByAdvertisementOnly", 2, true, true, Request::AdvertisementOnly, true, false, 2, false, true},
        RequestCase{"AdvertisementOnlyWithoutConnection", 2, false, true, Request::AdvertisementOnly, false, true, 2, false, false},
        RequestCase{"AdvertisementWhenNoTicket", 0, true, true, Request::TicketsAllowed, true, false, 0, false, true},
        RequestCase{"NoTicketNoConnection", 0, false, true, Request::TicketsAllowed, false, true, 0, false, false},
        RequestCase{"NoTicketNothingLoaded", 0, true, false, Request::TicketsAllowed, false, true, 0, false, false},
        RequestCase{"AdvertisementOnlyNothingLoaded", 0, true, false, Request::AdvertisementOnly, false, true, 0, false, false}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

// The life of a shown advertisement

struct ShownAdvertisement : ::testing::Test {
    // No tickets and a loaded advertisement, so each ShowRewarded here leads to an advertisement
    // and not to a ticket grant.
    AdWorld world;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* silent = nullptr;

    void SetUp() override {
        // Static, so the clip is added to the library once and shared by all tests of this
        // fixture.
        static const engine::AudioClip* loop = engine::AudioClipLibrary::Instance().Add({"test_loop", 4});
        music = world.Object("Music")->AddComponent<engine::AudioSource>();
        music->clip = loop;
        music->loop = true;
        music->Play();
        // Has a clip but is never played, so a restart that ignored what was playing before would
        // show up here.
        silent = world.Object("Silent")->AddComponent<engine::AudioSource>();
        silent->clip = loop;
        world.recorder.grants.clear();
    }
};

// The full round of a watched advertisement: the request pauses time and sound, the end of the
// show brings the grant, and time and sound come back with it.
TEST_F(ShownAdvertisement, WatchedToTheEndGrantsOnceAndRestartsTheStoppedSounds) {
    ASSERT_TRUE(world.advertisements->ShowRewarded("ChestRewarded"));
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_FALSE(music->isPlaying());
    world.FinishShow();

    // Comparing the whole list checks the name and that it was granted exactly once.
    EXPECT_EQ(world.recorder.grants, std::vector<std::string>{"OnRewardedChestAdCallBack"});
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(silent->isPlaying()) << "only the sources that were playing come back";
    // The list of stopped sources is emptied once they play again, so a later grant does not
    // restart them a second time.
    EXPECT_TRUE(world.max->allAudioSourcesStopped.empty());
    EXPECT_TRUE(world.StepUntil([&] { return world.ads().IsReady(); })) << "the next advertisement is loaded";
}

TEST_F(ShownAdvertisement, ClosedEarlyResumesTimeButLeavesTheSoundsStoppedUntilTheNextGrant) {
    world.ads().ForceOutcome(engine::AdOutcome::ClosedEarly);
    ASSERT_TRUE(world.advertisements->ShowRewarded("ChestRewarded"));
    world.FinishShow();
    EXPECT_TRUE(world.recorder.grants.empty());
    EXPECT_EQ(engine::Time::Scale(), 1);
    // Time comes back when the advertisement closes, but the sounds come back only with a grant,
    // and an early close brings none.
    EXPECT_FALSE(music->isPlaying());

    // The first show used up the loaded advertisement, so a second request is refused until the
    // next load is in.
    ASSERT_TRUE(world.StepUntil([&] { return world.ads().IsReady(); }));
    world.ads().ForceOutcome(engine::AdOutcome::Watched);
    ASSERT_TRUE(world.advertisements->ShowRewarded("GloveRewarded"));
    world.FinishShow();
    EXPECT_EQ(world.recorder.grants, std::vector<std::string>{"OnRewardedGloveAdCallBack"});
    // The second advertisement restarts music that was stopped by the first one, so the list of
    // stopped sources has to last across shows.
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(ShownAdvertisement, DisplayFailureResumesTimeLogsAdFailAndGrantsNothing) {
    world.ads().ForceOutcome(engine::AdOutcome::DisplayFailed);
    // The request is accepted and time pauses although the show will fail; the failure is reported
    // only in a later frame.
    ASSERT_TRUE(world.advertisements->ShowRewarded("ChestRewarded"));
    EXPECT_EQ(engine::Time::Scale(), 0);
    // Waits for the logged failure itself, since this advertisement may never count as showing.
    ASSERT_TRUE(world.StepUntil([] { return !Logged("AdFail").empty(); }));

    EXPECT_TRUE(world.recorder.grants.empty());
    EXPECT_EQ(engine::Time::Scale(), 1);
    // Logged returns its vector by value, so the event is copied; a reference to front() would
    // dangle after this statement.
    const engine::AnalyticsEvent fail = Logged("AdFail").front();
    // Keys are compared as a list, so their order in the event counts as well as their names.
    EXPECT_EQ(Keys(fail.properties), (std::vector<std::string>{"Reward", "Provider", "AdType", "Reason"}));
    // Under Reward this event carries the ad unit id, not the placement that was asked for.
    EXPECT_EQ(std::get<std::string>(*fail.properties.Find("Reward")), world.ads().identifiers().rewardedAdUnitId);
    EXPECT_EQ(std::get<std::string>(*fail.properties.Find("Provider")), "rewarded_local");
    EXPECT_EQ(std::get<std::string>(*fail.properties.Find("AdType")), "rewarded");
    EXPECT_EQ(std::get<std::string>(*fail.properties.Find("Reason")), "The advertisement could not be shown");
    EXPECT_TRUE(Logged("AdComplete").empty());
    EXPECT_TRUE(world.StepUntil([&] { return world.ads().IsReady(); })) << "a new load follows the failure";
}

// Both events come from the same show and must carry the same six keys in the same order.
TEST_F(ShownAdvertisement, CompleteAndRevenueEventsCarryThePlacementAndTheSdkFigures) {
    ASSERT_TRUE(world.advertisements->ShowRewarded("RichMan"));
    world.FinishShow();
    ASSERT_EQ(Logged("AdComplete").size(), 1u);
    ASSERT_EQ(Logged("AdRevenue").size(), 1u);
    const std::vector<std::string> keys{"RewardName", "Provider", "AdType", "AdUnitId", "Revenue", "AdImpressionId"};
    for (const char* name : {"AdComplete", "AdRevenue"}) {
        SCOPED_TRACE(name);
        // Copied for the same reason as above: the vector behind front() lives only for this
        // statement.
        const engine::EventProperties p = Logged(name).front().properties;
        EXPECT_EQ(Keys(p), keys);
        EXPECT_EQ(std::get<std::string>(*p.Find("RewardName")), "RichMan");
        EXPECT_EQ(std::get<std::string>(*p.Find("Provider")), "rewarded_local");
        EXPECT_EQ(std::get<std::string>(*p.Find("AdUnitId")), world.ads().identifiers().rewardedAdUnitId);
        // std::get throws when the variant holds another type, so the reads also pin the types:
        // double for the revenue, int64_t for the impression id.
        double revenue = std::get<double>(*p.Find("Revenue"));
        // The simulated SDK picks the revenue from a range, so the check is against its bounds and
        // not one figure.
        EXPECT_GE(revenue, world.ads().simulation().revenue.min);
        EXPECT_LE(revenue, world.ads().simulation().revenue.max);
        int64_t impression = std::get<int64_t>(*p.Find("AdImpressionId"));
        // The impression id is a time in epoch seconds; 60 leaves room for the time between the
        // log entry and this line.
        EXPECT_NEAR(double(impression), double(engine::WallClock::EpochSeconds()), 60);
    }
}

TEST_F(ShownAdvertisement, ClickIsLoggedWithoutPlacement) {
    // AdWorld sets the chance to 0, which keeps AdClick out of the other tests; 1 makes this show
    // certain to be clicked.
    world.ads().simulation().clickChance = 1;
    ASSERT_TRUE(world.advertisements->ShowRewarded("RichMan"));
    world.FinishShow();
    ASSERT_EQ(Logged("AdClick").size(), 1u);
    // The same keys as the complete event but without RewardName.
    EXPECT_EQ(Keys(Logged("AdClick").front().properties),
              (std::vector<std::string>{"Provider", "AdType", "AdUnitId", "Revenue", "AdImpressionId"}));
}

// A newer request while an advertisement shows replaces the placement the grant goes to.
TEST_F(ShownAdvertisement, NewestRequestNamesTheGrant) {
    ASSERT_TRUE(world.advertisements->ShowRewarded("PlayerSpeedAd"));
    // Goes straight to MaxManager while the first advertisement is still pending. Only the
    // placement changes: one show runs, and both its grant and its AdComplete go to ChestRewarded.
    world.max->ShowRewarded("ChestRewarded");
    world.FinishShow();
    EXPECT_EQ(world.recorder.grants, std::vector<std::string>{"OnRewardedChestAdCallBack"});
    EXPECT_EQ(std::get<std::string>(*Logged("AdComplete").front().properties.Find("RewardName")), "ChestRewarded");
}

// Sources stopped in a level that is then replaced are gone; the grant must not touch them.
TEST_F(ShownAdvertisement, SoundsOfAnUnloadedLevelAreForgotten) {
    // An early close gives no grant, so the stopped sources are still listed when the level goes.
    world.ads().ForceOutcome(engine::AdOutcome::ClosedEarly);
    ASSERT_TRUE(world.advertisements->ShowRewarded("ChestRewarded"));
    world.FinishShow();
    // Without a listed source the rest of the test would prove nothing, so it stops here if the
    // list is empty.
    ASSERT_FALSE(world.max->allAudioSourcesStopped.empty());

    // Replaces the scene that holds the music, and with it the hub and the AdvertisementManager
    // that the later calls use.
    world.BuildLevel();
    world.Frames(2);
    ASSERT_TRUE(world.StepUntil([&] { return world.ads().IsReady(); }));
    world.ads().ForceOutcome(engine::AdOutcome::Watched);
    ASSERT_TRUE(world.advertisements->ShowRewarded("ChestRewarded"));
    world.FinishShow();
    EXPECT_EQ(world.recorder.grants, std::vector<std::string>{"OnRewardedChestAdCallBack"});
    EXPECT_TRUE(world.max->allAudioSourcesStopped.empty());
}

// Dispatch

struct DispatchCase {
    const char* placement;
    // Empty when the placement must raise no event.
    std::vector<std::string> grants;
};

class PlacementDispatch : public ::testing::TestWithParam<DispatchCase> {};

// Sets the placement and calls GiveReward directly, with no advertisement or ticket, so only the
// way from name to event is tested.
TEST_P(PlacementDispatch, RaisesExactlyItsGrant) {
    AdWorld world(0, false);
    // currentreward is static and the AdWorld constructor clears it, so it is set after the world
    // is built.
    MaxManager::currentreward = GetParam().placement;
    world.max->GiveReward();
    // The recorder listens to every event in GrantEvents, so a second event raised by mistake
    // fails the comparison too.
    EXPECT_EQ(world.recorder.grants, GetParam().grants);
}

// The last four rows expect nothing: other capitals, a trailing space, an empty name, and
// RewardClaimed, which is no placement although the hub has an OnRewardClaimed event.
INSTANTIATE_TEST_SUITE_P(
    Table, PlacementDispatch,
    ::testing::Values(DispatchCase{"PlayerSpeedAd", {"OnPlayerSpeedAdCallBack"}},
                      DispatchCase{"PlayerCapacityAd", {"OnPlayerCapacityAdCallBack"}},
                      DispatchCase{"HireWorkerAd", {"OnWorkerEmployeeAdCallBack"}},
                      DispatchCase{"WorkerSpeedAd", {"OnWorkerSpeedAdCallBack"}},
                      DispatchCase{"WorkerCapacityAD", {"OnWorkerCapacityAdCallBack"}},
                      DispatchCase{"ProfitMultiplierAd", {"OnMoneyAreaProfitAdUpgradeCallBack"}},
                      DispatchCase{"UpgraderRewarded", {"OnUpgraderCallBack"}},
                      DispatchCase{"ShoeRewarded", {"OnRewardedShoeAdCallBack"}},
                      DispatchCase{"VehicleRewarded", {"OnRewardedVehicleAdCallBack"}},
                      DispatchCase{"GloveRewarded", {"OnRewardedGloveAdCallBack"}},
                      DispatchCase{"ChestRewarded", {"OnRewardedChestAdCallBack"}},
                      DispatchCase{"3xWorkerRewarded", {"OnRewarded3xWorkerCallBack"}},
                      DispatchCase{"WorkerPermament", {"OnWorkerPermamentCallBack"}},
                      DispatchCase{"SuperWorker", {"OnSuperWorkerCallBack"}},
                      DispatchCase{"RichMan", {"OnRichManCallBack"}},
                      DispatchCase{"FreeRewardDaily", {"OnFreeRewardDaily"}},
                      DispatchCase{"2XOfflineReward", {"On2XOfflineRewardCallBack"}},
                      DispatchCase{"AdNameTenPlus", {"OnTenPlusAdWatched"}},
                      DispatchCase{"AdNameDoubleMoneyButton", {"On2XButtonAdWatched"}},
                      DispatchCase{"UnlockFrienchiseButton", {"OnUnlockFrienchiseWatched"}},
                      DispatchCase{"Blutos2XAdd", {"OnRewarded2XBlutosCallBack"}},
                      DispatchCase{"RFC2XAdd", {"OnRewarded2XRFCCallBack"}},
                      DispatchCase{"Blutos10PlusIncome", {"OnRewarded10PlusIncomeBlutosCallBack"}},
                      DispatchCase{"RFC10PlusIncome", {"OnRewarded10PlusIncomeRFCCallBack"}},
                      // Names compare exactly.
                      DispatchCase{"playerspeedad", {}}, DispatchCase{"PlayerSpeedAd ", {}}, DispatchCase{"", {}},
                      DispatchCase{"RewardClaimed", {}}));

TEST(PlacementTable, NamesAreUniqueAndOnlyTheFranchiseUnlockCompletesTheFranchise) {
    std::set<std::string_view> names;
    for (const RewardedPlacement& placement : RewardedPlacements()) {
        // insert reports false for a name already in the set, so a duplicate fails with its name.
        EXPECT_TRUE(names.insert(placement.name).second) << placement.name;
        EXPECT_EQ(placement.completesFranchise, placement.name == "UnlockFrienchiseButton") << placement.name;
    }
}

TEST(FranchiseUnlock, MapEventIsRaisedBeforeTheCompletionIsReported) {
    // One ticket lets the grant come inside ShowRewarded, so all events to compare are logged when
    // the call returns.
    AdWorld world(1);
    ASSERT_TRUE(world.advertisements->ShowRewarded("UnlockFrienchiseButton"));
    ASSERT_EQ(world.recorder.grants, std::vector<std::string>{"OnUnlockFrienchiseWatched"});
    ASSERT_EQ(Logged("FranchiseComplete").size(), 1u);
    const auto& events = engine::Services::Analytics().Events();
    size_t completedAt = 0;
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].name == "FranchiseComplete") completedAt = i;
    // The count taken at the grant is also the index the next event will get. With 5 events logged
    // by then, a completion that follows has index 5 or more, and one logged earlier has at most
    // 4.
    EXPECT_LE(world.recorder.analyticsCountAtGrant.front(), completedAt)
        << "the completion was logged before the map heard of the unlock";
}

// Start-up and load retry

TEST(AdStartUp, SdkInitialisationIsReportedAsBootStepTwoAndTheFirstLoadFollows) {
    // The ads are not started by the world, so only the Initializer below can start them.
    AdWorld world(0, false);
    world.Object("Initializer")->AddComponent<Initializer>();   // its SDK action starts the ads
    ASSERT_TRUE(world.StepUntil([] { return !Logged("Bootstrap").empty() && engine::Services::Ads().IsInitialized(); }));
    world.Seconds(0.2f);
    // Stays false when no Bootstrap event names the step, so a missing report fails like a wrong
    // number.
    bool stepTwo = false;
    for (const engine::AnalyticsEvent& event : Logged("Bootstrap"))
        if (std::get<std::string>(*event.properties.Find("StepName")) == "initialize_SDK")
            stepTwo = std::get<int64_t>(*event.properties.Find("StepNum")) == 2;
    EXPECT_TRUE(stepTwo);
    // The world cleared this static, so a match shows that start-up filled it in.
    EXPECT_EQ(MaxManager::rewardedAdUnitId, world.ads().identifiers().rewardedAdUnitId);
    EXPECT_TRUE(world.StepUntil([&] { return world.ads().IsReady(); }));
    EXPECT_TRUE(AdNetworkSettings::DataProcessingOptionsSet());
    EXPECT_TRUE(AdNetworkSettings::DataProcessingOptions().empty());
}

TEST(AdStartUp, SurvivesTheLevelThatMadeIt) {
    AdWorld world;
    // The second level gets a new hub, wallet and AdvertisementManager but no new MaxManager, so
    // the request below must reach the one from the first level.
    world.BuildLevel();
    world.Frames(2);
    EXPECT_EQ(MaxManager::Instance(), world.max);
    ASSERT_TRUE(world.advertisements->ShowRewarded("ChestRewarded"));
    world.FinishShow();
    EXPECT_EQ(world.recorder.grants, std::vector<std::string>{"OnRewardedChestAdCallBack"});
}

TEST(AdStartUp, ALaterScenesCopyGoesAwayAndTheFirstKeepsServing) {
    AdWorld world;
    for (int entry = 0; entry < 2; ++entry) {
        world.BuildLevel();
        // Each round enters a level that brings its own MaxManager; after two frames only the
        // first may be left.
        world.Object("MaxManager")->AddComponent<MaxManager>();
        world.Frames(2);
    }
    EXPECT_EQ(world.runtime->AllOfType<MaxManager>().size(), 1u);
    EXPECT_EQ(MaxManager::Instance(), world.max);
    ASSERT_TRUE(world.advertisements->ShowRewarded("ChestRewarded"));
    world.FinishShow();
    EXPECT_EQ(world.recorder.grants, std::vector<std::string>{"OnRewardedChestAdCallBack"});
}

// The delay is 2 to the power of the attempt, held at 64 from the sixth on: attempt 3 gives 8
// seconds, attempts 7 and 20 both give 64.
TEST(RetryDelay, DoublesFromTwoSecondsUpToSixtyFour) {
    const std::vector<std::pair<int, float>> table{{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {20, 64}};
    for (auto [attempt, seconds] : table) EXPECT_FLOAT_EQ(MaxManager::RetryDelaySeconds(attempt), seconds) << attempt;
}

// Game seconds from each failed load to the start of the load that retries it.
std::vector<float> RetryGaps(AdWorld& world, int failures) {
    std::vector<float> gaps;
    int loads = world.ads().loadsStarted();
    // Starting from the present count means that failures before this call are not timed.
    int failed = world.max->retryAttempt;
    // Empty until a failure is seen, so a load that follows no failure adds no gap.
    std::optional<float> failedAt;
    // The limit on game time ends the loop if retries stop coming. The seven gaps of the longest
    // use add up to 190 seconds.
    while (int(gaps.size()) < failures && engine::Time::Now() < 1000) {
        world.Frames(1);
        // A rise in the retry count marks the frame of a failure, a rise in loadsStarted below the
        // frame of the retry. Both are seen once per frame, so a gap is exact only to a frame or
        // so.
        if (world.max->retryAttempt > failed) failedAt = engine::Time::Now();
        failed = world.max->retryAttempt;
        if (world.ads().loadsStarted() == loads) continue;
        loads = world.ads().loadsStarted();
        if (failedAt) gaps.push_back(engine::Time::Now() - *failedAt);
        // Each gap needs its own failure; an old time would stretch the next one.
        failedAt.reset();
    }
    return gaps;
}

TEST(LoadRetry, FailedLoadsBackOffAndASuccessResetsTheCount) {
    AdWorld world(0, false);
    world.ads().ForceFill(false);
    world.max->InitMaxAds();
    // Lets the first load start before RetryGaps takes its counts, so the first gap belongs to
    // failure 1.
    ASSERT_TRUE(world.StepUntil([&] { return world.ads().loadsStarted() > 0; }));
    std::vector<float> gaps = RetryGaps(world, 7);
    const std::vector<float> expected{2, 4, 8, 16, 32, 64, 64};
    ASSERT_EQ(gaps.size(), expected.size());
    // The tolerance of 0.05 is three frames of 1/60 second.
    for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.05f) << "after failure " << i + 1;

    world.ads().ForceFill(true);
    // The load now under way may still fail and bring another wait of 64 seconds. That exceeds the
    // usual 3600 frames, or 60 seconds, so 4200 frames are allowed.
    ASSERT_TRUE(world.StepUntil([&] { return world.ads().IsReady(); }, 60 * 70));
    EXPECT_EQ(world.max->retryAttempt, 0);

    world.ads().ForceFill(false);
    // Uses up the loaded advertisement; the load after it fails, and a first gap of 2 seconds
    // instead of 64 shows that the count began again.
    world.ads().ShowRewarded("warm-up");
    world.FinishShow();
    gaps = RetryGaps(world, 1);
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_NEAR(gaps[0], 2, 0.05f);
}

TEST(LoadRetry, FailureRestoresTimeScale) {
    AdWorld world(0, false);
    world.ads().ForceFill(false);
    world.max->InitMaxAds();
    // Pauses time by hand while the load is pending; the failed load has to set it back to 1, with
    // no advertisement ever shown.
    engine::Time::SetScale(0);
    ASSERT_TRUE(world.StepUntil([&] { return world.max->retryAttempt > 0; }));
    EXPECT_EQ(engine::Time::Scale(), 1);
}

}  // namespace
