/*
 * Runs one analytics session from creation to quit. Creation starts the SDK and counts the session
 * before the instance is claimed, the start opens the session only on the object that holds the
 * claim, and quitting reports its length. Beside this a chain of callbacks leads from the
 * dependency check through fetch and activation to the A/B group, each link first checking that
 * this object is still the live instance.
 */
#include "analytics/SessionCalculator.h"

#include <algorithm>
#include <limits>

#include "analytics/SessionEndEvent.h"
#include "analytics/SessionStartEvent.h"
#include "core/DateUtils.h"
#include "platform/clock/Culture.h"
#include "platform/clock/WallClock.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/LastingInstance.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/RemoteConfiguration.h"
#include "platform/services/Services.h"

using engine::Prefs;

bool SessionCalculator::isFirstSessionEver = false;
std::string SessionCalculator::session_id;
SessionCalculator* SessionCalculator::Instance = nullptr;

namespace {

// The A/B group reported for each remote variant; other variants report none.
struct VariantGroup {
    std::string_view variant;
    const char* group;
};
constexpr VariantGroup variantGroups[] = {
    {"variant_a", "Baseline"},
    {"variant_b", "VariantA"},
};

// Days are saved and compared as this text, so a change of the device's culture can make the same
// day count as a new one.
std::string DayText(const engine::DateTime& day) { return day.ToString(engine::Culture::Current()); }

}  // namespace

// Every creation counts a session, even one that then goes away as a duplicate.
void SessionCalculator::OnCreate() {
    engine::ProductAnalytics& analytics = engine::Services::Analytics();
    analytics.SetLogging(true);
    analytics.Initialize(analytics.configuredApiKey());
    // Must be asked before the SetInt below creates the key, or no run would ever look like the
    // first.
    if (!Prefs::HasKey(Session_Count)) isFirstSessionEver = true;
    int counted = Prefs::GetInt(Session_Count, 0);
    // The count stays at the largest int once it gets there, since signed overflow is undefined.
    Prefs::SetInt(Session_Count, counted < std::numeric_limits<int>::max() ? counted + 1 : counted);
    engine::ClaimLastingInstance(Instance, this);
}

void SessionCalculator::OnDestroy() { engine::ReleaseLastingInstance(Instance, this); }

void SessionCalculator::OnStart() {
    // A duplicate that lost the claim must not open a second session or overwrite session_id.
    if (Instance != this) return;
    StartSession();
}

void SessionCalculator::StartSession() {
    sessionStartTime = engine::WallClock::Now();
    sessionStartDay = sessionStartTime.Date();
    engine::Services::RemoteConfig().CheckDependencies([this](bool) {
        // The reply may come after this component is gone. Comparing the static pointer touches no
        // member, so it is the test that has to come first.
        if (Instance == this) FetchDataAsync();
    });
    std::string today = DayText(sessionStartDay);
    if (Prefs::GetString(SessionStartTimeKey) == today) {
        isFirstSession = false;
    } else {
        Prefs::SetString(SessionStartTimeKey, today);
        isFirstSession = true;
    }
    session_id = std::to_string(DateUtils::EpochTime());
    engine::Services::Analytics().LogEvent("SessionStart", SessionStartEvent(isFirstSession, session_id).Convert());
}

void SessionCalculator::OnQuit() {
    // Before the start there is no sessionStartTime to measure from.
    if (Instance != this || !hasStarted()) return;
    // A clock set back during play would give a negative length; report none instead.
    double seconds = std::clamp(engine::WallClock::Now().SecondsSince(sessionStartTime), 0.0,
                                double(std::numeric_limits<int>::max()));
    // The cast drops the fraction, so 90.7 seconds are reported as 90; the clamp's upper bound
    // keeps it within int.
    SessionEndEvent record(isFirstSession, std::to_string(DateUtils::EpochTime()), int(seconds));
    engine::Services::Analytics().LogEvent("SessionEnd", record.ToDictionary());
}

void SessionCalculator::FetchDataAsync() {
    engine::Services::RemoteConfig().Fetch(0, [this](bool completed) {
        if (Instance == this) FetchComplete(completed);
    });
}

void SessionCalculator::FetchComplete(bool completed) {
    engine::RemoteConfiguration& remote = engine::Services::RemoteConfig();
    // On a failed fetch nothing is activated and the A/B group is left unassigned.
    if (!completed || remote.lastFetchStatus() != engine::FetchStatus::Success) return;
    remote.Activate([this](bool) {
        if (Instance == this) ApplyABTest();
    });
}

void SessionCalculator::ApplyABTest() {
    std::string variant = engine::Services::RemoteConfig().GetString("variantName");
    // A variant that matches no row, an empty one included, leaves the user property untouched.
    for (const VariantGroup& entry : variantGroups)
        if (entry.variant == variant) engine::Services::Analytics().SetUserProperty(abTestGroupProperty, entry.group);
}
