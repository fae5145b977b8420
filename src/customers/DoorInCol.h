// DoorInCol: a door's trigger volume that swings the door leaf away from whoever walks in (the
// player or a customer), then back. It ignores further bodies for 0.5 s, so it swings once per passage.
#pragma once
#include "platform/scene/Component.h"

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

class DoorInCol : public engine::Component {
public:
    engine::BoxCollider* col = nullptr;   // gathered before the first frame
    engine::Transform* door = nullptr;    // set by the scene
    int nLayerPlayer = -1;
    int nLayerCustomerStandart = -1;
    static constexpr const char* strTagPlayer = "Player";
    static constexpr const char* strCustomerStandart = "CustomerStandart";
    bool isZaxis = false;
    bool isInverse = false;

    static constexpr float openAngle = 90.0f;
    static constexpr float swingTime = 0.2f;
    static constexpr float holdOpenTime = 0.3f;
    static constexpr float rearmTime = 0.5f;

    // Swings a door leaf to `angle` and, after a moment open, back shut.
    static void SwingOpenAndShut(engine::Transform* leaf, float angle);

protected:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine DisableForAWhile();
};
