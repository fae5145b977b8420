/*
 * Builds the property map of an advertisement event while constructing the record, so the map is
 * ready to log as soon as the object exists. The map is filled once: changing a public field later
 * does not change what is logged.
 */
#include "monetization/AdEventInfo.h"

#include <utility>

AdEventInfo::AdEventInfo(std::string _reward, std::string _provider, std::string _adType, std::string _Reason)
    : reward(std::move(_reward)), provider(std::move(_provider)), adType(std::move(_adType)), Reason(std::move(_Reason)) {
    // Reads the members, not the parameters, whose strings have been moved from by now.
    eventProp.Set("Reward", reward).Set("Provider", provider).Set("AdType", adType).Set("Reason", Reason);
}

AdEventInfo::AdEventInfo(std::string _provider, std::string _adType, std::string adUnitId, double revenue,
                         int64_t adImpressionId)
    : provider(std::move(_provider)), adType(std::move(_adType)), adUnitId(std::move(adUnitId)), revenue(revenue),
      adImpressionId(adImpressionId) {
    // The parameter adUnitId hides the member and has been moved from, so this-> is needed to log
    // the real value.
    eventProp.Set("Provider", provider).Set("AdType", adType).Set("AdUnitId", this->adUnitId)
        .Set("Revenue", revenue).Set("AdImpressionId", adImpressionId);
}

AdEventInfo::AdEventInfo(std::string rewardName, std::string _provider, std::string _adType, std::string adUnitId,
                         double revenue, int64_t adImpressionId)
    : provider(std::move(_provider)), adType(std::move(_adType)), adUnitId(std::move(adUnitId)),
      rewardName(std::move(rewardName)), revenue(revenue), adImpressionId(adImpressionId) {
    eventProp.Set("RewardName", this->rewardName).Set("Provider", provider).Set("AdType", adType)
        .Set("AdUnitId", this->adUnitId).Set("Revenue", revenue).Set("AdImpressionId", adImpressionId);
}
