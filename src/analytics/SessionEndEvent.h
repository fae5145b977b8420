// SessionEndEvent: the "SessionEnd" analytics record.
#pragma once
#include <string>

#include "platform/services/ProductAnalytics.h"

class SessionEndEvent {
public:
    SessionEndEvent(bool isFirstSession, std::string session_id, int sessionDuration);

    // "first_daily_session", "session_id", "session_duration".
    engine::EventProperties ToDictionary() const;

    bool isFirstSession;
    std::string session_id;
    int sessionDuration;
};
