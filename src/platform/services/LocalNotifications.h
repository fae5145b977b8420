// Local notification scheduling and push messaging simulated in memory. The scheduler rewrites
// notifications.json in the runtime's data directory after every change (nothing when the directory
// is empty), so a command-line tool can list what is scheduled:
//     {"channels": [{"id", "name", "importance", "description"}, ...],
//      "scheduled": [{"id", "channel", "title", "text", "smallIcon", "fireTimeUtc"}, ...]}
#pragma once
#include <string>
#include <vector>

#include "platform/services/Notifications.h"

namespace engine {

class ServicesSystem;

struct NotificationsFile {
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
};

// Reads a notifications.json; false with "path: what" in `problem` when it cannot be read.
bool ReadNotificationsFile(const std::string& path, NotificationsFile& out, std::string* problem);

class LocalNotificationScheduler : public NotificationScheduler {
public:
    explicit LocalNotificationScheduler(ServicesSystem& services);

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const std::string& channel, const std::string& title, const std::string& text,
                 int64_t fireTimeUtc, const std::string& smallIcon = "") override;
    void CancelAll() override;
    const std::vector<ScheduledNotification>& Scheduled() const override { return state.scheduled; }
    const std::vector<NotificationChannel>& Channels() const override { return state.channels; }
    std::string filePath() const;   // "" when nothing is written

private:
    void Save();

    ServicesSystem& services;
    NotificationsFile state;
    int lastId = 0;
};

class LocalPushMessaging : public PushMessaging {
public:
    explicit LocalPushMessaging(ServicesSystem& services);

    const std::string& token() const override { return currentToken; }
    // Scenarios and tests: the notification follows in the next frame.
    void SimulateToken(const std::string& token);
    void SimulateMessage(const PushMessage& message);

private:
    ServicesSystem& services;
    std::string currentToken;
};

}  // namespace engine
