/*
 * Creates the start-up actions, starts them in a fixed order and reports boot steps to analytics.
 */
#include "core/Initializer.h"

#include "core/BootStrap.h"
#include "platform/Runtime.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Services.h"

void Initializer::SendEvent(const std::string& eventName, int stepNumber) {
    BootStrap step(stepNumber, eventName);
    engine::Services::Analytics().LogEvent("Bootstrap", step.GetEventProp());
}

// Start-up callbacks may land after the loading scene is gone, so the initializer outlives it.
void Initializer::OnCreate() {
    engine::Runtime::Current().DontDestroyOnLoad(gameObject());
    remoteConfigAction = std::make_unique<RemoteConfigAction>();
    sdkInitAction = std::make_unique<SDKInit>();
    passToMenuAction = std::make_unique<PassToMenuAction>();
    sceneLoadAction = std::make_unique<SceneLoadAction>();
    // The unique_ptr fields own the actions; this list only borrows them.
    initActions = {remoteConfigAction.get(), sdkInitAction.get(), passToMenuAction.get(), sceneLoadAction.get()};
    // This fixes the order of starting, not of reporting: step 3's timer may fire before step 1's
    // fetch ends.
    for (InitActionBase* action : initActions) action->ExecuteInEditMode();
}
