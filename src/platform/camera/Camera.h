// Camera: how the world is seen. It looks along its object's forward (+Z) with +X to the right and
// +Y up (left-handed, Y up), so a camera at yaw 0 pitched down 90 degrees shows +X to the right and
// +Z up on the screen. The aspect comes from the screen in DisplaySettings.
//
// Screen points are pixels from the top-left corner, y down. Depth is the distance in front of the
// camera along its forward axis in world units (negative behind it).
//
// Camera::Main() is the first active camera tagged "MainCamera", else the first active camera.
#pragma once
#include <glm/glm.hpp>

#include "platform/camera/Ray.h"
#include "platform/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr const char* mainTag = "MainCamera";
    static Camera* Main();

    glm::mat4 ViewMatrix() const;         // world to camera space
    glm::mat4 ProjectionMatrix() const;   // camera space to clip space, depth -1..1
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;   // (x, y pixels, depth)
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;  // (x, y pixels, depth) back to the world
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    float PixelsPerUnitAt(float depth) const;   // screen pixels per world unit at that depth
    // The projection always follows the fields; kept so callers can say when they changed them.
    void ResetProjectionMatrix() {}

    float aspect() const;                  // width over height of the screen
    glm::vec2 pixelSize() const;           // the screen, in pixels

    bool orthographic = true;
    float orthographicSize = 5;            // half the view's height in world units
    float fieldOfView = 60;                // vertical, degrees, for perspective cameras
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1};
};

}  // namespace engine
