// SessionCalculator: the analytics session of one run. It starts the analytics SDK, counts the
// sessions of the device, tells whether this is the first session of the calendar day, fixes the
// session identity (the start time in epoch seconds), assigns the A/B group from the remote value
// "variantName", and reports "SessionStart" and, on quit, "SessionEnd".
//
// One live instance serves the whole run: a later one still counts its creation, then goes away.
//
// Saved keys: "Session_Count" (int), "SessionStartTime" (the day of the last session, as the device
// culture's general date-and-time text of its midnight).
#pragma once
#include <string>

#include "platform/clock/DateTime.h"
#include "platform/scene/Component.h"

class SessionCalculator : public engine::Component {
public:
    static constexpr const char* Session_Count = "Session_Count";
    static constexpr const char* SessionStartTimeKey = "SessionStartTime";
    static constexpr const char* abTestGroupProperty = "ab_test_group";

    // Fetches the remote configuration afresh (cache expiration 0), then applies the A/B group.
    void FetchDataAsync();

    static bool isFirstSessionEver;        // no session had been counted on this device before this run
    static std::string session_id;         // empty until the session started
    static SessionCalculator* Instance;    // the live instance

    bool isFirstSession = true;            // first session of the calendar day
    engine::DateTime sessionStartTime;     // local time
    engine::DateTime sessionStartDay;      // local midnight

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    void StartSession();
    void FetchComplete(bool completed);
    void ApplyABTest();
};
