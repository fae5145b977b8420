// LocalProductAnalytics: the latest analytics events kept in memory, every record appended as JSON lines to analytics.jsonl in the
// runtime's data directory (no file when the directory is empty). One line per record:
//     {"event": "Bootstrap", "frame": 3, "time": 0.05, "properties": {"StepNum": 1, "StepName": "remote_config"}}
//     {"userProperty": "ab_test_group", "frame": 90, "time": 1.5, "value": "Baseline"}
#pragma once
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/ProductAnalytics.h"

namespace engine {

class ServicesSystem;

nlohmann::ordered_json ToJson(const AnalyticsValue& value);
nlohmann::ordered_json ToJson(const EventProperties& properties);   // keys in their order

class LocalProductAnalytics : public ProductAnalytics {
public:
    LocalProductAnalytics(ServicesSystem& services, std::string apiKey);

    const std::string& configuredApiKey() const override { return configuredKey; }
    void Initialize(const std::string& apiKey) override;
    bool IsInitialized() const override { return initialized; }
    void SetLogging(bool on) override { logging = on; }

    void LogEvent(const std::string& name, const EventProperties& properties = {}) override;
    using ProductAnalytics::SetUserProperty;
    void SetUserProperty(const std::string& name, AnalyticsValue value) override;
    void SetUserProperties(const EventProperties& properties) override;

    const std::vector<AnalyticsEvent>& Events() const override { return events; }
    long long LoggedEventCount() const override { return loggedEvents; }
    const EventProperties& UserProperties() const override { return userProperties; }
    std::string filePath() const;   // "" when nothing is written

private:
    void Write(const nlohmann::ordered_json& line);

    ServicesSystem& services;
    std::string configuredKey;
    std::vector<AnalyticsEvent> events;
    long long loggedEvents = 0;
    EventProperties userProperties;
    std::ofstream file;
    bool fileTried = false;
    bool initialized = false;
    bool logging = false;
};

}  // namespace engine
