// LevelFlow: the level's four moments every level screen follows (completed, failed, prepared,
// tapped to play), each to the screen's own handler of the same name.
#pragma once
#include "core/EventManager.h"
#include "platform/events/Subscriptions.h"

template <class Screen> void FollowLevelFlow(engine::Subscriptions& subscriptions, EventManager& hub, Screen* screen) {
    subscriptions.Add(hub.LevelCompleted, screen, &Screen::CompletedUI);
    subscriptions.Add(hub.LevelFailed, screen, &Screen::FailedUI);
    subscriptions.Add(hub.OnPrepareLevel, screen, &Screen::PrepareLevel);
    subscriptions.Add(hub.OnTapToPlay, screen, &Screen::TapToPlay);
}
