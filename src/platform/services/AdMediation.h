// AdMediation: the rewarded-advertisement SDK as the game sees it. Every notification arrives on the
// main thread in a later frame than the call that caused it.
//
//     ads.rewardedLoadFailed.Subscribe(this, &RewardedAds::OnLoadFailed);
//     ads.Initialize();
//     ads.LoadRewarded(ads.identifiers().rewardedAdUnitId);
//     ... if (ads.IsReady()) ads.ShowRewarded("PlayerSpeedAd");
//
// A shown advertisement raises displayed and revenue paid, then either received reward followed by
// hidden (watched to the end) or hidden alone (closed early); or it raises display failed instead.
//
// Index: records | AdMediation
#pragma once
#include <string>

#include "platform/events/Event.h"

namespace engine {

enum class AdErrorCode { None = 0, NoFill = 1, NoNetwork = 2, NotReady = 3, DisplayFailed = 4 };

struct AdError {
    AdErrorCode code = AdErrorCode::None;
    std::string message;
};

// What the SDK reports about one advertisement.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;   // the name passed to ShowRewarded; empty before a show
    double revenue = 0;      // in dollars, for this impression
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// The settings the game passes to the SDK (data/config/ads.json).
struct AdIdentifiers {
    std::string sdkKey;             // 86 letters and digits
    std::string rewardedAdUnitId;   // 16 lower-case hexadecimal characters
};

class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual const AdIdentifiers& identifiers() const = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;   // raises initialized once done
    virtual bool IsInitialized() const = 0;

    // Loads one rewarded advertisement; a request made before the SDK is initialised starts once it
    // is. A request while a load is running or an advertisement is ready does nothing.
    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    virtual bool IsReady() const = 0;
    // Shows the ready advertisement for `placement`; without one, display failed (NotReady) follows.
    virtual void ShowRewarded(const std::string& placement) = 0;

    // Handlers are member functions taking exactly these parameters.
    Event<> initialized;
    Event<const std::string&, const AdInfo&> rewardedLoaded;                         // adUnitId, info
    Event<const std::string&, const AdError&> rewardedLoadFailed;                    // adUnitId, error
    Event<const std::string&, const AdInfo&> rewardedDisplayed;
    Event<const std::string&, const AdError&, const AdInfo&> rewardedDisplayFailed;
    Event<const std::string&, const AdInfo&> rewardedClicked;
    Event<const std::string&, const AdInfo&> rewardedHidden;
    Event<const std::string&, const AdReward&, const AdInfo&> rewardedReceivedReward;
    Event<const std::string&, const AdInfo&> rewardedRevenuePaid;
};

}  // namespace engine
