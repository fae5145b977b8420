/*
 * Turns a position, a yaw and a pitch into a left-handed view matrix and an orthographic
 * projection. LookingAt and View both go through Forward, so placing the camera and viewing
 * through it share one angle convention.
 */
#include "client/ClientCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace client {

ClientCamera ClientCamera::LookingAt(glm::vec3 target, float yaw, float pitch, float distance, float size) {
    ClientCamera camera;
    camera.yaw = yaw;
    camera.pitch = pitch;
    camera.size = size;
    camera.position = target - camera.Forward() * distance;
    // At distance 150 the far plane moves from 200 to 300, so the target stays well inside the
    // depth range.
    camera.farPlane = std::max(camera.farPlane, distance * 2);
    return camera;
}

glm::vec3 ClientCamera::Forward() const {
    float yawRadians = glm::radians(yaw), pitchRadians = glm::radians(pitch);
    return {std::sin(yawRadians) * std::cos(pitchRadians), -std::sin(pitchRadians),
            std::cos(yawRadians) * std::cos(pitchRadians)};
}

glm::mat4 ClientCamera::View() const {
    glm::vec3 forward = Forward();
    // Straight down has no horizon to keep level; the yaw's forward then serves as screen up.
    glm::vec3 up = std::abs(forward.y) > 0.999f
                       ? glm::vec3(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw)))
                       : glm::vec3(0, 1, 0);
    // lookAtLH crosses up with forward, which breaks down when the two are parallel; the 0.999
    // limit switches up at about 87.4 degrees of pitch.
    return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 ClientCamera::Projection(float aspect) const {
    float halfHeight = size, halfWidth = size * aspect;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

}  // namespace client
