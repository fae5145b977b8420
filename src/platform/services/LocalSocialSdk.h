// The social SDK and the rate prompt simulated in memory: initialisation succeeds or fails after a
// latency as data/config/services.json says; activations and review requests are counted.
#pragma once
#include "platform/services/SocialSdk.h"

namespace engine {

class ServicesSystem;

class LocalSocialSdk : public SocialSdk {
public:
    LocalSocialSdk(ServicesSystem& services, bool initializeSucceeds, double latencySeconds);

    void Initialize(std::function<void(bool ok)> callback) override;
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override;

    // Tests and scenarios.
    void SetInitializeSucceeds(bool succeeds) { willSucceed = succeeds; }
    int activations() const { return activationCount; }

private:
    ServicesSystem& services;
    bool willSucceed;
    double latency;
    bool initialized = false;
    int activationCount = 0;
};

class LocalReviewPrompt : public ReviewPrompt {
public:
    void RequestReview() override { ++requestCount; }
    int requests() const { return requestCount; }

private:
    int requestCount = 0;
};

}  // namespace engine
