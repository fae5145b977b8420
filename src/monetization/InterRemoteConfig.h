// InterRemoteConfig: whether advertisement-driven features are switched on for this level.
#pragma once
#include "platform/scene/SceneSingleton.h"

class InterRemoteConfig : public engine::SceneSingleton<InterRemoteConfig> {
public:
    bool adsEnabled = false;
};
