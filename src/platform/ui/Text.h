// Text: a line (or lines) of text drawn inside the widget's rectangle. Works on screen-space and
// world-space canvases alike.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Component {
public:
    std::string text;
    float fontSize = 36;         // reference pixels
    glm::vec4 color{1};
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    bool raycastTarget = false;  // texts let pointers through unless asked otherwise
};

}  // namespace engine
