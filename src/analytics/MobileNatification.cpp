/*
 * Registers the notification channel when the scene starts, then schedules one reminder on it.
 */
#include "analytics/MobileNatification.h"

#include "platform/clock/WallClock.h"
#include "platform/services/Notifications.h"
#include "platform/services/Services.h"

void MobileNatification::OnStart() {
    engine::NotificationScheduler& notifications = engine::Services::Notifications();
    notifications.RegisterChannel({channelId, channelName, channelImportance, channelDescription});
    // The due time is an absolute epoch second: a start at 1000 schedules for 1060.
    notifications.Schedule(channelId, title, text, engine::WallClock::EpochSeconds() + delaySeconds, smallIcon);
}
