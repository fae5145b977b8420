/*
 * Tests how service settings are read from JSON and how faults in them are reported. The readers
 * fill a settings struct that already holds defaults and append a line of file, JSON pointer and
 * expectation for each bad value, leaving that default in place. Most tests call a reader directly
 * on a small document; the last one builds a data root on disk and lets a Runtime load it, which
 * joins the readers to the running services.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDirectory.h"
#include "platform/Runtime.h"
#include "platform/services/LocalAdMediation.h"
#include "platform/services/Localization.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"

using namespace engine;
using nlohmann::json;

namespace {

TEST(ServiceSettings, ShippedConfigurationLoadsWithoutProblems) {
    Runtime runtime;
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // problems themselves.
    EXPECT_EQ(Services::Local().problems(), std::vector<std::string>{});
    const AdIdentifiers& ids = Services::Ads().identifiers();
    // Checks only the form of the identifiers, so they can be replaced by others without touching
    // this test.
    EXPECT_TRUE(IsSdkKey(ids.sdkKey));
    EXPECT_TRUE(IsHexText(ids.rewardedAdUnitId, 16));
}

struct BadAdSetting {
    const char* document;
    const char* problem;   // after "ads.json: "
};

class BadAdSettingTest : public ::testing::TestWithParam<BadAdSetting> {};

TEST_P(BadAdSettingTest, IsReportedWithItsPointerAndKeepsTheDefault) {
    // The reader starts from a struct equal to this one, so any difference afterwards comes from
    // the document.
    AdSimulation defaults;
    AdSimulation read;
    std::vector<std::string> problems;
    ReadAdSimulation(json::parse(GetParam().document), "ads.json", read, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], std::string("ads.json: ") + GetParam().problem);
    // These fields are compared in every case, not only the one the document sets, so a bad value
    // must neither be stored nor disturb its neighbours.
    EXPECT_EQ(read.identifiers.sdkKey, defaults.identifiers.sdkKey);
    EXPECT_EQ(read.fillRate, defaults.fillRate);
    EXPECT_EQ(read.loadLatencySeconds.max, defaults.loadLatencySeconds.max);
    EXPECT_EQ(read.watchedWeight, defaults.watchedWeight);
}

INSTANTIATE_TEST_SUITE_P(Documents, BadAdSettingTest, ::testing::Values(
    BadAdSetting{R"({"sdkKey": "short"})", "/sdkKey: expected 86 letters and digits"},
    BadAdSetting{R"({"rewardedAdUnitId": "0123456789ABCDEF"})", "/rewardedAdUnitId: expected 16 lower-case hexadecimal characters"},
    BadAdSetting{R"({"fillRate": 1.5})", "/fillRate: expected a number from 0 to 1"},
    BadAdSetting{R"({"fillRate": "high"})", "/fillRate: expected a number"},
    BadAdSetting{R"({"loadLatencySeconds": [2, 1]})", "/loadLatencySeconds: expected 0 <= min <= max <= 3600"},
    BadAdSetting{R"({"outcomes": {"watched": 0, "closedEarly": 0, "displayFailed": 0}})", "/outcomes: expected at least one weight above 0"},
    BadAdSetting{R"({"outcomes": []})", "/outcomes: expected an object"}));

TEST(ServiceSettings, ALanguageThatIsNoFileNameIsRefused) {
    ServiceSettings read;
    std::vector<std::string> problems;
    // The language names a file in the locale folder, so a value with a path in it is refused and
    // the default "en" stays.
    ReadServiceSettings(json::parse(R"({"localization": {"language": "../../secrets"}})"), "services.json", read, problems);
    ASSERT_EQ(problems.size(), 1u);
    // Checks only the start of the message, namely the source and the pointer to the setting; the
    // explanation after it is left open.
    EXPECT_EQ(problems[0].rfind("services.json: /localization/language: ", 0), 0u);
    EXPECT_EQ(read.language, "en");
}

TEST(ServiceSettings, RemoteDefaultsAndFetchedValuesAreRead) {
    RemoteConfigSettings read;
    std::vector<std::string> problems;
    // The values differ from one another in kind: nested objects, a bool and a number, all read in
    // one pass without a problem.
    ReadRemoteConfigSettings(json::parse(R"({"defaults": {"variantName": ""}, "fetched": {"variantName": "variant_a"},
                                             "fetchSucceeds": false, "latencySeconds": 1.5})"),
                             "remote_config.json", read, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(read.fetched["variantName"], "variant_a");
    EXPECT_FALSE(read.fetchSucceeds);
    EXPECT_EQ(read.latencySeconds, 1.5);
}

}  // namespace

namespace {

TEST(ServiceSettingsFiles, ARuntimeReadsItsOwnDataRootAndKeepsDefaultsForBrokenValues) {
    testsupport::TempDirectory root;
    // Both folders must exist before the writes below, because opening an output file does not
    // create its parent folder.
    std::filesystem::create_directories(root.path / "config");
    std::filesystem::create_directories(root.path / "locale");
    // One good and one bad value in the same file: the fill rate must be taken over although the
    // watch time is rejected.
    root.Write("config/ads.json", R"({"fillRate": 0.25, "watchSeconds": -1})");
    // A file that cannot be parsed costs one report and must not keep the other files from
    // loading.
    root.Write("config/remote_config.json", "{ not json");
    root.Write("config/services.json", R"({"network": {"reachable": false}, "localization": {"language": "de"}})");
    root.Write("locale/de.json", R"({"Slider.Level": "Stufe"})");
    RuntimeOptions options;
    options.dataRoot = root.str();
    Runtime runtime(options);

    EXPECT_EQ(Services::Local().ads().simulation().fillRate, 0.25);
    EXPECT_EQ(Services::Local().ads().simulation().watchSeconds, AdSimulation().watchSeconds);
    EXPECT_FALSE(Services::Local().reachable());
    EXPECT_EQ(Services::Locale().Get("Slider.Level"), "Stufe");
    // The whole list is compared, so the order counts as well: ads.json is reported before
    // remote_config.json, and services.json adds nothing.
    EXPECT_EQ(Services::Local().problems(), (std::vector<std::string>{
        root.File("config/ads.json") + ": /watchSeconds: expected a number from 0 to 3600",
        root.File("config/remote_config.json") + ": /: not valid JSON"}));
}

}  // namespace
