// AdsManager: the level's door to the rewarded advertisements; forwards each request to the
// MaxManager that lives across scene loads.
#pragma once
#include <string>

#include "platform/scene/SceneSingleton.h"

class AdsManager : public engine::SceneSingleton<AdsManager> {
public:
    void showRewarded(const std::string& key);                  // tickets allowed
    void showRewarded(const std::string& key, bool IsTicket);   // advertisement only
};
