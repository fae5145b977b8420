// PlayerSpot: a trigger volume that tells its station when the player steps in and out.
#pragma once
#include "platform/scene/Component.h"

class PlayerSpot : public engine::Component {
public:
    int nLayerPlayer = -1;
    static constexpr const char* strTagPlayer = "Player";

protected:
    virtual void PlayerEntered() = 0;
    virtual void PlayerLeft() = 0;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
