// The social SDK's start-up and the rate-the-game prompt. Callbacks run on the main thread in a later
// frame.
#pragma once
#include <functional>

namespace engine {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual void Initialize(std::function<void(bool ok)> callback) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;   // reports an app activation; ignored before initialisation
};

class ReviewPrompt {
public:
    virtual ~ReviewPrompt() = default;
    virtual void RequestReview() = 0;   // shows the platform's rate-the-game prompt
};

}  // namespace engine
