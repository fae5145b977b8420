// The analytics records: each turns into exactly its keys, in order, with typed values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AnalyticsFTUE.h"
#include "analytics/FrancihseComplete.h"
#include "analytics/ResourceChangeEvent.h"
#include "analytics/SessionEndEvent.h"
#include "analytics/SessionStartEvent.h"
#include "monetization/AdEventInfo.h"

namespace {

using engine::AnalyticsValue;
using engine::EventProperties;

// One row of the table below: the record already converted to properties, and the pairs it must
// equal. The expected side is a vector because the order of the keys is part of the check.
struct RecordCase {
    const char* name;
    EventProperties properties;
    std::vector<std::pair<std::string, AnalyticsValue>> expected;
};

class RecordProperties : public ::testing::TestWithParam<RecordCase> {};

// Compares position by position, so a missing, extra, renamed or reordered key fails, and so does
// a value of another type.
TEST_P(RecordProperties, HaveExactlyTheirKeysInOrder) {
    const RecordCase& c = GetParam();
    // An assertion rather than an expectation: with unequal sizes the test stops here, and the
    // loop cannot index past the end of the shorter list.
    ASSERT_EQ(c.properties.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(c.properties.items()[i].first, c.expected[i].first);
        // The values are variants, which are equal only if they hold the same alternative. A
        // duration of 95 stored as a double would therefore not match int64_t(95).
        EXPECT_EQ(c.properties.items()[i].second, c.expected[i].second) << c.expected[i].first;
    }
}

using V = AnalyticsValue;
// Expected values spell out their types because the comparison depends on them. The ad records
// show how the constructors differ: four texts give a failure with a Reason, while three texts, a
// revenue and an impression id give a click. A reward name in front of those makes a completion.
// The first argument therefore lands under "Reward", "Provider" or "RewardName" depending on the
// form used. The last argument turns each row's name into the test's name, so the names must be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordProperties,
    ::testing::Values(
        RecordCase{"SessionStart", SessionStartEvent(true, "1773043200").Convert(),
                   {{"first_daily_session", V(true)}, {"session_id", V(std::string("1773043200"))}}},
        RecordCase{"SessionEnd", SessionEndEvent(false, "1773043295", 95).ToDictionary(),
                   {{"first_daily_session", V(false)}, {"session_id", V(std::string("1773043295"))},
                    {"session_duration", V(int64_t(95))}}},
        RecordCase{"Ftue", AnalyticsFTUE(1, "FirstFranchiseTutorial", 3, "Collect the money", true).Convert(),
                   {{"tutorial_nb", V(int64_t(1))}, {"tutorial_name", V(std::string("firstfranchisetutorial"))},
                    {"tutorial_step_nb", V(int64_t(3))}, {"tutorial_step_name", V(std::string("Collect the money"))},
                    {"tutorial_end", V(true)}, {"level_number", V(int64_t(1))}}},
        RecordCase{"ResourceChange", ResourceChangeEvent("money", -250, 1750, "PlayerSpeed_harbor").Convert(),
                   {{"resource_name", V(std::string("money"))}, {"change_amount", V(int64_t(-250))},
                    {"balance", V(int64_t(1750))}, {"context", V(std::string("PlayerSpeed_harbor"))}}},
        RecordCase{"FranchiseComplete", FrancihseComplete("2", "Harbor", 140, 100).Convert(),
                   {{"fr_number", V(std::string("2"))}, {"fr_name", V(std::string("Harbor"))},
                    {"total_customers", V(int64_t(140))}, {"process", V(int64_t(100))}}},
        RecordCase{"AdFail", AdEventInfo("unit", "net", "rewarded", "No fill").GetEventProp(),
                   {{"Reward", V(std::string("unit"))}, {"Provider", V(std::string("net"))},
                    {"AdType", V(std::string("rewarded"))}, {"Reason", V(std::string("No fill"))}}},
        RecordCase{"AdClick", AdEventInfo("net", "rewarded", "unit", 0.0125, int64_t(4102444800)).GetEventProp(),
                   {{"Provider", V(std::string("net"))}, {"AdType", V(std::string("rewarded"))},
                    {"AdUnitId", V(std::string("unit"))}, {"Revenue", V(0.0125)}, {"AdImpressionId", V(int64_t(4102444800))}}},
        RecordCase{"AdComplete", AdEventInfo("ChestRewarded", "net", "rewarded", "unit", 0.01, int64_t(7)).GetEventProp(),
                   {{"RewardName", V(std::string("ChestRewarded"))}, {"Provider", V(std::string("net"))},
                    {"AdType", V(std::string("rewarded"))}, {"AdUnitId", V(std::string("unit"))}, {"Revenue", V(0.01)},
                    {"AdImpressionId", V(int64_t(7))}}}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(FtueRecord, TutorialNameIsLowerCaseWithBlanksAsUnderscoresAndLevelDefaultsToOne) {
    // Each blank becomes its own underscore, with no trimming or merging: the two leading and two
    // inner blanks of the third name give two underscores in each place. An empty name stays
    // empty.
    const std::vector<std::pair<std::string, std::string>> names{
        {"FirstFranchiseTutorial", "firstfranchisetutorial"},
        {"First Franchise Tutorial", "first_franchise_tutorial"},
        {"  Two  Blanks", "__two__blanks"},
        {"", ""},
    };
    for (const auto& [given, reported] : names) {
        AnalyticsFTUE record(1, given, 0, "Step One", false);
        EXPECT_EQ(record.TutorialName, reported) << given;
        EXPECT_EQ(record.TutorialStepName, "Step One") << "the step name is kept as given";
        // The constructor call above passes no level, so this checks the default value.
        EXPECT_EQ(record.LevelNumber, 1);
    }
}

}  // namespace
