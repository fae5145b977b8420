// LoadSceneCamera: the franchise map's camera. ZoomOut flies it over a franchise and widens the
// orthographic view from 4 to just above 6, one unit a second.
#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class LoadSceneCamera : public engine::Component {
public:
    void ZoomOut(engine::Transform* pos);

    static constexpr float zoomStartSize = 4;
    static constexpr float zoomEndSize = 6;

    engine::Transform* offsetTransform = nullptr;   // set in the scene
    glm::vec3 offset{0};

protected:
    void OnStart() override;

private:
    engine::Routine Widen();
    engine::RoutineHandle widening;
};
