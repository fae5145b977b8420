// DoorOutCol: a door's second trigger volume, for the player only: it closes a door swung one way and
// swings a closed door open and shut.
#pragma once
#include "platform/scene/Component.h"

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

class DoorOutCol : public engine::Component {
public:
    engine::BoxCollider* col = nullptr;   // gathered before the first frame
    engine::Transform* door = nullptr;    // set by the scene
    int nLayerPlayer = -1;
    static constexpr const char* strTagPlayer = "Player";

protected:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
