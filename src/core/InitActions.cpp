/*
 * Carries out the start-up actions by handing work to services, a timer or the scene loader.
 * Callbacks that report a boot step go through Send, which looks the Initializer up at that moment
 * and drops the report if there is none.
 */
#include "core/InitActions.h"

#include "core/Initializer.h"
#include "core/SceneLoader.h"
#include "platform/services/RemoteConfiguration.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"

namespace {

std::function<void()>& SdkStarter() {
    static std::function<void()> start;
    return start;
}

void Send(const char* eventName, int stepNumber) {
    if (auto* initializer = Initializer::Instance()) initializer->SendEvent(eventName, stepNumber);
}

}  // namespace

// A failed or incomplete fetch ends quietly: the game runs on its built-in values.
void RemoteConfigAction::ExecuteInEditMode() {
    // The result of the dependency check is ignored, so the fetch is tried either way.
    engine::Services::RemoteConfig().CheckDependencies([](bool) {
        engine::RemoteConfiguration& remote = engine::Services::RemoteConfig();
        remote.Fetch(0, [](bool completed) {
            engine::RemoteConfiguration& fetched = engine::Services::RemoteConfig();
            if (!completed || fetched.lastFetchStatus() != engine::FetchStatus::Success) return;
            fetched.Activate([](bool) { Send("remote_config", Initializer::remoteConfigStep); });
        });
    });
}

void SDKInit::SetStarter(std::function<void()> start) { SdkStarter() = std::move(start); }

void SDKInit::ExecuteInEditMode() {
    // Until SetStarter has supplied a function, this does nothing.
    if (SdkStarter()) SdkStarter()();
}

void PassToMenuAction::ExecuteInEditMode() {
    // The last argument selects unscaled time, so a paused time scale does not hold the report
    // back.
    engine::Tweens::DelayedCall(delay, [] { Send("pass_to_menu", Initializer::passToMenuStep); }, true);
}

void SceneLoadAction::ExecuteInEditMode() {
    if (auto* loader = SceneLoader::Instance()) loader->LoadScene();
}
