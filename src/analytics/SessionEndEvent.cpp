/*
 * Carries the closing figures of a session to the analytics log: the first-of-day flag, an
 * identity as text and the length in whole seconds.
 */
#include "analytics/SessionEndEvent.h"

#include <utility>

SessionEndEvent::SessionEndEvent(bool isFirstSession, std::string session_id, int sessionDuration)
    : isFirstSession(isFirstSession), session_id(std::move(session_id)), sessionDuration(sessionDuration) {}

engine::EventProperties SessionEndEvent::ToDictionary() const {
    engine::EventProperties properties;
    properties.Set("first_daily_session", isFirstSession).Set("session_id", session_id)
        .Set("session_duration", sessionDuration);
    return properties;
}
