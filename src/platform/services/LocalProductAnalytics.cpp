/*
 * Turns each event and user property into one JSON line for the log and the file, while memory
 * holds recent events and the latest property values for callers to inspect. Recording does not
 * depend on Initialize, which checks the form of the key and sets a flag. The file is opened at
 * the first write and stays open, in append mode, so lines from earlier runs remain.
 */
#include "platform/services/LocalProductAnalytics.h"

#include <filesystem>

#include <spdlog/spdlog.h>

#include "platform/services/ServiceSettings.h"
#include "platform/services/ServicesSystem.h"

namespace engine {

using nlohmann::ordered_json;

// The visit converts whichever type is held, so the integer 1 is written as 1 and a bool as true
// or false.
ordered_json ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& held) { return ordered_json(held); }, value);
}

ordered_json ToJson(const EventProperties& properties) {
    ordered_json object = ordered_json::object();
    for (const auto& [key, value] : properties) object[key] = ToJson(value);
    return object;
}

LocalProductAnalytics::LocalProductAnalytics(ServicesSystem& services, std::string apiKey)
    : services(services), configuredKey(std::move(apiKey)) {}

void LocalProductAnalytics::Initialize(const std::string& apiKey) {
    if (!IsHexText(apiKey, 32)) services.Report("analytics: Initialize: expected an API key of 32 lower-case hexadecimal characters");
    initialized = true;
}

std::string LocalProductAnalytics::filePath() const {
    const std::string& directory = services.dataDirectory();
    return directory.empty() ? "" : (std::filesystem::path(directory) / "analytics.jsonl").string();
}

// With keptEvents at 2000, a call that finds 4000 events drops the oldest 2000 and adds its own,
// leaving 2001. References and indexes taken from Events() do not survive that, while loggedEvents
// keeps the full count.
void LocalProductAnalytics::LogEvent(const std::string& name, const EventProperties& properties) {
    // The older half goes at once, so a trim costs one move per event on average.
    if (events.size() >= 2 * keptEvents) events.erase(events.begin(), events.begin() + std::ptrdiff_t(keptEvents));
    events.push_back({name, properties, services.frameCount(), services.now()});
    ++loggedEvents;
    ordered_json line;
    line["event"] = name;
    line["frame"] = events.back().frame;
    line["time"] = events.back().unscaledTime;
    line["properties"] = ToJson(properties);
    Write(line);
}

void LocalProductAnalytics::SetUserProperty(const std::string& name, AnalyticsValue value) {
    ordered_json line;
    line["userProperty"] = name;
    line["frame"] = services.frameCount();
    line["time"] = services.now();
    // Serialised before userProperties takes the value by move.
    line["value"] = ToJson(value);
    userProperties.Set(name, std::move(value));
    Write(line);
}

void LocalProductAnalytics::SetUserProperties(const EventProperties& properties) {
    for (const auto& [name, value] : properties) SetUserProperty(name, value);
}

void LocalProductAnalytics::Write(const ordered_json& line) {
    if (logging) spdlog::info("analytics: {}", line.dump());
    std::string path = filePath();
    if (path.empty()) return;
    // Marked as tried before the outcome is known, so a failed open is reported once and later
    // lines skip the file.
    if (!fileTried) {
        fileTried = true;
        std::error_code ignored;
        std::filesystem::create_directories(services.dataDirectory(), ignored);
        file.open(path, std::ios::app);
        if (!file) services.Report(path + ": cannot open for writing; analytics stay in memory");
    }
    if (!file) return;
    file << line.dump() << '\n';
    // Flushed per record, so another process can read the lines while the run continues.
    file.flush();
}

}  // namespace engine
