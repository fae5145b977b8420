/*
 * Carries a rewarded request from its key to its payment. ShowRewarded stores the key in
 * currentreward; then a ticket pays at once, or the game is paused and the loaded advertisement
 * shown, and the SDK's handlers resume time, grant the reward, log the step and load the next
 * advertisement. InitMaxAds has to run first, as it registers those handlers and asks for the
 * first load. The key is static and is read again at grant and log time, so the latest request
 * decides what is paid.
 */
#include "monetization/MaxManager.h"

#include <algorithm>
#include <cmath>

#include "analytics/SessionCalculator.h"
#include "core/DateUtils.h"
#include "core/EventManager.h"
#include "core/IdleLevelDataManager.h"
#include "core/Initializer.h"
#include "monetization/AdEventInfo.h"
#include "monetization/AdNetworkSettings.h"
#include "monetization/RewardedPlacements.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/AdMediation.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"

std::string MaxManager::rewardedAdUnitId;
std::string MaxManager::currentreward;

namespace {

constexpr const char* rewardedAdType = "rewarded";

engine::AdMediation& Sdk() { return engine::Services::Ads(); }

int TicketCount() {
    IdleLevelDataManager* wallet = IdleLevelDataManager::Instance();
    return wallet ? wallet->TicketCount : 0;
}

void Log(const std::string& name, const AdEventInfo& info) {
    engine::Services::Analytics().LogEvent(name, info.GetEventProp());
}

int64_t Now() { return int64_t(DateUtils::EpochTime()); }

}  // namespace

// Doubles the wait with each attempt, 2 to the power of the count: 1 gives 2 s and 3 gives 8 s,
// until maxRetryExponent stops the growth.
float MaxManager::RetryDelaySeconds(int retryAttempt) {
    return std::ldexp(1.0f, std::clamp(retryAttempt, 0, maxRetryExponent));
}

// Requests

void MaxManager::ShowRewarded(const std::string& value) {
    // Stored before either path starts, because GiveReward takes no key and reads this one.
    currentreward = value;
    // A count of 1 or more proves that the wallet exists, so Instance() is used below without a
    // null check.
    if (TicketCount() >= 1) {
        // A ticket pays at once: no advertisement, no pause, no analytics.
        IdleLevelDataManager::Instance()->TicketSpent();
        GiveReward();
        return;
    }
    if (IsRewardedLoaded()) PauseAndShow();
}

// IsTicket is not read; choosing this overload is what rules tickets out. With nothing loaded, the
// game is not paused and nothing is paid.
void MaxManager::ShowRewarded(const std::string& value, bool IsTicket) {
    currentreward = value;
    if (IsRewardedLoaded()) PauseAndShow();
}

bool MaxManager::IsRewardedLoaded() const { return Sdk().IsReady(); }

void MaxManager::PauseAndShow() {
    // Time stops before the SDK is called, so a handler that fires during the call can set the
    // scale back to 1 and have it last.
    engine::Time::SetScale(0);
    StopMusic("Stop");
    Sdk().ShowRewarded(currentreward);
}

// Start-up

// The instance that already outlived a scene load keeps serving; a later scene's copy goes away.
void MaxManager::OnCreate() {
    engine::Runtime& runtime = engine::Runtime::Current();
    for (MaxManager* other : runtime.AllOfType<MaxManager>()) {
        // Only an instance already in the persistent scene counts as the survivor; this copy then
        // leaves before it marks itself persistent or touches the settings.
        if (other == this || other->gameObject()->scene() != &runtime.persistentScene()) continue;
        runtime.Destroy(gameObject());
        return;
    }
    runtime.DontDestroyOnLoad(gameObject());
    AdNetworkSettings::SetDataProcessingOptions({});
}

// The SDK outlives this object within a runtime, so no handler may stay behind.
void MaxManager::OnDestroy() {
    initHandler.Clear();
    rewardedHandlers.Clear();
}

void MaxManager::InitMaxAds() {
    engine::AdMediation& sdk = Sdk();
    if (rewardedAdUnitId.empty()) rewardedAdUnitId = sdk.identifiers().rewardedAdUnitId;
    sdk.SetSdkKey(sdk.identifiers().sdkKey);
    // Added before Initialize so that the signal cannot be missed, and only once, so that a
    // repeated InitMaxAds does not report the step twice.
    if (initHandler.empty()) initHandler.Add(sdk.initialized, this, &MaxManager::OnSdkInitialized);
    sdk.Initialize();
    InitializeRewardedAds();
}

void MaxManager::OnSdkInitialized() {
    if (Initializer* initializer = Initializer::Instance())
        initializer->SendEvent("initialize_SDK", Initializer::sdkStep);
}

void MaxManager::InitializeRewardedAds() {
    // Handlers come before the load, or its result could go unheard.
    RegisterRewardedHandlers();
    LoadRewardedAd();
}

void MaxManager::LoadRewardedAd() { Sdk().LoadRewarded(rewardedAdUnitId); }

void MaxManager::RegisterRewardedHandlers() {
    // A second registration would run each handler twice per event, and so pay a reward twice.
    if (!rewardedHandlers.empty()) return;
    engine::AdMediation& sdk = Sdk();
    rewardedHandlers.Add(sdk.rewardedLoaded, this, &MaxManager::OnRewardedAdLoadedEvent);
    rewardedHandlers.Add(sdk.rewardedLoadFailed, this, &MaxManager::OnRewardedAdLoadFailedEvent);
    rewardedHandlers.Add(sdk.rewardedDisplayed, this, &MaxManager::OnRewardedAdDisplayedEvent);
    rewardedHandlers.Add(sdk.rewardedDisplayFailed, this, &MaxManager::OnRewardedAdFailedToDisplayEvent);
    rewardedHandlers.Add(sdk.rewardedClicked, this, &MaxManager::OnRewardedAdClickedEvent);
    rewardedHandlers.Add(sdk.rewardedHidden, this, &MaxManager::OnRewardedAdHiddenEvent);
    rewardedHandlers.Add(sdk.rewardedReceivedReward, this, &MaxManager::OnRewardedAdReceivedRewardEvent);
    rewardedHandlers.Add(sdk.rewardedRevenuePaid, this, &MaxManager::OnRewardedAdRevenuePaidEvent);
}

// SDK handlers

void MaxManager::OnRewardedAdLoadedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo) {
    // A success ends the run of failures, so the next failure starts again from the shortest retry
    // wait.
    retryAttempt = 0;
}

void MaxManager::OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const engine::AdError& errorInfo) {
    engine::Time::SetScale(1);
    // Counted before the delay is worked out, so the first failure waits 2 s, not 1 s.
    retryAttempt += 1;
    // Replaces a retry that is still waiting, so at most one is pending.
    StopRoutine(retryRoutine);
    retryRoutine = StartRoutine(RetryLoad(RetryDelaySeconds(retryAttempt)));
}

engine::Routine MaxManager::RetryLoad(float delaySeconds) {
    co_await engine::Seconds(delaySeconds);
    // Cleared before the load: if that fails within the call, the failure handler must not stop
    // the routine that is still running here.
    retryRoutine = {};
    LoadRewardedAd();
}

void MaxManager::OnRewardedAdDisplayedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo) {}

void MaxManager::OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const engine::AdError& errorInfo,
                                                  const engine::AdInfo& adInfo) {
    // Undoes the pause from PauseAndShow; nothing was displayed, so no reward is granted.
    engine::Time::SetScale(1);
    LoadRewardedAd();
    Log("AdFail", AdEventInfo(adUnitId, adInfo.networkPlacement, rewardedAdType, errorInfo.message));
}

void MaxManager::OnRewardedAdClickedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo) {
    Log("AdClick", AdEventInfo(adInfo.networkPlacement, rewardedAdType, adUnitId, adInfo.revenue, Now()));
}

void MaxManager::OnRewardedAdHiddenEvent(const std::string& adUnitId, const engine::AdInfo& adInfo) {
    engine::Time::SetScale(1);
    LoadRewardedAd();
}

void MaxManager::OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const engine::AdReward& reward,
                                                 const engine::AdInfo& adInfo) {
    GiveReward(adUnitId, reward, adInfo);
    LoadRewardedAd();
}

void MaxManager::OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& adInfo) {
    Log("AdRevenue", AdEventInfo(currentreward, adInfo.networkPlacement, rewardedAdType, adUnitId, adInfo.revenue, Now()));
}

// Dispatch and sound

void MaxManager::GiveReward(const std::string& adUnitId, const engine::AdReward& reward, const engine::AdInfo& adInfo) {
    // Time runs again before the grant, so whatever the grant starts is not frozen.
    engine::Time::SetScale(1);
    GiveReward();
    Log("AdComplete", AdEventInfo(currentreward, adInfo.networkPlacement, rewardedAdType, adUnitId, adInfo.revenue, Now()));
    StopMusic("Play");
    LoadRewardedAd();
}

// Looks the key up in the placement table and calls the EventManager member that its row points
// to. An unknown key or a missing hub pays nothing.
void MaxManager::GiveReward() {
    const RewardedPlacement* placement = FindRewardedPlacement(currentreward);
    EventManager* hub = EventManager::Instance();
    if (!placement || !hub) return;
    (hub->*placement->grant)();
    // Only rows marked completesFranchise go on to tell the level, and they do so after their
    // grant.
    if (!placement->completesFranchise) return;
    if (IdleLevelDataManager* level = IdleLevelDataManager::Instance()) level->FranchiseCompleted();
}

// "Play" restarts the remembered sources and any other value stops them. With five sources and two
// sounding, "Stop" remembers and stops those two, and a later "Play" leaves the three silent ones
// alone.
void MaxManager::StopMusic(const std::string& CurrentValue) {
    allAudioSources = engine::Runtime::Current().AllOfType<engine::AudioSource>();
    // Sources of a scene that was unloaded since they were stopped are gone; forget them.
    std::erase_if(allAudioSourcesStopped, [this](engine::AudioSource* stopped) {
        // Compares addresses only, because a source that is gone must not be dereferenced.
        return std::find(allAudioSources.begin(), allAudioSources.end(), stopped) == allAudioSources.end();
    });
    for (engine::AudioSource* audio : allAudioSources)
        if (audio->isPlaying()) allAudioSourcesStopped.push_back(audio);
    if (CurrentValue == "Play") {
        for (engine::AudioSource* audio : allAudioSourcesStopped) audio->Play();
        // Emptied after the restart, so the next pause does not bring back sources from this one.
        allAudioSourcesStopped.clear();
        return;
    }
    for (engine::AudioSource* audio : allAudioSourcesStopped) audio->Stop();
}
