/*
 * Carries a transform along a path by a stored fraction: each frame adds the distance covered
 * divided by the path's length, and SetFraction wraps or clamps the sum before placing the object.
 */
#include "platform/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/spline/SplinePath.h"
#include "platform/time/Time.h"

namespace engine {

void SplineFollower::SetFraction(double value) {
    position = Wraps() ? value - std::floor(value) : std::clamp(value, 0.0, 1.0);
    Place();
}

void SplineFollower::Place() {
    if (!path) return;
    if (!faceForward) {
        transform()->SetPosition(path->Evaluate(float(position)));
        return;
    }
    glm::vec3 direction =
        path->EvaluateThenTangent(float(position), [this](const glm::vec3& point) { transform()->SetPosition(point); });
    // A direction along Y is parallel to the usual up vector and leaves the look rotation
    // undefined, so Z takes over.
    glm::vec3 up = std::abs(direction.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    transform()->SetRotation(glm::quatLookAtLH(direction, up));
}

bool SplineFollower::Wraps() const { return loop || (path && path->closed()); }

void SplineFollower::OnStart() { Place(); }

void SplineFollower::OnFrame() {
    if (!path) return;
    float pathLength = path->length();
    // Place still runs at rest, so the object keeps up with a path that moves.
    if (speed == 0 || pathLength <= 0) return Place();
    SetFraction(position + double(speed) * Time::Delta() / pathLength);
}

}  // namespace engine
