// PlayerObjectIndicator: an arrow at the edge of the screen towards a target that is off screen.
// On screen, or inactive, the target gets no arrow.
#pragma once
#include "platform/scene/Component.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

class PlayerObjectIndicator : public engine::Component {
public:
    void SetTarget(engine::Transform* newTarget);

    engine::Transform* target = nullptr;
    engine::Camera* mainCamera = nullptr;   // taken before the first frame
    engine::SceneObject* indicator = nullptr;

protected:
    void OnStart() override;
    void OnFrame() override;
};
