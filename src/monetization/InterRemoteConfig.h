// InterRemoteConfig: whether advertisement features are switched on in this level. The unlock of the
// second table switches them on; until then the rate-the-game timer does not run.
#pragma once
#include "platform/scene/SceneSingleton.h"

class InterRemoteConfig : public engine::SceneSingleton<InterRemoteConfig> {
public:
    void EnableAds();

    bool adsEnabled = false;
};
