/*
 * Converts between world space and screen pixels for orthographic and perspective cameras. The
 * matrices are rebuilt on each call from the transform, the fields and the screen size, so there
 * is no cached state to refresh. WorldToScreenPoint goes through both matrices, while
 * ScreenToWorldPoint undoes the projection by hand from the view's half height; a change to one
 * must be matched in the other.
 */
#include "platform/camera/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Runtime.h"
#include "platform/camera/DisplaySettings.h"

namespace engine {

namespace {

glm::vec2 ScreenOfCurrentRuntime() {
    auto* settings = Runtime::Current().Get<DisplaySettings>();
    return settings ? settings->screenSize() : DisplaySettings::defaultScreenSize;
}

}  // namespace

Camera* Camera::Main() {
    // Asked many times a frame (labels face it): look through the registry without copying it.
    Camera* firstActive = nullptr;
    // Returning true ends the search, so only a tagged active camera stops it early. The first
    // active camera is noted along the way, which gives the fallback without a second pass.
    Camera* tagged = Runtime::Current().FirstOfTypeWhere<Camera>([&](Camera* camera) {
        if (!camera->isActiveAndEnabled()) return false;
        if (camera->gameObject()->tag == mainTag) return true;
        if (!firstActive) firstActive = camera;
        return false;
    });
    return tagged ? tagged : firstActive;
}

glm::vec2 Camera::pixelSize() const { return ScreenOfCurrentRuntime(); }

float Camera::aspect() const {
    glm::vec2 screen = pixelSize();
    return screen.x / screen.y;
}

glm::mat4 Camera::ViewMatrix() const {
    // The camera's own axes are view space: scale on its object does not bend the view.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), transform()->position()) * glm::mat4_cast(transform()->rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    float a = aspect();
    if (orthographic) {
        float h = orthographicSize;
        return glm::orthoLH_NO(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = ProjectionMatrix() * view;
    // A point on the camera's own plane has no perspective projection; keep it finite.
    float w = std::abs(clip.w) < 1e-6f ? (clip.w < 0 ? -1e-6f : 1e-6f) : clip.w;
    glm::vec2 ndc = glm::vec2(clip) / w;
    glm::vec2 screen = pixelSize();
    // Screen y runs down while ndc y runs up, hence the subtraction: ndc y 0.5 on a screen 600
    // high gives (0.5 - 0.25) * 600 = 150. The third value is view depth, not clip depth, which is
    // the form ScreenToWorldPoint takes.
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y, view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 point) const {
    glm::vec2 screen = pixelSize();
    glm::vec2 ndc{point.x / screen.x * 2 - 1, 1 - point.y / screen.y * 2};
    // In perspective the visible half height grows with depth: at 60 degrees and depth 10 it is 10
    // * tan(30°), about 5.77 units. An orthographic view has the same half height at every depth.
    float halfHeight = orthographic ? orthographicSize : point.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    glm::vec3 view{ndc.x * halfHeight * aspect(), ndc.y * halfHeight, point.z};
    return transform()->position() + transform()->rotation() * view;
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    glm::vec3 nearPoint = ScreenToWorldPoint({screenPoint, nearClipPlane});
    // Orthographic rays are parallel and differ only in origin; perspective rays fan out from the
    // camera's position through the near point.
    if (orthographic) return {nearPoint, transform()->forward()};
    return {nearPoint, glm::normalize(nearPoint - transform()->position())};
}

float Camera::PixelsPerUnitAt(float depth) const {
    float halfHeight = orthographic ? orthographicSize : std::abs(depth) * std::tan(glm::radians(fieldOfView) * 0.5f);
    // A perspective depth of 0 has no height to divide by and gives 0. An orthographic size of 5
    // on a screen 1080 high gives 1080 / 10 = 108 pixels per unit.
    return halfHeight > 0 ? pixelSize().y / (2 * halfHeight) : 0;
}

}  // namespace engine
