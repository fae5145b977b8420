// Local notifications (channels and scheduled reminders) and push messaging, as the game sees them.
// Push notifications arrive on the main thread.
//
// Index: records | NotificationScheduler | PushMessaging
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/events/Event.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3;   // 0 none .. 4 high; 3 is the default importance
    std::string description;
};

struct ScheduledNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    int64_t fireTimeUtc = 0;   // seconds since 1970-01-01 00:00 UTC
};

class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;

    // Registering a channel again replaces its name, importance and description.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The new notification's id, or 0 when the channel was never registered (nothing is scheduled).
    virtual int Schedule(const std::string& channel, const std::string& title, const std::string& text,
                         int64_t fireTimeUtc, const std::string& smallIcon = "") = 0;
    virtual void CancelAll() = 0;
    virtual const std::vector<ScheduledNotification>& Scheduled() const = 0;
    virtual const std::vector<NotificationChannel>& Channels() const = 0;
};

struct PushMessage {
    std::string from;
    std::string messageId;
    std::string title;
    std::string body;
};

class PushMessaging {
public:
    virtual ~PushMessaging() = default;
    virtual const std::string& token() const = 0;   // empty until one was received

    Event<const std::string&> tokenReceived;        // the registration token
    Event<const PushMessage&> messageReceived;
};

}  // namespace engine
