#include "player/StackSpline.h"

#include <algorithm>

#include <glm/gtx/quaternion.hpp>

#include "platform/scene/SameBits.h"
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
    // The slots above a stack's top all wait at the curve's end: a run of followers at one place
    // on the curve under one parent is worked out once.
    float placedAt = -1;
    bool hasTangent = false;
    const engine::Transform* placedUnder = nullptr;
    glm::vec3 point{0}, along{0}, local{0};
    for (const Follower& follower : followers) {
        if (!follower.item) continue;
        const float t = std::clamp(follower.parameter, 0.0f, 1.0f);
        const engine::Transform* parent = follower.item->parent();
        if (!engine::SameBits(t, placedAt)) {
            placedAt = t;
            placedUnder = nullptr;
            hasTangent = follower.faceAlong;
            if (hasTangent)
                curve.PointAndTangent(t, point, along);
            else
                point = curve.Point(t);
        } else if (follower.faceAlong && !hasTangent) {
            along = curve.Tangent(t);
            hasTangent = true;
        }
        if (!parent) {
            follower.item->SetLocalPosition(point);
        } else {
            // The same sum SetPosition does, once per parent.
            if (parent != placedUnder) local = parent->InverseTransformPoint(point);
            placedUnder = parent;
            follower.item->SetLocalPosition(local);
        }
        if (!follower.faceAlong) continue;
        // Stand the item up along the curve, keeping the carrier's heading.
        const glm::quat heading = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
        const glm::vec3 up = heading * glm::vec3(0, 1, 0);
        follower.item->SetRotation(glm::rotation(up, along) * heading);
    }
}
