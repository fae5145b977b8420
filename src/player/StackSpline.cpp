#include "player/StackSpline.h"

#include <glm/gtx/quaternion.hpp>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

int StackSpline::Bind(engine::Transform* item, float parameter) {
    followers.push_back({item, parameter, false});
    Curve();
    if (item) item->SetPosition(curve.Point(parameter));
    return int(followers.size()) - 1;
}

void StackSpline::SetParameter(int index, float parameter, bool faceAlong) {
    if (index < 0 || index >= int(followers.size())) return;
    followers[size_t(index)].parameter = parameter;
    followers[size_t(index)].faceAlong = faceAlong;
}

const engine::BendCurve& StackSpline::Curve() {
    if (foot && tangent && anchor) curve.Set(foot->position(), tangent->position(), anchor->position());
    return curve;
}

void StackSpline::Place() {
    Curve();
    for (const Follower& follower : followers) {
        if (!follower.item) continue;
        if (!follower.faceAlong) {
            follower.item->SetPosition(curve.Point(follower.parameter));
            continue;
        }
        glm::vec3 point, along;
        curve.PointAndTangent(follower.parameter, point, along);
        follower.item->SetPosition(point);
        // Stand the item up along the curve, keeping the carrier's heading.
        const engine::Transform* parent = follower.item->parent();
        const glm::quat heading = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
        const glm::vec3 up = heading * glm::vec3(0, 1, 0);
        follower.item->SetRotation(glm::rotation(up, along) * heading);
    }
}
