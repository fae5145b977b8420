// MonetizationManager: the rewarded offers of a level.
#pragma once
#include "platform/scene/SceneSingleton.h"

class MonetizationManager : public engine::SceneSingleton<MonetizationManager> {
public:
    void GetMonetizationObjectFirstTime();   // the tutorial has ended: start the cycle of world offers
};
