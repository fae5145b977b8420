/*
 * Holds channels and scheduled notifications in one in-memory record, which is written out whole
 * as JSON after each change, and hands push tokens and messages to listeners through callbacks
 * posted on the services runtime. A channel has to be registered before anything is scheduled on
 * it, because scheduling looks its id up in that record. The reader accepts what the scheduler
 * writes, but the scheduler never calls it: a new scheduler starts empty, and its first save
 * replaces a file left by an earlier one.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/services/ServicesSystem.h"

namespace engine {

using nlohmann::ordered_json;

static ordered_json ToJson(const NotificationsFile& file) {
    ordered_json document;
    // Both lists start as explicit arrays so that an empty one is written as [] and not null,
    // which ReadNotificationsFile would reject.
    document["channels"] = ordered_json::array();
    for (const NotificationChannel& channel : file.channels)
        document["channels"].push_back({{"id", channel.id}, {"name", channel.name}, {"importance", channel.importance},
                                        {"description", channel.description}});
    document["scheduled"] = ordered_json::array();
    for (const ScheduledNotification& n : file.scheduled)
        document["scheduled"].push_back({{"id", n.id}, {"channel", n.channel}, {"title", n.title}, {"text", n.text},
                                         {"smallIcon", n.smallIcon}, {"fireTimeUtc", n.fireTimeUtc}});
    return document;
}

// Records are gathered in a local value first, so `out` is untouched on every failure. `problem`
// may be null when the caller needs no reason.
bool ReadNotificationsFile(const std::string& path, NotificationsFile& out, std::string* problem) {
    auto fail = [&](const std::string& what) {
        if (problem) *problem = path + ": " + what;
        return false;
    };
    std::ifstream in(path);
    if (!in) return fail("cannot open the file");
    // The false turns parse exceptions off; malformed text then yields a discarded value, which
    // fails the is_object test below.
    ordered_json document = ordered_json::parse(in, nullptr, false);
    // The object test must come first, since value() throws on anything else. A missing list reads
    // as null here and is refused like a mistyped one.
    if (!document.is_object() || !document.value("channels", ordered_json()).is_array() ||
        !document.value("scheduled", ordered_json()).is_array())
        return fail("expected {\"channels\": [...], \"scheduled\": [...]}");
    NotificationsFile read;
    // Value() throws on a mistyped member; the reader must not, so each field is checked first.
    auto text = [](const ordered_json& item, const char* key) {
        // An absent or mistyped field becomes empty text, and the rest of the record is kept.
        auto it = item.find(key);
        return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto whole = [](const ordered_json& item, const char* key) -> int64_t {
        // A number written with a fraction, such as 3.0, does not count as an integer and reads as
        // 0. A missing importance therefore also becomes 0, not the struct's default of 3.
        auto it = item.find(key);
        return it != item.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
    };
    for (const ordered_json& item : document["channels"]) {
        if (!item.is_object()) return fail("/channels: expected objects");
        read.channels.push_back({text(item, "id"), text(item, "name"), int(whole(item, "importance")), text(item, "description")});
    }
    for (const ordered_json& item : document["scheduled"]) {
        if (!item.is_object()) return fail("/scheduled: expected objects");
        read.scheduled.push_back({int(whole(item, "id")), text(item, "channel"), text(item, "title"), text(item, "text"),
                                  text(item, "smallIcon"), whole(item, "fireTimeUtc")});
    }
    out = std::move(read);
    return true;
}

LocalNotificationScheduler::LocalNotificationScheduler(ServicesSystem& services) : services(services) {}

std::string LocalNotificationScheduler::filePath() const {
    const std::string& directory = services.dataDirectory();
    return directory.empty() ? "" : (std::filesystem::path(directory) / "notifications.json").string();
}

void LocalNotificationScheduler::RegisterChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        services.Report("notifications: RegisterChannel: a channel needs an id");
        return;
    }
    // Replacing a known channel in place keeps ids unique and the list in order of first
    // registration.
    auto it = std::find_if(state.channels.begin(), state.channels.end(),
                           [&](const NotificationChannel& known) { return known.id == channel.id; });
    if (it != state.channels.end())
        *it = channel;
    else
        state.channels.push_back(channel);
    Save();
}

int LocalNotificationScheduler::Schedule(const std::string& channel, const std::string& title, const std::string& text,
                                         int64_t fireTimeUtc, const std::string& smallIcon) {
    bool known = std::any_of(state.channels.begin(), state.channels.end(),
                             [&](const NotificationChannel& c) { return c.id == channel; });
    if (!known) {
        services.Report("notifications: Schedule: no channel \"" + channel + "\" was registered");
        return 0;
    }
    // Ids start at 1, which leaves 0 free to mean failure. CancelAll does not reset the counter:
    // after two notifications and a cancel, the next one gets 3.
    state.scheduled.push_back({++lastId, channel, title, text, smallIcon, fireTimeUtc});
    Save();
    return lastId;
}

void LocalNotificationScheduler::CancelAll() {
    state.scheduled.clear();
    Save();
}

// Without a data directory the state lives in memory alone. A failed write is reported, but the
// change that led to it stays in memory.
void LocalNotificationScheduler::Save() {
    std::string path = filePath();
    if (path.empty()) return;
    // Written aside and renamed, so a reader never sees half a file.
    std::error_code error;
    // This error is not examined: if the directory is still absent, opening the file below fails
    // and is reported there.
    std::filesystem::create_directories(services.dataDirectory(), error);
    std::string written = path + ".new";
    {
        // The enclosing block destroys the stream, and so flushes and closes the file, before the
        // rename moves it.
        std::ofstream out(written, std::ios::trunc);
        out << ToJson(state).dump(2) << '\n';
        if (!out) {
            services.Report(written + ": cannot write the scheduled notifications");
            return;
        }
    }
    std::filesystem::rename(written, path, error);
    if (error) services.Report(path + ": cannot replace the file: " + error.message());
}

// A negative delay or an empty token means that no token arrives by itself. The posted callback
// holds `this`, so the object must still exist when it runs.
LocalPushMessaging::LocalPushMessaging(ServicesSystem& services) : services(services) {
    const ServiceSettings& settings = services.settings();
    if (settings.pushTokenDelaySeconds < 0 || settings.pushToken.empty()) return;
    services.Post(settings.pushTokenDelaySeconds, [this, token = settings.pushToken] {
        // Stored before the event is raised, so a listener that calls token() already gets the new
        // value.
        currentToken = token;
        tokenReceived.Raise(currentToken);
    });
}

void LocalPushMessaging::SimulateToken(const std::string& token) {
    services.Post(0, [this, token] {
        currentToken = token;
        tokenReceived.Raise(currentToken);
    });
}

void LocalPushMessaging::SimulateMessage(const PushMessage& message) {
    // The message is captured by copy because the caller's object may be gone when the callback
    // runs. Unlike a token it is not stored, so a listener added after the event misses it.
    services.Post(0, [this, message] { messageReceived.Raise(message); });
}

}  // namespace engine
