// Bobbing: a widget that swings to and fro while it shows, such as a hint's arrow nudging towards
// what it points at. It swings from where it stands to `reach` (reference pixels) and back, and
// stands where it was when it hides.
#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

class Bobbing : public engine::Component {
public:
    glm::vec2 reach{-24, 0};
    float secondsOneWay = 0.35f;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    glm::vec3 rest{0};
    engine::TweenId swing;
};
