// ServicesSystem: the local platform services of one runtime and the queue through which they call
// back. Its frame hook runs the callbacks that are due, by unscaled time, so they keep arriving while
// the game's time scale is 0. Each runtime gets fresh services read from data/config.
//
// Index: frame and queue | reachability | the services | problems
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/events/Event.h"
#include "platform/services/CallbackQueue.h"
#include "platform/services/ServiceSettings.h"

namespace engine {

class LocalAdMediation;
class LocalRemoteConfiguration;
class LocalProductAnalytics;
class LocalNotificationScheduler;
class LocalPushMessaging;
class LocalSocialSdk;
class LocalReviewPrompt;
class LocaleTable;

class ServicesSystem : public System {
public:
    // Reads config/ads.json, config/remote_config.json and config/services.json under the runtime's
    // data root (the game's data/ folder when the runtime names none).
    explicit ServicesSystem(Runtime& runtime);
    ~ServicesSystem() override;

    void Frame(float delta) override;
    CallbackId Post(double delaySeconds, std::function<void()> callback) { return queue.Post(delaySeconds, std::move(callback)); }
    void Cancel(CallbackId id) { queue.Cancel(id); }
    CallbackQueue& callbacks() { return queue; }
    double now() const;                          // unscaled seconds since the runtime started
    long frameCount() const;
    const std::string& dataDirectory() const;    // "" keeps everything in memory

    bool reachable() const { return isReachable; }
    void SetReachable(bool reachable);
    Event<bool> reachabilityChanged;

    LocalAdMediation& ads() { return *adMediation; }
    LocalRemoteConfiguration& remoteConfig() { return *remote; }
    LocalProductAnalytics& analytics() { return *productAnalytics; }
    LocalNotificationScheduler& notifications() { return *scheduler; }
    LocalPushMessaging& push() { return *pushMessaging; }
    LocalSocialSdk& social() { return *socialSdk; }
    LocalReviewPrompt& review() { return *reviewPrompt; }
    LocaleTable& locale() { return *localeTable; }
    const ServiceSettings& settings() const { return serviceSettings; }

    // Problems with outside input, each printed once as "where: what" and kept for checks.
    void Report(std::string problem);
    const std::vector<std::string>& problems() const { return reported; }

private:
    Runtime& runtime;
    CallbackQueue queue;
    ServiceSettings serviceSettings;
    std::vector<std::string> reported;
    bool isReachable = true;
    std::unique_ptr<LocalAdMediation> adMediation;
    std::unique_ptr<LocalRemoteConfiguration> remote;
    std::unique_ptr<LocalProductAnalytics> productAnalytics;
    std::unique_ptr<LocalNotificationScheduler> scheduler;
    std::unique_ptr<LocalPushMessaging> pushMessaging;
    std::unique_ptr<LocalSocialSdk> socialSdk;
    std::unique_ptr<LocalReviewPrompt> reviewPrompt;
    std::unique_ptr<LocaleTable> localeTable;
};

}  // namespace engine
