// Bounds: an axis-aligned box in world space, as colliders report their extent.
#pragma once
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min{0};
    glm::vec3 max{0};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    bool Contains(const glm::vec3& point) const {
        // Faces count as inside, so a box whose min equals its max still contains that one point.
        return point.x >= min.x && point.y >= min.y && point.z >= min.z && point.x <= max.x &&
               point.y <= max.y && point.z <= max.z;
    }
    bool Intersects(const Bounds& other) const {
        // Ranges are closed: boxes spanning 0..1 and 1..2 on an axis still meet there. A NaN in
        // either box gives false.
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y &&
               max.y >= other.min.y && min.z <= other.max.z && max.z >= other.min.z;
    }
};

}  // namespace engine
