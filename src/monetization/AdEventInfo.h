// AdEventInfo: the analytics record of one step in a rewarded advertisement's life ("AdComplete",
// "AdRevenue", "AdClick", "AdFail"). Each constructor fills the property map with its own keys, in
// a fixed order.
#pragma once
#include <cstdint>
#include <string>

#include "platform/services/ProductAnalytics.h"

class AdEventInfo {
public:
    // "Reward", "Provider", "AdType", "Reason".
    AdEventInfo(std::string _reward, std::string _provider, std::string _adType, std::string _Reason);
    // "Provider", "AdType", "AdUnitId", "Revenue", "AdImpressionId".
    AdEventInfo(std::string _provider, std::string _adType, std::string adUnitId, double revenue, int64_t adImpressionId);
    // "RewardName", "Provider", "AdType", "AdUnitId", "Revenue", "AdImpressionId".
    AdEventInfo(std::string rewardName, std::string _provider, std::string _adType, std::string adUnitId, double revenue,
                int64_t adImpressionId);

    const engine::EventProperties& GetEventProp() const { return eventProp; }

    std::string reward;
    std::string provider;
    std::string adType;
    std::string Reason;
    std::string adUnitId;
    std::string rewardName;
    double revenue = 0;
    int64_t adImpressionId = 0;
    engine::EventProperties eventProp;
};
