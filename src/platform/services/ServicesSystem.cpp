/*
 * Builds one runtime's services from three configuration files and drives their delayed callbacks.
 * The constructor loads the settings first, then creates the services, which receive this object.
 * After that, Frame runs the queue against the runtime's unscaled clock.
 */
#include "platform/services/ServicesSystem.h"

#include <algorithm>
#include <cstdio>

#include "platform/data/DataPaths.h"
#include "platform/services/LocalAdMediation.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/LocalProductAnalytics.h"
#include "platform/services/LocalRemoteConfiguration.h"
#include "platform/services/LocalSocialSdk.h"
#include "platform/services/Localization.h"

namespace engine {

using nlohmann::json;

// The runtime's own data root when it names one, else the game's.
static std::string DataPath(const Runtime& runtime, const std::string& relativePath) {
    const std::string& root = runtime.options().dataRoot;
    return root.empty() ? DataFile(relativePath) : root + "/" + relativePath;
}

template <class Settings, class ReadFunction>
static Settings ReadSettings(const std::string& path, ReadFunction read, std::vector<std::string>& problems) {
    // Starts from the struct's defaults, which are returned unchanged when the file is broken. The
    // path also names the file in problem messages.
    Settings settings;
    json document;
    if (ReadConfigFile(path, document, problems)) read(document, path, settings, problems);
    return settings;
}

// The queue's time source keeps a reference to the runtime, so the runtime must outlive this
// object.
ServicesSystem::ServicesSystem(Runtime& owner)
    : runtime(owner), queue([&owner] { return owner.clock().unscaledTime; }) {
    std::vector<std::string> found;
    auto ads = ReadSettings<AdSimulation>(DataPath(owner, "config/ads.json"), ReadAdSimulation, found);
    auto remoteSettings = ReadSettings<RemoteConfigSettings>(DataPath(owner, "config/remote_config.json"), ReadRemoteConfigSettings, found);
    serviceSettings = ReadSettings<ServiceSettings>(DataPath(owner, "config/services.json"), ReadServiceSettings, found);
    for (std::string& problem : found) Report(std::move(problem));

    // Assigned directly, without raising reachabilityChanged: this is the starting state, set
    // before the services exist.
    isReachable = serviceSettings.reachable;
    // Each service receives this object while it is still being built. Accessors for services
    // created further down would dereference null if used from a constructor here.
    adMediation = std::make_unique<LocalAdMediation>(*this, std::move(ads));
    remote = std::make_unique<LocalRemoteConfiguration>(*this, std::move(remoteSettings));
    productAnalytics = std::make_unique<LocalProductAnalytics>(*this, serviceSettings.analyticsApiKey);
    scheduler = std::make_unique<LocalNotificationScheduler>(*this);
    pushMessaging = std::make_unique<LocalPushMessaging>(*this);
    socialSdk = std::make_unique<LocalSocialSdk>(*this, serviceSettings.socialInitializeSucceeds, serviceSettings.socialLatencySeconds);
    reviewPrompt = std::make_unique<LocalReviewPrompt>();
    localeTable = std::make_unique<LocaleTable>(serviceSettings.language, DataPath(owner, "locale"));
}

// Defined here because the unique_ptr members need complete types to delete. Members are destroyed
// in reverse order, so the services go before the queue.
ServicesSystem::~ServicesSystem() = default;

void ServicesSystem::Frame(float) { queue.RunDue(); }

double ServicesSystem::now() const { return runtime.clock().unscaledTime; }

long ServicesSystem::frameCount() const { return runtime.clock().frameCount; }

const std::string& ServicesSystem::dataDirectory() const { return runtime.options().dataDirectory; }

void ServicesSystem::SetReachable(bool reachable) {
    if (reachable == isReachable) return;
    // Stored before the event is raised, so handlers that ask reachable() see the new value.
    isReachable = reachable;
    reachabilityChanged.Raise(isReachable);
}

void ServicesSystem::Report(std::string problem) {
    if (std::find(reported.begin(), reported.end(), problem) != reported.end()) return;
    // Printed before the move below empties the string.
    std::fprintf(stderr, "%s\n", problem.c_str());
    reported.push_back(std::move(problem));
}

}  // namespace engine
