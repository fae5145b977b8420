/*
 * Computes the world corners of the obstacle's box.
 */
#include "platform/navigation/NavObstacle.h"

namespace engine {

std::array<glm::vec3, 8> NavObstacle::WorldCorners() const {
    glm::vec3 origin = transform()->position();
    glm::quat rotation = transform()->rotation();
    glm::vec3 half = size * 0.5f;
    std::array<glm::vec3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the side on x, y and z: corner 5 is (+, -, +).
        glm::vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
        corners[size_t(i)] = origin + rotation * (center + sign * half);
    }
    return corners;
}

}  // namespace engine
