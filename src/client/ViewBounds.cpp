/*
 * Finds the ground rectangle a camera sees by casting its four screen corners onto height 0, then
 * works out the shift that brings it inside the level's ground. CameraHeldInside applies that
 * shift to the main camera and takes it back when destroyed.
 */
#include "client/ViewBounds.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/scene/Transform.h"

namespace client {

GroundRect GroundSeen(const glm::mat4& view, const glm::mat4& projection) {
    const glm::mat4 screenToWorld = glm::inverse(projection * view);
    GroundRect seen;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            glm::vec4 nearPoint = screenToWorld * glm::vec4(x, y, -1, 1), farPoint = screenToWorld * glm::vec4(x, y, 1, 1);
            glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w, ray = glm::vec3(farPoint) / farPoint.w - from;
            if (ray.y > -1e-5f) return {};   // a corner that never meets the ground
            // Goes along the ray to height 0: from height 10 with a drop of 20, that is half the
            // ray.
            glm::vec3 hit = from + ray * (-from.y / ray.y);
            seen.Add({hit.x, hit.z});
        }
    return seen;
}

glm::vec2 SlideInside(const glm::mat4& view, const glm::mat4& projection, const GroundRect& ground) {
    const GroundRect seen = GroundSeen(view, projection);
    if (ground.empty() || seen.empty()) return glm::vec2(0);
    glm::vec2 slide{0};
    for (int axis = 0; axis < 2; ++axis) {
        // Each axis is solved alone. With ground 0 to 100, a view of -10 to 50 slides by 10, while
        // a wider one of -30 to 90 slides by 20 to the centred -10 to 110.
        if (seen.max[axis] - seen.min[axis] >= ground.max[axis] - ground.min[axis])
            slide[axis] = 0.5f * (ground.min[axis] + ground.max[axis] - seen.min[axis] - seen.max[axis]);
        else if (seen.min[axis] < ground.min[axis])
            slide[axis] = ground.min[axis] - seen.min[axis];
        else if (seen.max[axis] > ground.max[axis])
            slide[axis] = ground.max[axis] - seen.max[axis];
    }
    return slide;
}

CameraHeldInside::CameraHeldInside(const GroundRect& ground) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || ground.empty()) return;
    glm::vec2 slide = SlideInside(camera->ViewMatrix(), camera->ProjectionMatrix(), ground);
    if (slide == glm::vec2(0)) return;
    // Set only when the camera really moves, so the destructor otherwise leaves it alone.
    moved = camera->transform();
    placed = moved->position();
    moved->SetPosition(placed + glm::vec3(slide.x, 0, slide.y));
}

CameraHeldInside::~CameraHeldInside() {
    if (moved) moved->SetPosition(placed);
}

}  // namespace client
