// LocalRemoteConfiguration: remote values simulated from data/config/remote_config.json. A fetch
// takes the configured latency and succeeds or fails as configured (or as a test or scenario forces);
// it fails while the device is unreachable.
#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/services/RemoteConfiguration.h"
#include "platform/services/ServiceSettings.h"

namespace engine {

class ServicesSystem;

class LocalRemoteConfiguration : public RemoteConfiguration {
public:
    LocalRemoteConfiguration(ServicesSystem& services, RemoteConfigSettings settings);

    void CheckDependencies(std::function<void(bool available)> callback) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(bool completed)> callback) override;
    FetchStatus lastFetchStatus() const override { return status; }
    void Activate(std::function<void(bool activated)> callback) override;

    bool Has(const std::string& name) const override;
    std::string GetString(const std::string& name) const override;
    double GetNumber(const std::string& name) const override;
    bool GetBool(const std::string& name) const override;

    // Tests and scenarios.
    RemoteConfigSettings& settings() { return config; }
    void ForceFetchSucceeds(std::optional<bool> succeeds) { forcedSuccess = succeeds; }
    bool IsActivated() const { return activatedOnce; }

private:
    const nlohmann::json* Find(const std::string& name) const;
    void FinishFetch(const std::function<void(bool)>& callback);

    ServicesSystem& services;
    RemoteConfigSettings config;
    std::optional<bool> forcedSuccess;
    FetchStatus status = FetchStatus::Pending;
    nlohmann::json lastFetched;     // what the last successful fetch brought
    nlohmann::json active = nlohmann::json::object();   // the activated values
    std::optional<double> lastSuccessAt;
    bool fetchedSinceActivation = false;
    bool activatedOnce = false;
};

}  // namespace engine
