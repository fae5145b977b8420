// ProductAnalytics: events with ordered properties and user properties, as the analytics SDK takes
// them. EventProperties keeps its keys in the order they were first set.
//
//     EventProperties p;
//     p.Set("StepNum", 1);
//     p.Set("StepName", "remote_config");
//     Services::Analytics().LogEvent("Bootstrap", p);
//
// Index: values | EventProperties | records | ProductAnalytics
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<int64_t, double, std::string, bool>;

class EventProperties {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    // Setting a key again replaces its value and keeps its place.
    EventProperties& Set(const std::string& key, AnalyticsValue value);
    EventProperties& Set(const std::string& key, bool value) { return Set(key, AnalyticsValue(value)); }
    EventProperties& Set(const std::string& key, int value) { return Set(key, AnalyticsValue(int64_t(value))); }
    EventProperties& Set(const std::string& key, int64_t value) { return Set(key, AnalyticsValue(value)); }
    EventProperties& Set(const std::string& key, float value) { return Set(key, AnalyticsValue(double(value))); }
    EventProperties& Set(const std::string& key, double value) { return Set(key, AnalyticsValue(value)); }
    EventProperties& Set(const std::string& key, const char* value) { return Set(key, AnalyticsValue(std::string(value))); }
    EventProperties& Set(const std::string& key, std::string value) { return Set(key, AnalyticsValue(std::move(value))); }
    const AnalyticsValue* Find(const std::string& key) const;   // null when absent
    bool empty() const { return entries.empty(); }
    size_t size() const { return entries.size(); }
    const std::vector<Entry>& items() const { return entries; }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    bool operator==(const EventProperties&) const = default;

private:
    std::vector<Entry> entries;
};

struct AnalyticsEvent {
    std::string name;
    EventProperties properties;
    long frame = 0;           // the frame count when it was logged
    double unscaledTime = 0;  // seconds since the runtime started
};

class ProductAnalytics {
public:
    virtual ~ProductAnalytics() = default;

    virtual const std::string& configuredApiKey() const = 0;   // data/config/services.json
    virtual void Initialize(const std::string& apiKey) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetLogging(bool on) = 0;   // the SDK's own log lines

    virtual void LogEvent(const std::string& name, const EventProperties& properties = {}) = 0;
    virtual void SetUserProperty(const std::string& name, AnalyticsValue value) = 0;
    void SetUserProperty(const std::string& name, const char* value) { SetUserProperty(name, AnalyticsValue(std::string(value))); }
    virtual void SetUserProperties(const EventProperties& properties) = 0;

    // The latest events of this run, oldest first: at least the last keptEvents of them, never more
    // than twice that, so that memory stays flat over long play. The log keeps every one.
    static constexpr size_t keptEvents = 2000;
    virtual const std::vector<AnalyticsEvent>& Events() const = 0;
    virtual long long LoggedEventCount() const = 0;                   // every event logged this run
    virtual const EventProperties& UserProperties() const = 0;        // latest value of each
};

}  // namespace engine
