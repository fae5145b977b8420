// SessionStartEvent: the "SessionStart" analytics record.
#pragma once
#include <string>

#include "platform/services/ProductAnalytics.h"

class SessionStartEvent {
public:
    SessionStartEvent(bool isFirstSession, std::string session_id);

    // "first_daily_session", "session_id".
    engine::EventProperties Convert() const;

    bool isFirstSession;
    std::string session_id;
};
