/*
 * Turns level events from the hub into a play flag, tween clean-up and surface rebuilds, and times
 * the rate prompt. OnActivate subscribes the handlers and OnDeactivate drops them, so hub raises
 * reach this object only in between. IsPlayGame, set by PrepareLevel and cleared when the level is
 * completed or failed, gates the clock in OnFrame, which ends in Rate. Prefs keeps the prompt flag
 * between runs.
 */
#include "core/GameManager.h"

#include <spdlog/spdlog.h>

#include "core/EventManager.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Services.h"
#include "platform/services/SocialSdk.h"
#include "platform/tween/Tween.h"

using engine::Prefs;

void GameManager::OnCreate() {
    // Without a saved value the field keeps what it had.
    if (Prefs::HasKey("rate")) rateUs = Prefs::GetInt("rate") != 0;
    StartSocialSdk();
}

void GameManager::StartSocialSdk() {
    engine::SocialSdk& social = engine::Services::Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The callback captures nothing, so it can fire after this object is gone; it asks the SDK for
    // its state and ignores the flag it is handed.
    social.Initialize([](bool) {
        engine::SocialSdk& sdk = engine::Services::Social();
        if (sdk.IsInitialized()) sdk.ActivateApp();
        else spdlog::debug("Failed to initialize the social SDK");
    });
}

// The first raise comes before our own subscription, so our PrepareLevel waits for the level spawner.
void GameManager::OnActivate() {
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    hub->PrepareLevel();
    subscriptions.Add(hub->LevelCompleted, this, &GameManager::LevelCompete);
    subscriptions.Add(hub->LevelFailed, this, &GameManager::Faillevel);
    subscriptions.Add(hub->OnPrepareLevel, this, &GameManager::PrepareLevel);
    subscriptions.Add(hub->OnTapToPlay, this, &GameManager::TapToPlay);
    subscriptions.Add(hub->OnKillAll, this, &GameManager::KillTween);
    subscriptions.Add(hub->OnBake, this, &GameManager::Bake);
}

void GameManager::OnDeactivate() { subscriptions.Clear(); }

void GameManager::PrepareLevel() { IsPlayGame = true; }

void GameManager::LevelCompete() {
    IsPlayGame = false;
    engine::Tweens::KillAll();
}

void GameManager::Faillevel() {
    IsPlayGame = false;
    engine::Tweens::KillAll();
}

void GameManager::KillTween() { engine::Tweens::KillAll(); }

void GameManager::TapToPlay() {}

void GameManager::Bake() { RebuildSurface(); }

void GameManager::RebuildSurface() {
    // The field serves only as a switch here: the bake goes to the current navigation system.
    if (!surfacePlayer) return;
    if (auto* navigation = engine::NavigationSystem::Current()) navigation->Bake();
}

void GameManager::TapFirstTouch() {
    if (auto* hub = EventManager::Instance()) hub->TapToPlay();
}

void GameManager::Rate() {
    engine::Services::Review().RequestReview();
    rateUs = true;
    Prefs::SetInt("rate", 1);
}

namespace {

std::function<bool()>& AdsEnabled() {
    static std::function<bool()> query;
    return query;
}

}  // namespace

void GameManager::SetAdsEnabledQuery(std::function<bool()> query) { AdsEnabled() = std::move(query); }

void GameManager::OnFrame() {
    // The query is tested before it is called, since calling an empty std::function throws.
    if (IsPlayGame && !rateUs && AdsEnabled() && AdsEnabled()()) {
        rateUsTime += engine::Time::Delta();
        // The limit itself does not prompt: 300 waits for another frame, 300.02 calls Rate, whose
        // flag then stops the clock.
        if (rateUsTime > rateAfterSeconds) Rate();
    }
    if (engine::Input::GetKeyDown(engine::Key::K)) RebuildSurface();
}
