// ClientCamera: the orthographic camera the window draws with until the engine's camera drives it.
// Yaw 0 looks along +Z with +X to the right; a positive yaw turns the view clockwise seen from above;
// a positive pitch tilts it down toward the floor. size is half the visible height in world units.
#pragma once
#include <glm/glm.hpp>

namespace client {

struct ClientCamera {
    glm::vec3 position{0, 20, -20};
    float yaw = 0;      // degrees
    float pitch = 45;   // degrees
    float size = 10;
    float nearPlane = 0.1f;
    float farPlane = 200;

    // A camera distance units away from target, looking at it along yaw and pitch.
    static ClientCamera LookingAt(glm::vec3 target, float yaw, float pitch, float distance, float size);

    glm::vec3 Forward() const;
    glm::mat4 View() const;
    glm::mat4 Projection(float aspect) const;   // aspect = width / height
};

}  // namespace client
