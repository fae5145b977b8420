// Initializer: starts the loading scene's actions once, in order (remote configuration, ad SDK, the
// delayed report, the scene load), and reports each boot milestone as "Bootstrap". It survives scene
// loads, since start-up callbacks may arrive after the loading scene is gone.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/InitActions.h"
#include "platform/scene/SceneSingleton.h"

class Initializer : public engine::SceneSingleton<Initializer> {
public:
    void SendEvent(const std::string& eventName, int stepNumber);

    // Boot steps.
    static constexpr int remoteConfigStep = 1;
    static constexpr int sdkStep = 2;
    static constexpr int passToMenuStep = 3;
    static constexpr int menuCompletedStep = 4;

    std::vector<InitActionBase*> initActions;
    std::unique_ptr<SDKInit> sdkInitAction;
    std::unique_ptr<SceneLoadAction> sceneLoadAction;
    std::unique_ptr<RemoteConfigAction> remoteConfigAction;
    std::unique_ptr<PassToMenuAction> passToMenuAction;

protected:
    void OnCreate() override;
};
