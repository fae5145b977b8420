// MaxManager: the ad-mediation SDK's start-up and the rewarded advertisements.
#pragma once
#include "platform/scene/SceneSingleton.h"

class MaxManager : public engine::SceneSingleton<MaxManager> {
public:
    void InitMaxAds();
};
