#include "core/InitActions.h"

#include "core/Initializer.h"
#include "core/SceneLoader.h"
#include "monetization/MaxManager.h"
#include "platform/services/RemoteConfiguration.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"

namespace {

void Send(const char* eventName, int stepNumber) {
    if (auto* initializer = Initializer::Instance()) initializer->SendEvent(eventName, stepNumber);
}

}  // namespace

// A failed or incomplete fetch ends quietly: the game runs on its built-in values.
void RemoteConfigAction::ExecuteInEditMode() {
    engine::Services::RemoteConfig().CheckDependencies([](bool) {
        engine::RemoteConfiguration& remote = engine::Services::RemoteConfig();
        remote.Fetch(0, [](bool completed) {
            engine::RemoteConfiguration& fetched = engine::Services::RemoteConfig();
            if (!completed || fetched.lastFetchStatus() != engine::FetchStatus::Success) return;
            fetched.Activate([](bool) { Send("remote_config", Initializer::remoteConfigStep); });
        });
    });
}

void SDKInit::ExecuteInEditMode() {
    if (auto* ads = MaxManager::Instance()) ads->InitMaxAds();
}

void PassToMenuAction::ExecuteInEditMode() {
    engine::Tweens::DelayedCall(delay, [] { Send("pass_to_menu", Initializer::passToMenuStep); }, true);
}

void SceneLoadAction::ExecuteInEditMode() {
    if (auto* loader = SceneLoader::Instance()) loader->LoadScene();
}
