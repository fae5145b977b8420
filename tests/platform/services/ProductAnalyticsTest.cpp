/*
 * Tests product analytics from the property list up to the log file. EventProperties keeps keys in
 * order and values in their own kind; LogEvent stores events in memory and, when the runtime has a
 * data directory, appends them to analytics.jsonl as one JSON object per line. The fixture
 * supplies such a directory, and the free tests build their own runtimes to cover a second run, a
 * run without a directory and the check of the key.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDirectory.h"
#include "platform/Runtime.h"
#include "platform/services/LocalProductAnalytics.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"

using namespace engine;
using nlohmann::ordered_json;

namespace {

// Parses one JSON value per line. A blank or half-written line makes parse throw and so fails the
// test, which also checks that each record ends with its line.
std::vector<ordered_json> ReadLines(const std::string& path) {
    std::vector<ordered_json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(ordered_json::parse(line));
    return lines;
}

// Gives the keys in file order. This works because ordered_json keeps insertion order, whereas the
// plain json type would sort them and hide a wrong order.
std::vector<std::string> KeysOf(const ordered_json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

TEST(EventProperties, KeepTheOrderKeysWereFirstSet) {
    EventProperties properties;
    // Setting alpha again replaces its value but keeps its place: the order stays zeta, alpha,
    // mid, while alpha now reads "b".
    properties.Set("zeta", 1).Set("alpha", "a").Set("mid", 2.5).Set("alpha", "b");
    std::vector<std::string> keys;
    for (const auto& [key, value] : properties) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(std::get<std::string>(*properties.Find("alpha")), "b");
}

// Literals must keep their kind: a bool must not turn into a number, nor a text into a bool.
TEST(EventProperties, ValuesKeepTheirKind) {
    EventProperties properties;
    // Whole numbers of either width are read back as int64_t and the float as double. The value 1
    // << 40 does not fit in 32 bits, so it would show any narrowing on the way, and 0.5 is exact
    // in both float and double.
    properties.Set("flag", true).Set("count", 3).Set("big", int64_t(1) << 40).Set("ratio", 0.5f).Set("name", "chips")
        .Set("text", std::string("sauce"));
    EXPECT_TRUE(std::holds_alternative<bool>(*properties.Find("flag")));
    EXPECT_EQ(std::get<int64_t>(*properties.Find("count")), 3);
    EXPECT_EQ(std::get<int64_t>(*properties.Find("big")), int64_t(1) << 40);
    EXPECT_EQ(std::get<double>(*properties.Find("ratio")), 0.5);
    EXPECT_EQ(std::get<std::string>(*properties.Find("name")), "chips");
    EXPECT_EQ(std::get<std::string>(*properties.Find("text")), "sauce");
}

class ProductAnalyticsTest : public ::testing::Test {
protected:
    ProductAnalyticsTest() { runtime.NewActiveScene("Test", 1); }

    RuntimeOptions Options() {
        RuntimeOptions o;
        o.dataDirectory = directory.str();
        return o;
    }

    // The directory is declared first so that Options can read its path, and so that it outlives
    // the runtime that writes into it.
    testsupport::TempDirectory directory;
    Runtime runtime{Options()};
    LocalProductAnalytics& analytics = Services::Local().analytics();
};

TEST_F(ProductAnalyticsTest, EventsAreKeptInMemoryWithTheirPropertiesInOrder) {
    analytics.LogEvent("Bootstrap", EventProperties().Set("StepNum", 1).Set("StepName", "remote_config"));
    runtime.StepFrames(2);
    analytics.LogEvent("SessionStart");

    ASSERT_EQ(analytics.Events().size(), 2u);
    const AnalyticsEvent& first = analytics.Events()[0];
    EXPECT_EQ(first.name, "Bootstrap");
    ASSERT_EQ(first.properties.size(), 2u);
    EXPECT_EQ(first.properties.items()[0].first, "StepNum");
    EXPECT_EQ(first.properties.items()[1].first, "StepName");
    // Events carry the frame they were logged in. Two frames were stepped between them, so the
    // numbers differ by exactly two, whatever the first one was.
    EXPECT_EQ(analytics.Events()[1].frame, first.frame + 2);
}

TEST_F(ProductAnalyticsTest, EventsAndUserPropertiesAreAppendedAsJsonLines) {
    analytics.LogEvent("ResourceChange", EventProperties()
        .Set("resource_name", "money").Set("change_amount", -40).Set("balance", 60).Set("context", "pad"));
    analytics.SetUserProperty("ab_test_group", "Baseline");

    std::vector<ordered_json> lines = ReadLines(directory.File("analytics.jsonl"));
    // Events and user properties share one log, so the two calls give two lines in the order they
    // were made.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "ResourceChange");
    EXPECT_EQ(KeysOf(lines[0]["properties"]), (std::vector<std::string>{"resource_name", "change_amount", "balance", "context"}));
    EXPECT_EQ(lines[0]["properties"]["change_amount"], -40);
    EXPECT_EQ(lines[1]["userProperty"], "ab_test_group");
    EXPECT_EQ(lines[1]["value"], "Baseline");
    EXPECT_EQ(std::get<std::string>(*analytics.UserProperties().Find("ab_test_group")), "Baseline");
}

// Long play: memory holds only the latest events, the log every one, in order.
TEST_F(ProductAnalyticsTest, MemoryKeepsTheLatestEventsAndTheLogKeepsThemAll) {
    // Logs well past the limit, and not a multiple of it, so that memory has to be trimmed several
    // times and the end does not fall on a round number. With a limit of 200 this would be 1007
    // events.
    const int logged = int(ProductAnalytics::keptEvents) * 5 + 7;
    for (int i = 0; i < logged; ++i) analytics.LogEvent("ResourceChange", EventProperties().Set("balance", i));
    EXPECT_EQ(analytics.LoggedEventCount(), logged);
    const auto& kept = analytics.Events();
    // The count may lie anywhere from the limit to twice the limit, which leaves room for trimming
    // in batches instead of at each event.
    ASSERT_GE(kept.size(), ProductAnalytics::keptEvents);
    EXPECT_LE(kept.size(), 2 * ProductAnalytics::keptEvents);
    // The kept events must be the newest ones without a gap. With 1007 logged and 300 kept, entry
    // 0 has balance 707 and entry 299 has balance 1006.
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(std::get<int64_t>(*kept[i].properties.Find("balance")), logged - int64_t(kept.size()) + int64_t(i)) << i;
    std::vector<ordered_json> lines = ReadLines(directory.File("analytics.jsonl"));
    ASSERT_EQ(lines.size(), size_t(logged));
    EXPECT_EQ(lines.front()["properties"]["balance"], 0);
    EXPECT_EQ(lines.back()["properties"]["balance"], logged - 1);
}

TEST(ProductAnalyticsFile, ANewRunAppendsToTheLinesOfTheLastOne) {
    testsupport::TempDirectory directory;
    RuntimeOptions options;
    options.dataDirectory = directory.str();
    // Each pass builds and destroys a whole runtime on the same directory, so the second one finds
    // a file already there and must add to it, not truncate it.
    for (const char* name : {"SessionStart", "SessionEnd"}) {
        Runtime runtime(options);
        Services::Analytics().LogEvent(name);
    }
    std::vector<ordered_json> lines = ReadLines(directory.File("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "SessionEnd");
}

TEST(ProductAnalyticsFile, WithoutADataDirectoryNothingIsWritten) {
    Runtime runtime;
    Services::Analytics().LogEvent("SessionStart");
    // An empty path means there is no log file. The event is still kept in memory.
    EXPECT_EQ(Services::Local().analytics().filePath(), "");
    EXPECT_EQ(Services::Analytics().Events().size(), 1u);
}

TEST(ProductAnalyticsKey, ConfiguredKeyIsAcceptedAndAMalformedOneReported) {
    Runtime runtime;
    ProductAnalytics& analytics = Services::Analytics();
    analytics.Initialize(analytics.configuredApiKey());
    EXPECT_TRUE(Services::Local().problems().empty());
    analytics.Initialize("not-a-key");
    ASSERT_EQ(Services::Local().problems().size(), 1u);
    // Looks for the part of the message that states the expected form, so the rest of the wording
    // can change without breaking the test.
    EXPECT_NE(Services::Local().problems()[0].find("32 lower-case hexadecimal"), std::string::npos);
}

}  // namespace
