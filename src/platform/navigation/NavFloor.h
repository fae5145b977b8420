// NavFloor: a walkable rectangle of the navigation mesh, size.x by size.y metres along the object's
// own X and Z, centred on the object and lying at its height. Every active, enabled floor is part of
// the walkable surface at a bake; switching a floor on or off has the mesh rebuilt when next needed.
#pragma once
#include <array>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

class NavFloor : public Component {
public:
    // World corners, in order around the rectangle, all at the object's height.
    std::array<glm::vec3, 4> Corners() const;

    glm::vec2 size{10, 10};   // metres along X and Z

private:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine
