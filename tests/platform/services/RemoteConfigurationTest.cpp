#include <gtest/gtest.h>

#include <optional>

#include "platform/Runtime.h"
#include "platform/services/LocalRemoteConfiguration.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

class RemoteConfigurationTest : public ::testing::Test {
protected:
    RemoteConfigurationTest() {
        runtime.NewActiveScene("Test", 1);
        RemoteConfigSettings& settings = remote.settings();
        // Defaults and fetched values differ for each key, so a read shows which set is in force.
        // The fetched number and flag are given as text to cover conversion on reading.
        settings.defaults = {{"variantName", ""}, {"TablePrice", 100}, {"adsOn", false}};
        settings.fetched = {{"variantName", "variant_b"}, {"TablePrice", "250"}, {"adsOn", "true"}};
        settings.fetchSucceeds = true;
        settings.latencySeconds = 0.3;
    }

    // The start-up path: dependencies, a fresh fetch, and activation when the fetch succeeded.
    void FetchAndActivate() {
        // Each step starts in the callback of the one before. These callbacks write to the
        // fixture, which is still alive when they run because the stepping happens inside this
        // method.
        remote.CheckDependencies([this](bool available) {
            dependenciesAvailable = available;
            remote.Fetch(0, [this](bool completed) {
                fetchCompleted = completed;
                if (!completed || remote.lastFetchStatus() != FetchStatus::Success) return;
                remote.Activate([this](bool changed) { activated = changed; });
            });
        });
        // One second is ample for the latency of 0.3 set above, so the chain has finished when
        // this returns.
        runtime.StepSeconds(1);
    }

    RuntimeOptions options;
    Runtime runtime{options};
    LocalRemoteConfiguration& remote = Services::Local().remoteConfig();
    bool dependenciesAvailable = false;
    // Empty means that the callback never ran, which a plain bool could not tell apart from a
    // result of false.
    std::optional<bool> fetchCompleted;
    std::optional<bool> activated;
};

TEST_F(RemoteConfigurationTest, ValuesReadAsDefaultsUntilActivated) {
    EXPECT_EQ(remote.lastFetchStatus(), FetchStatus::Pending);
    // Fetches without a completion callback and never activates. The status turns to Success while
    // the values stay at their defaults.
    remote.Fetch(0, nullptr);
    runtime.StepSeconds(1);
    EXPECT_EQ(remote.lastFetchStatus(), FetchStatus::Success);
    EXPECT_EQ(remote.GetString("variantName"), "");
    EXPECT_EQ(remote.GetNumber("TablePrice"), 100);
}

TEST_F(RemoteConfigurationTest, SuccessfulFetchActivatesTheFetchedValues) {
    Time::SetScale(0);   // callbacks run on unscaled time
    FetchAndActivate();
    EXPECT_TRUE(dependenciesAvailable);
    EXPECT_EQ(fetchCompleted, true);
    EXPECT_EQ(activated, true);
    EXPECT_EQ(remote.GetString("variantName"), "variant_b");
    EXPECT_EQ(remote.GetNumber("TablePrice"), 250);   // fetched as text, read as a number
    EXPECT_TRUE(remote.GetBool("adsOn"));
    EXPECT_EQ(remote.GetString("missing"), "");
    EXPECT_FALSE(remote.Has("missing"));
}

TEST_F(RemoteConfigurationTest, SecondActivationWithoutANewFetchChangesNothing) {
    FetchAndActivate();
    std::optional<bool> again;
    remote.Activate([&](bool changed) { again = changed; });
    runtime.StepFrames(2);
    // The callback must have run and said false, because the fetched values are already active. An
    // empty optional would fail this comparison too.
    EXPECT_EQ(again, false);
    EXPECT_EQ(remote.GetString("variantName"), "variant_b");
}

struct FailureCase {
    const char* name;
    bool configSucceeds;
    // An empty value leaves the configured result in charge; otherwise this one overrides it.
    std::optional<bool> forced;
    bool reachable;
};

class RemoteFetchFailureTest : public RemoteConfigurationTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteFetchFailureTest, FailedFetchCompletesAsFailureAndKeepsDefaults) {
    remote.settings().fetchSucceeds = GetParam().configSucceeds;
    remote.ForceFetchSucceeds(GetParam().forced);
    Services::Local().SetReachable(GetParam().reachable);
    FetchAndActivate();
    // A failed fetch still completes, so this flag alone does not mean success. FetchAndActivate
    // therefore checks lastFetchStatus as well, and activation is never asked for.
    EXPECT_EQ(fetchCompleted, true);
    EXPECT_EQ(remote.lastFetchStatus(), FetchStatus::Failure);
    EXPECT_FALSE(activated.has_value());
    EXPECT_EQ(remote.GetString("variantName"), "");
    EXPECT_EQ(remote.GetNumber("TablePrice"), 100);
}

// Each row has a single cause of failure. The second succeeds by configuration but is forced to
// fail; the third is configured and forced to succeed, yet fails because the network is
// unreachable.
INSTANTIATE_TEST_SUITE_P(Causes, RemoteFetchFailureTest, ::testing::Values(
    FailureCase{"ConfiguredToFail", false, std::nullopt, true},
    FailureCase{"ForcedToFail", true, false, true},
    FailureCase{"Unreachable", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigurationTest, ForcedSuccessOverridesTheConfiguredFailure) {
    remote.settings().fetchSucceeds = false;
    remote.ForceFetchSucceeds(true);
    FetchAndActivate();
    EXPECT_EQ(remote.lastFetchStatus(), FetchStatus::Success);
    EXPECT_EQ(remote.GetString("variantName"), "variant_b");
}

}  // namespace
