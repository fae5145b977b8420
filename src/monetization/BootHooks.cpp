// What the boot and the game manager, on the floor below, ask of the ads: how to start the SDK and
// whether ads are on.
#include "core/GameManager.h"
#include "core/GamePrefabs.h"
#include "core/InitActions.h"
#include "monetization/InterRemoteConfig.h"
#include "monetization/MaxManager.h"

void ConnectAdsToBoot() {
    SDKInit::SetStarter([] {
        if (auto* ads = MaxManager::Instance()) ads->InitMaxAds();
    });
    GameManager::SetAdsEnabledQuery([] {
        InterRemoteConfig* remote = InterRemoteConfig::Instance();
        return remote && remote->adsEnabled;
    });
}
