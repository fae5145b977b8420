/*
 * Simulates remote values in two stages: a finished fetch puts them in lastFetched, and a later
 * Activate copies them to the active table, which the getters search before the defaults. Fetched
 * values are therefore invisible until activated. Answers to callers come through posted
 * callbacks, not from inside the call.
 */
#include "platform/services/LocalRemoteConfiguration.h"

#include <cstdlib>
#include <utility>

#include "platform/services/ServicesSystem.h"

namespace engine {

using nlohmann::json;

LocalRemoteConfiguration::LocalRemoteConfiguration(ServicesSystem& services, RemoteConfigSettings settings)
    : services(services), config(std::move(settings)) {}

void LocalRemoteConfiguration::CheckDependencies(std::function<void(bool available)> callback) {
    services.Post(0, [callback = std::move(callback)] {
        if (callback) callback(true);
    });
}

void LocalRemoteConfiguration::Fetch(double cacheExpirationSeconds, std::function<void(bool completed)> callback) {
    status = FetchStatus::Pending;
    // With an expiration of 60 and a success at 100, a fetch at 150 is answered from the cache and
    // one at 160 is not. Zero or less skips the cache.
    bool cached = cacheExpirationSeconds > 0 && lastSuccessAt && services.now() - *lastSuccessAt < cacheExpirationSeconds;
    if (cached) {
        services.Post(0, [this, callback = std::move(callback)] {
            status = FetchStatus::Success;
            if (callback) callback(true);
        });
        return;
    }
    services.Post(config.latencySeconds, [this, callback = std::move(callback)] { FinishFetch(callback); });
}

void LocalRemoteConfiguration::FinishFetch(const std::function<void(bool)>& callback) {
    // Decided when the latency has passed, not when Fetch was called. A forced success does not
    // override an unreachable device.
    bool succeeds = services.reachable() && forcedSuccess.value_or(config.fetchSucceeds);
    if (succeeds) {
        status = FetchStatus::Success;
        lastFetched = config.fetched;
        lastSuccessAt = services.now();
        fetchedSinceActivation = true;
    } else {
        // Earlier fetched values and the time of the last success survive a failure.
        status = FetchStatus::Failure;
    }
    // True says that the fetch has ended, not that it succeeded; lastFetchStatus() tells which.
    if (callback) callback(true);
}

void LocalRemoteConfiguration::Activate(std::function<void(bool activated)> callback) {
    services.Post(0, [this, callback = std::move(callback)] {
        bool fresh = fetchedSinceActivation;
        if (fresh) {
            // The table is replaced, not merged, so a key missing from the new values falls back
            // to its default.
            active = lastFetched.is_object() ? lastFetched : json::object();
            fetchedSinceActivation = false;
            activatedOnce = true;
        }
        if (callback) callback(fresh);
    });
}

// The pointer leads into one of the two tables, so it must not be kept across an activation or a
// change of settings. A key holding null counts as found and hides the default.
const json* LocalRemoteConfiguration::Find(const std::string& name) const {
    for (const json* table : {&active, &config.defaults}) {
        if (!table->is_object()) continue;
        auto it = table->find(name);
        if (it != table->end()) return &*it;
    }
    return nullptr;
}

bool LocalRemoteConfiguration::Has(const std::string& name) const { return Find(name) != nullptr; }

std::string LocalRemoteConfiguration::GetString(const std::string& name) const {
    const json* value = Find(name);
    if (!value) return "";
    if (value->is_string()) return value->get<std::string>();
    // Other types come back as their JSON text, for instance 5 as "5".
    return value->dump();
}

double LocalRemoteConfiguration::GetNumber(const std::string& name) const {
    const json* value = Find(name);
    if (!value) return 0;
    if (value->is_number()) return value->get<double>();
    if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
    if (!value->is_string()) return 0;
    const std::string& text = value->get_ref<const std::string&>();
    char* end = nullptr;
    double read = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "2.5" gives 2.5 and "2.5x" gives 0. The empty check is
    // needed because strtod also stops at the end of an empty text.
    return !text.empty() && end == text.c_str() + text.size() ? read : 0;
}

bool LocalRemoteConfiguration::GetBool(const std::string& name) const {
    const json* value = Find(name);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0;
    if (value->is_string()) return value->get_ref<const std::string&>() == "true" || value->get_ref<const std::string&>() == "1";
    return false;
}

}  // namespace engine
