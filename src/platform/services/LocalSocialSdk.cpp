/*
 * Simulates an SDK whose initialisation answers through a posted callback. Success is permanent:
 * later calls answer true without the latency, and activations count from then on.
 */
#include "platform/services/LocalSocialSdk.h"

#include "platform/services/ServicesSystem.h"

namespace engine {

LocalSocialSdk::LocalSocialSdk(ServicesSystem& services, bool initializeSucceeds, double latencySeconds)
    : services(services), willSucceed(initializeSucceeds), latency(latencySeconds) {}

void LocalSocialSdk::Initialize(std::function<void(bool ok)> callback) {
    if (initialized) {
        services.Post(0, [callback = std::move(callback)] {
            if (callback) callback(true);
        });
        return;
    }
    services.Post(latency, [this, callback = std::move(callback)] {
        // willSucceed is read after the latency, so a change made meanwhile applies; an
        // overlapping call cannot undo a success.
        initialized = initialized || willSucceed;
        if (callback) callback(initialized);
    });
}

void LocalSocialSdk::ActivateApp() {
    if (initialized) ++activationCount;
}

}  // namespace engine
