// NavObstacle: a box carved out of the walkable surface at a bake while its object is active and the
// component enabled. The box is `size` metres, centred at `center` in the object's frame and turned
// with the object's rotation (the object's scale does not apply). Switching an obstacle on or off
// changes nothing until the next bake.
#pragma once
#include <array>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

class NavObstacle : public Component {
public:
    std::array<glm::vec3, 8> WorldCorners() const;

    glm::vec3 size{1, 1, 1};
    glm::vec3 center{0, 0, 0};
};

}  // namespace engine
