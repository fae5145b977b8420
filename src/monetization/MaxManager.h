// MaxManager: the rewarded advertisements of the whole run. It starts the ad-mediation SDK, keeps one
// rewarded advertisement loaded (retrying failed loads with a growing back-off), shows it on request
// with the game paused and its sounds stopped, and, once it was watched to the end (or a ticket paid
// for it), dispatches the requested placement to the hub event that grants the reward.
//
// The instance made in the loading scene survives scene loads and serves every franchise scene.
//
// Index: requests | start-up | SDK handlers | dispatch and sound | state | private
#pragma once
#include <string>
#include <vector>

#include "platform/events/Subscriptions.h"
#include "platform/scene/SceneSingleton.h"

namespace engine {
class AudioSource;
struct AdError;
struct AdInfo;
struct AdReward;
}  // namespace engine

class MaxManager : public engine::SceneSingleton<MaxManager> {
public:
    // The n-th consecutive failed load is retried after 2^min(6, n) seconds: 2, 4, ... 64, 64, ...
    static constexpr int maxRetryExponent = 6;
    static float RetryDelaySeconds(int retryAttempt);

    // Requests. The first spends a ticket instead of an advertisement when the wallet holds one.
    void ShowRewarded(const std::string& value);
    void ShowRewarded(const std::string& value, bool IsTicket);
    bool IsRewardedLoaded() const;

    // Start-up, called by the boot sequence.
    void InitMaxAds();

    // SDK notification handlers (rewarded).
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const engine::AdError& errorInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const engine::AdError& errorInfo,
                                          const engine::AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const engine::AdReward& reward,
                                         const engine::AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);

    // Dispatch of `currentreward` to its grant; a name outside the placement table does nothing.
    void GiveReward();
    // "Play" restarts the sources stopped for an advertisement; anything else stops every playing one.
    void StopMusic(const std::string& CurrentValue);

    // State.
    static std::string rewardedAdUnitId;   // taken from the SDK's settings when empty
    static std::string currentreward;      // the placement of the latest request
    int retryAttempt = 0;
    std::vector<engine::AudioSource*> allAudioSources;
    std::vector<engine::AudioSource*> allAudioSourcesStopped;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void GiveReward(const std::string& adUnitId, const engine::AdReward& reward, const engine::AdInfo& adInfo);
    void PauseAndShow();
    void RegisterRewardedHandlers();
    void OnSdkInitialized();
    engine::Routine RetryLoad(float delaySeconds);

    engine::Subscriptions initHandler;
    engine::Subscriptions rewardedHandlers;
    engine::RoutineHandle retryRoutine;
};
