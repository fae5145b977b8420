// AdvertisementManager: where the level's buttons and pads ask for a rewarded placement. It offers
// the request only when it can be served (a ticket, or a connection and a loaded advertisement) and
// otherwise shows the no-connection notice.
#pragma once
#include <string>

#include "platform/scene/SceneSingleton.h"

class AdvertisementManager : public engine::SceneSingleton<AdvertisementManager> {
public:
    // Tickets allowed: true when forwarded; false with noWifiUI shown.
    bool ShowRewarded(const std::string& name);
    // Advertisement only (sTicket is passed along and not used).
    bool ShowRewarded(const std::string& name, bool sTicket);

    // Set in the scene: the notice shown when nothing can be offered; it closes itself.
    engine::SceneObject* noWifiUI = nullptr;

private:
    bool CanShowAdvertisement() const;
    void ShowNoConnection();
};
