// The analytics session: first runs and first runs of the day across restarts on one device, the
// session identity and duration, the one live instance, and the A/B group from the remote value.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "analytics/SessionCalculator.h"
#include "platform/Runtime.h"
#include "platform/clock/Culture.h"
#include "platform/clock/WallClock.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/services/LocalRemoteConfiguration.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"

namespace {

using engine::DateTime;
using engine::Prefs;

// The optional is dereferenced unchecked, so the parts must form a real date and time.
DateTime At(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    return *DateTime::FromParts(year, month, day, hour, minute, second);
}

// One device: its preferences live in a directory that outlasts each run.
class Device {
public:
    // The test's name and the process id keep the directories of different tests and of parallel
    // test processes apart. Clearing the path first means that a leftover from an earlier process
    // with the same id cannot pass for saved sessions.
    Device() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        directory = std::filesystem::temp_directory_path() /
                    ("tater-session-" + std::string(test->name()) + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(directory);
        // The names of parameterized tests contain a slash, as in
        // "FollowsTheRemoteVariant/variant_a", so the path can gain a level and its parent has to
        // be created too.
        std::filesystem::create_directories(directory);
    }
    ~Device() {
        // The runtime goes first because its preferences live in the directory removed next. The
        // error code keeps a failed removal from throwing out of the destructor.
        runtime.reset();
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    // Starts the game at a local time (UTC+2) and runs its first frame.
    SessionCalculator& Launch(DateTime localTime, const engine::Culture& culture = engine::Culture::Invariant()) {
        // Ends the previous run properly, so its quit code has run and its preferences are in
        // place before the next run reads them. The reference returned by an earlier Launch must
        // not be used after this.
        Close();
        // Statics outlive a runtime within one test process, so both are reset by hand. Otherwise
        // the second run would still see the first run's "first ever" flag and id.
        SessionCalculator::isFirstSessionEver = false;   // a new process
        SessionCalculator::session_id.clear();
        engine::RuntimeOptions options;
        // Preferences must go to disk here: they are the only thing that carries the session count
        // and the saved day from one run to the next.
        options.inMemoryPrefs = false;
        options.dataDirectory = directory.string();
        runtime = std::make_unique<engine::Runtime>(options);
        // The fake clock takes UTC, so the offset is subtracted: 10:00 local time less 120 minutes
        // is set as 08:00. Clock and culture are both set before the component exists, because its
        // start-up code works with dates.
        engine::WallClock::SetFake(localTime.AddSeconds(-utcOffsetMinutes * 60.0), utcOffsetMinutes);
        engine::Culture::SetCurrent(culture);
        runtime->NewActiveScene("Loading", 0);
        session = runtime->activeScene().CreateObject("Session")->AddComponent<SessionCalculator>();
        runtime->StepFrames(1);
        return *session;
    }
    // Quits before destroying, so that the game sees a regular end of the run. Without a runtime
    // it does nothing, which lets the first Launch call it too.
    void Close() {
        if (!runtime) return;
        runtime->Quit();
        runtime.reset();
    }

    engine::Runtime& live() { return *runtime; }
    // Returns copies in the order they were logged. The name must match exactly, and the result is
    // empty if no such event exists.
    std::vector<engine::AnalyticsEvent> Logged(const std::string& name) const {
        std::vector<engine::AnalyticsEvent> found;
        for (const auto& event : engine::Services::Analytics().Events())
            if (event.name == name) found.push_back(event);
        return found;
    }

    static constexpr int utcOffsetMinutes = 120;
    SessionCalculator* session = nullptr;

private:
    std::filesystem::path directory;
    std::unique_ptr<engine::Runtime> runtime;
};

// A missing key or a value of another type is recorded as a failure and yields T{}, so the test
// goes on to its remaining checks instead of ending in an exception from std::get.
template <class T> T Property(const engine::AnalyticsEvent& event, const std::string& key) {
    const engine::AnalyticsValue* value = event.properties.Find(key);
    EXPECT_TRUE(value && std::holds_alternative<T>(*value)) << key;
    return value && std::holds_alternative<T>(*value) ? std::get<T>(*value) : T{};
}

// Runs of one device

struct Run {
    DateTime localTime;
    bool firstEver;
    bool firstOfDay;
    int sessionCount;
};

// All runs share one Device, so each sees the preferences left by the runs before it. The
// expectation of a single SessionStart per run also relies on the analytics events starting empty
// with every Launch.
void CheckRuns(const std::vector<Run>& runs, const engine::Culture& culture) {
    Device device;
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1) + " at " + runs[i].localTime.ToString());
        SessionCalculator& session = device.Launch(runs[i].localTime, culture);
        EXPECT_EQ(SessionCalculator::isFirstSessionEver, runs[i].firstEver);
        EXPECT_EQ(session.isFirstSession, runs[i].firstOfDay);
        EXPECT_EQ(Prefs::GetInt(SessionCalculator::Session_Count), runs[i].sessionCount);
        auto starts = device.Logged("SessionStart");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(Property<bool>(starts[0], "first_daily_session"), runs[i].firstOfDay);
        // The saved day reads back, in the device's culture, as that day's midnight.
        auto saved = DateTime::Parse(Prefs::GetString(SessionCalculator::SessionStartTimeKey), culture);
        ASSERT_TRUE(saved.has_value()) << Prefs::GetString(SessionCalculator::SessionStartTimeKey);
        // Only the day is kept: after the run at 23:59:59 on 9 March the saved value must still
        // read back as 9 March at 00:00.
        EXPECT_EQ(*saved, runs[i].localTime.Date());
    }
}

// The second and third runs are two seconds apart but on different days, so the day decides and
// not the time elapsed. The last run goes back from 14 March to 9 March and still counts as first
// of its day: a different day is enough, it need not be a later one. The count rises with every
// run.
const std::vector<Run> aWeekOfPlay{
    {At(2026, 3, 9, 10), true, true, 1},
    {At(2026, 3, 9, 23, 59, 59), false, false, 2},
    {At(2026, 3, 10, 0, 0, 1), false, true, 3},
    {At(2026, 3, 10, 18), false, false, 4},
    {At(2026, 3, 14, 8), false, true, 5},
    {At(2026, 3, 9, 12), false, true, 6},   // the clock was set back a few days
};

TEST(SessionRuns, FirstEverFirstOfTheDayAndCountInvariantCulture) { CheckRuns(aWeekOfPlay, engine::Culture::Invariant()); }
// German dates put the day first and US dates the month. Reading 9 March in the wrong order gives
// 3 September, a valid date that raises no error, so the comparison with the expected day is what
// catches it.
TEST(SessionRuns, FirstEverFirstOfTheDayAndCountGermanCulture) { CheckRuns(aWeekOfPlay, *engine::Culture::Find("de-DE")); }
TEST(SessionRuns, FirstEverFirstOfTheDayAndCountUsCulture) { CheckRuns(aWeekOfPlay, *engine::Culture::Find("en-US")); }

// Identity and duration

TEST(SessionIdentity, StartCarriesStartTimeAndEndCarriesQuitTimeAndWholeSeconds) {
    Device device;
    device.Launch(At(2026, 3, 9, 10));
    int64_t startEpoch = engine::WallClock::EpochSeconds();
    EXPECT_EQ(SessionCalculator::session_id, std::to_string(startEpoch));
    auto starts = device.Logged("SessionStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(Property<std::string>(starts[0], "session_id"), std::to_string(startEpoch));

    // The fraction is dropped, not rounded: 95.7 seconds are reported as 95, and the end's id is
    // the start's epoch second plus 95.
    engine::WallClock::Advance(95.7);
    // Quit is called on the live runtime instead of through Close, which would also destroy it
    // before the logged events are read.
    device.live().Quit();
    auto ends = device.Logged("SessionEnd");
    ASSERT_EQ(ends.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : ends[0].properties) keys.push_back(key);
    // The vector comparison fixes the order of the keys as well as their presence.
    EXPECT_EQ(keys, (std::vector<std::string>{"first_daily_session", "session_id", "session_duration"}));
    EXPECT_EQ(Property<int64_t>(ends[0], "session_duration"), 95);
    EXPECT_EQ(Property<std::string>(ends[0], "session_id"), std::to_string(startEpoch + 95));
    EXPECT_TRUE(Property<bool>(ends[0], "first_daily_session"));
}

TEST(SessionIdentity, ClockSetBackDuringPlayReportsNoNegativeDuration) {
    Device device;
    device.Launch(At(2026, 3, 9, 10));
    // The quit now comes an hour before the start, a difference of -3600 seconds, which must be
    // reported as 0.
    engine::WallClock::Advance(-3600);
    device.live().Quit();
    auto ends = device.Logged("SessionEnd");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Property<int64_t>(ends[0], "session_duration"), 0);
}

TEST(SessionIdentity, OneLiveInstanceSurvivesSceneLoadsAndLaterOnesOnlyCount) {
    Device device;
    SessionCalculator& first = device.Launch(At(2026, 3, 9, 10));
    std::string id = SessionCalculator::session_id;
    device.live().NewActiveScene("Harbor", 1);
    device.live().StepFrames(2);
    EXPECT_EQ(SessionCalculator::Instance, &first);

    // A second component, as happens when a scene containing one is loaded again. It must raise
    // the saved count to 2 and then disappear, leaving the first instance, its id and its single
    // SessionStart alone.
    device.live().activeScene().CreateObject("Session")->AddComponent<SessionCalculator>();
    device.live().StepFrames(2);
    EXPECT_EQ(SessionCalculator::Instance, &first);
    EXPECT_EQ(device.live().AllOfType<SessionCalculator>().size(), 1u);
    EXPECT_EQ(Prefs::GetInt(SessionCalculator::Session_Count), 2);
    EXPECT_EQ(device.Logged("SessionStart").size(), 1u);
    EXPECT_EQ(SessionCalculator::session_id, id);
    EXPECT_TRUE(engine::Services::Analytics().IsInitialized());
}

// A/B group

struct GroupCase {
    const char* variant;
    bool fetchSucceeds;
    const char* group;   // null: no group set
};

class AbTestGroup : public ::testing::TestWithParam<GroupCase> {};

TEST_P(AbTestGroup, FollowsTheRemoteVariant) {
    const GroupCase& c = GetParam();
    Device device;
    device.Launch(At(2026, 3, 9, 10));
    auto& remote = engine::Services::Local().remoteConfig();
    // The fetch was requested during Launch but has not landed yet, so values set here are still
    // in time for it. The failing case gets the same values and must ignore them.
    remote.settings().fetched = {{"variantName", c.variant}};
    remote.ForceFetchSucceeds(c.fetchSucceeds);
    // The start-up fetch was asked for on the first frame; give it time to land.
    device.live().StepSeconds(2);
    const engine::AnalyticsValue* group = engine::Services::Analytics().UserProperties().Find("ab_test_group");
    if (!c.group) {
        // No group means that the property is absent, not that it is set to an empty text.
        EXPECT_EQ(group, nullptr);
        return;
    }
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(std::get<std::string>(*group), c.group);
}

// The names are shifted: "variant_a" is the baseline and "variant_b" is reported as "VariantA".
// Matching is exact, so "Variant_A" sets no group, and neither does an unknown or empty variant or
// a failed fetch.
INSTANTIATE_TEST_SUITE_P(Variants, AbTestGroup,
                         ::testing::Values(GroupCase{"variant_a", true, "Baseline"}, GroupCase{"variant_b", true, "VariantA"},
                                           GroupCase{"variant_c", true, nullptr}, GroupCase{"Variant_A", true, nullptr},
                                           GroupCase{"", true, nullptr}, GroupCase{"variant_a", false, nullptr}),
                         [](const ::testing::TestParamInfo<GroupCase>& info) {
                             // Test names must be unique and not empty. "variant_a" occurs twice,
                             // so the failed fetch gets a suffix, and the empty variant gets a
                             // word of its own.
                             std::string name = std::string(info.param.variant) + (info.param.fetchSucceeds ? "" : "_fetch_failed");
                             return name.empty() ? std::string("empty") : name;
                         });

}  // namespace
