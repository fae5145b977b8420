// RawImage: a texture (a video frame, a picture) stretched over the widget's rectangle.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

class RawImage : public Component {
public:
    glm::vec4 color{1};
    std::string texture;         // texture name the renderer knows
    bool raycastTarget = true;
};

}  // namespace engine
