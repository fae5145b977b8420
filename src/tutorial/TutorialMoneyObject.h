// TutorialMoneyObject: writes 1 under its key when the player walks into its trigger, so the scene
// can tell that the player has been there.
#pragma once
#include <string>

#include "platform/scene/Component.h"

class TutorialMoneyObject : public engine::Component {
public:
    static constexpr const char* strtagplayer = "Player";

    void SetPlayerPrefKey(const std::string& key);

    int nLayerPlayer = -1;
    std::string playerPrefKey;

protected:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
