// CustomerStandWaitArea: the trigger volume where the player mans a counter.
#pragma once
#include "platform/scene/Component.h"

class CustomerManager;

class CustomerStandWaitArea : public engine::Component {
public:
    CustomerManager* manager = nullptr;   // set by the scene
    int nLayerPlayer = -1;
    static constexpr const char* strTagPlayer = "Player";

protected:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    bool IsPlayer(const engine::Collider* other) const;
};
