/*
 * Carries the opening facts of a session to the analytics log: the first-of-day flag and the
 * session identity as text.
 */
#include "analytics/SessionStartEvent.h"

#include <utility>

SessionStartEvent::SessionStartEvent(bool isFirstSession, std::string session_id)
    : isFirstSession(isFirstSession), session_id(std::move(session_id)) {}

engine::EventProperties SessionStartEvent::Convert() const {
    engine::EventProperties properties;
    properties.Set("first_daily_session", isFirstSession).Set("session_id", session_id);
    return properties;
}
