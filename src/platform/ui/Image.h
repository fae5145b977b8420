// Image: a coloured sprite filling the widget's rectangle. A fill method other than None shows only
// fillAmount of it: from one edge for Horizontal / Vertical, as a pie slice for Radial.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Component {
public:
    float fillAmount() const { return fill; }
    void SetFillAmount(float value);   // clamped to 0..1

    glm::vec4 color{1};
    std::string sprite;          // sprite name the renderer knows; empty draws a plain rectangle
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;          // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    bool raycastTarget = true;

private:
    float fill = 1;
};

}  // namespace engine
