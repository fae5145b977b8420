// SurfaceMaterial: the texture placement of a drawn surface (a belt, a conveyor). The renderer
// shifts the surface's texture by mainTextureOffset, in texture widths; scrolling it makes the
// surface look as if it moves.
#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class SurfaceMaterial : public engine::Component {
public:
    glm::vec2 mainTextureOffset{0};
};
