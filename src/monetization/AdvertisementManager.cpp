/*
 * Checks whether a rewarded request can be served before passing it to AdsManager, and raises the
 * notice if not. The overload chosen decides whether a ticket may stand in for a loaded
 * advertisement. A result of true means only that the request was forwarded, not that a reward was
 * paid.
 */
#include "monetization/AdvertisementManager.h"

#include "core/IdleLevelDataManager.h"
#include "monetization/AdsManager.h"
#include "monetization/MaxManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Reachability.h"

bool AdvertisementManager::ShowRewarded(const std::string& name) {
    IdleLevelDataManager* wallet = IdleLevelDataManager::Instance();
    bool holdsTicket = wallet && wallet->TicketCount > 0;
    AdsManager* ads = AdsManager::Instance();
    // Without an AdsManager the request fails with no notice, since the connection is not the
    // cause.
    if (!ads) return false;
    // A held ticket needs neither connection nor advertisement, so it skips the check.
    if (!holdsTicket && !CanShowAdvertisement()) {
        ShowNoConnection();
        return false;
    }
    ads->showRewarded(name);
    return true;
}

bool AdvertisementManager::ShowRewarded(const std::string& name, bool sTicket) {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return false;
    if (!CanShowAdvertisement()) {
        ShowNoConnection();
        return false;
    }
    ads->showRewarded(name, sTicket);
    return true;
}

bool AdvertisementManager::CanShowAdvertisement() const {
    MaxManager* ads = MaxManager::Instance();
    return engine::Reachability::IsReachable() && ads && ads->IsRewardedLoaded();
}

void AdvertisementManager::ShowNoConnection() {
    if (noWifiUI) noWifiUI->SetActive(true);
}
