// ScreenRect: a rectangle in screen pixels, origin at the top-left corner, y growing downward (the
// way windows and pointers count). Every screen position the engine hands out or takes uses this.
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct ScreenRect {
    glm::vec2 min{0};    // top-left corner
    glm::vec2 size{0};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
};

}  // namespace engine
