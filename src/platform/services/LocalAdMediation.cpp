/*
 * Simulates a rewarded-advertisement SDK from settings and random draws, raising the events of
 * AdMediation. Initialising, loading and showing each post their next step through ServicesSystem
 * instead of finishing inside the call. loadState goes from Idle, by way of Waiting if
 * initialisation is not done, to Loading and Ready, and returns to Idle on a failed load or a
 * show. The advertisement on screen lives apart in showing, so the next one can load meanwhile.
 */
#include "platform/services/LocalAdMediation.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/random/Random.h"
#include "platform/services/ServicesSystem.h"

namespace engine {

// An empty or reversed range gives its minimum without using up a random number.
static double Draw(const ValueRange& range) {
    if (range.max <= range.min) return range.min;
    return Random::Range(float(range.min), float(range.max));
}

// True with the given chance; certain chances draw nothing.
static bool Chance(double chance) {
    if (chance <= 0) return false;
    if (chance >= 1) return true;
    return Random::Value() < chance;
}

LocalAdMediation::LocalAdMediation(ServicesSystem& services, AdSimulation simulation)
    : services(services), settings(std::move(simulation)) {}

void LocalAdMediation::SetSdkKey(const std::string& key) {
    if (!IsSdkKey(key)) services.Report("ads: SetSdkKey: expected 86 letters and digits");
    sdkKey = key;
}

void LocalAdMediation::Initialize() {
    if (initState != InitState::NotStarted) return;
    // A key given through SetSdkKey wins over the one in the settings. A malformed key is only
    // reported, and initialisation goes on.
    if (sdkKey.empty()) sdkKey = settings.identifiers.sdkKey;
    if (!IsSdkKey(sdkKey)) services.Report("ads: Initialize: no valid SDK key (data/config/ads.json \"sdkKey\")");
    initState = InitState::Running;
    services.Post(settings.initializeDelaySeconds, [this] { FinishInitialize(); });
}

void LocalAdMediation::FinishInitialize() {
    initState = InitState::Done;
    initialized.Raise();
    // Waiting marks a request made before initialisation was done. If a handler has already
    // started a load, the state is Loading and no second one begins.
    if (loadState == LoadState::Waiting) StartLoad();
}

void LocalAdMediation::LoadRewarded(const std::string& adUnitId) {
    // A request in any other state is dropped, even for a different unit id, so loadingUnitId
    // cannot change under a running load.
    if (loadState != LoadState::Idle) return;
    loadingUnitId = adUnitId;
    if (!IsInitialized()) {
        loadState = LoadState::Waiting;
        return;
    }
    StartLoad();
}

void LocalAdMediation::StartLoad() {
    loadState = LoadState::Loading;
    ++loadCount;
    services.Post(Draw(settings.loadLatencySeconds), [this] { FinishLoad(); });
}

void LocalAdMediation::FinishLoad() {
    // The state changes before the notification so that a handler may load again at once.
    std::string unitId = loadingUnitId;
    // Reachability is tested when the latency has passed, not when the load was requested.
    if (!services.reachable()) {
        loadState = LoadState::Idle;
        rewardedLoadFailed.Raise(unitId, AdError{AdErrorCode::NoNetwork, "No internet connection"});
        return;
    }
    // value_or evaluates its argument first, so a fill rate between 0 and 1 uses up a random
    // number even when forcedFill decides.
    if (!forcedFill.value_or(Chance(settings.fillRate))) {
        loadState = LoadState::Idle;
        rewardedLoadFailed.Raise(unitId, AdError{AdErrorCode::NoFill, "No advertisement to show"});
        return;
    }
    loadState = LoadState::Ready;
    loaded = MakeInfo("");
    loaded.revenue = Draw(settings.revenue);
    rewardedLoaded.Raise(unitId, loaded);
}

AdInfo LocalAdMediation::MakeInfo(const std::string& placement) const {
    // A show attempted before any load has no unit id of its own, so the failure is reported under
    // the configured one.
    const std::string& unitId = loadingUnitId.empty() ? settings.identifiers.rewardedAdUnitId : loadingUnitId;
    return AdInfo{unitId, settings.networkName, settings.networkPlacement, placement, 0};
}

// Picks an outcome in proportion to its weight; the weights need not add up to 1, and negative
// ones count as zero. With weights 6, 3 and 1, a draw of 7.5 passes Watched, leaves 1.5, and falls
// within the 3 of ClosedEarly.
AdOutcome LocalAdMediation::DrawOutcome() const {
    const std::array<std::pair<double, AdOutcome>, 3> weights{{
        {settings.watchedWeight, AdOutcome::Watched},
        {settings.closedEarlyWeight, AdOutcome::ClosedEarly},
        {settings.displayFailedWeight, AdOutcome::DisplayFailed},
    }};
    double total = 0;
    for (const auto& [weight, outcome] : weights) total += std::max(0.0, weight);
    if (total <= 0) return AdOutcome::Watched;
    double draw = Random::Value() * total;
    AdOutcome last = AdOutcome::Watched;
    for (const auto& [weight, outcome] : weights) {
        if (weight <= 0) continue;
        last = outcome;
        if (draw < weight) return outcome;
        draw -= weight;
    }
    return last;   // a draw of exactly the total
}

void LocalAdMediation::ShowRewarded(const std::string& placement) {
    // A refused show leaves loadState alone, so an advertisement that became ready during another
    // one stays ready.
    if (IsShowing() || !IsReady()) {
        AdInfo info = MakeInfo(placement);
        const char* why = IsShowing() ? "Another advertisement is showing" : "No advertisement is ready";
        FailDisplay(std::move(info), AdErrorCode::NotReady, why);
        return;
    }
    // The loaded advertisement is used up from here on, even if its display then fails.
    loadState = LoadState::Idle;
    ++showCount;
    AdInfo info = loaded;
    info.placement = placement;
    AdOutcome outcome = forcedOutcome.value_or(DrawOutcome());
    if (outcome == AdOutcome::DisplayFailed) {
        FailDisplay(std::move(info), AdErrorCode::DisplayFailed, "The advertisement could not be shown");
        return;
    }
    Begin(outcome, std::move(info));
}

void LocalAdMediation::Begin(AdOutcome outcome, AdInfo info) {
    Showing show;
    show.info = std::move(info);
    show.outcome = outcome;
    show.startedAt = services.now();
    show.duration = settings.watchSeconds;
    // Closing early cannot outlast a full watch: with 30 seconds to watch and a close after 40,
    // the advertisement ends at 30. A click falls halfway through this time.
    double shownFor = outcome == AdOutcome::Watched ? settings.watchSeconds
                                                    : std::min(settings.closeEarlyAfterSeconds, settings.watchSeconds);
    // The posted callbacks look at showing when they run, so they raise nothing once End has
    // cleared it.
    services.Post(0, [this] {
        if (!showing) return;
        rewardedDisplayed.Raise(showing->info.adUnitId, showing->info);
        rewardedRevenuePaid.Raise(showing->info.adUnitId, showing->info);
    });
    if (Chance(settings.clickChance))
        show.click = services.Post(shownFor / 2, [this] {
            if (showing) rewardedClicked.Raise(showing->info.adUnitId, showing->info);
        });
    show.end = services.Post(shownFor, [this] { End(); });
    showing = std::move(show);
}

void LocalAdMediation::End() {
    if (!showing) return;
    // Moved out and cleared before the events, so a handler can show the next advertisement at
    // once.
    Showing show = std::move(*showing);
    showing.reset();
    // After CloseEarly the click may still be pending; left alone, it could be raised for the next
    // advertisement.
    services.Cancel(show.click);
    const std::string& unitId = show.info.adUnitId;
    if (show.outcome == AdOutcome::Watched)
        rewardedReceivedReward.Raise(unitId, AdReward{settings.rewardLabel, settings.rewardAmount}, show.info);
    rewardedHidden.Raise(unitId, show.info);
}

void LocalAdMediation::CloseEarly() {
    // An advertisement already due to close early keeps its own end time. Otherwise the end is
    // posted anew with no delay, so hidden is not raised inside this call and no reward is given.
    if (!showing || showing->outcome == AdOutcome::ClosedEarly) return;
    showing->outcome = AdOutcome::ClosedEarly;
    services.Cancel(showing->end);
    showing->end = services.Post(0, [this] { End(); });
}

std::optional<AdDisplay> LocalAdMediation::Display() const {
    if (!showing) return std::nullopt;
    // Counts towards the full watch time even if the advertisement will close early: started at
    // 100 with 30 seconds to run, it has 18 left at 112.
    double left = showing->startedAt + showing->duration - services.now();
    return AdDisplay{showing->info.placement, std::max(0.0, left), showing->duration};
}

void LocalAdMediation::FailDisplay(AdInfo info, AdErrorCode code, const std::string& message) {
    // The callback holds its own copies of info and error, and showing is not touched, so an
    // advertisement on screen carries on.
    services.Post(settings.displayFailureDelaySeconds, [this, info = std::move(info), error = AdError{code, message}] {
        rewardedDisplayFailed.Raise(info.adUnitId, error, info);
    });
}

}  // namespace engine
