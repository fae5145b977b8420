// Start-up actions of the loading scene. Each ExecuteInEditMode only starts its work and returns;
// the work may finish later, in a callback.
#pragma once
#include <functional>

class InitActionBase {
public:
    virtual ~InitActionBase() = default;
    virtual void ExecuteInEditMode() = 0;
};

// Fetches the remote configuration afresh and activates it; sends boot step 1 when that worked.
class RemoteConfigAction : public InitActionBase {
public:
    void ExecuteInEditMode() override;
};

// Starts the ad-mediation SDK; its initialised callback sends boot step 2. The ad floor, above this
// one, says how to start it.
class SDKInit : public InitActionBase {
public:
    void ExecuteInEditMode() override;
    static void SetStarter(std::function<void()> start);
};

// Sends boot step 3 after 0.1 s of unscaled time.
class PassToMenuAction : public InitActionBase {
public:
    static constexpr float delay = 0.1f;
    void ExecuteInEditMode() override;
};

// Starts the intro video and, after it, the load of the last played franchise.
class SceneLoadAction : public InitActionBase {
public:
    void ExecuteInEditMode() override;
};
