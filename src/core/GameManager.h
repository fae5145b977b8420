// GameManager: the level-wide flags (play running, vibration on, a full-screen panel open), the
// social SDK start-up, the one-time rate prompt after 300 s of play, and the rebuild of the walkable
// surface whenever the level's layout changes (OnBake).
#pragma once
#include <functional>
#include "platform/events/Subscriptions.h"
#include "platform/scene/SceneSingleton.h"

namespace engine {
class NavFloor;
}

class GameManager : public engine::SceneSingleton<GameManager> {
public:
    // Hub handlers.
    void PrepareLevel();
    void LevelCompete();
    void Faillevel();
    void KillTween();
    void TapToPlay();
    void Bake();

    void TapFirstTouch();   // for binding to a control: raises OnTapToPlay
    void Rate();            // shows the rate prompt at once and remembers it ("rate")

    static constexpr float rateAfterSeconds = 300;
    // Whether ads are on, asked of the ad floor above this one (no answer reads as off).
    static void SetAdsEnabledQuery(std::function<bool()> query);

    bool IsPlayGame = false;
    bool isVibrated = true;
    bool rateUs = false;
    float rateUsTime = 0;
    bool isUiState = false;
    engine::NavFloor* surfacePlayer = nullptr;   // set in the scene

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

private:
    void StartSocialSdk();
    void RebuildSurface();
    engine::Subscriptions subscriptions;
};
