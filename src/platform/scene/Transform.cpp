/*
 * Combines local position, rotation and scale into world values along the parent chain, computing
 * them only when read. A setter that changes a value marks the transform and its clean descendants
 * dirty; the next world read rebuilds matrix and rotation, bringing the parent up to date first.
 * World setters convert into the parent's space and go through the local setters. Attaching,
 * detaching, rebuilding and dirtying must all keep the parent's cleanChildren exact, because
 * MarkDirty stops its walk on that count.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/scene/SceneObject.h"

namespace engine {

namespace {

// A turn by no angle is the value angleAxis gives (the sine of a zero is that zero, sign and all)
// without the sine and cosine: most turns are about one axis only.
glm::quat AxisTurn(float radians, const glm::vec3& axis) {
    if (radians == 0) return glm::quat(1, axis * (radians * 0.5f));
    return glm::angleAxis(radians, axis);
}

}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    // Z first, then X, then Y: q = qy * qx * qz.
    glm::quat qx = AxisTurn(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = AxisTurn(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = AxisTurn(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

// Takes the angles out in the same Y, X, Z matrix order that EulerToQuat composes, then brings
// each into the range from 0 up to but not including 360, so -90 comes back as 270.
glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    glm::mat4 m = glm::mat4_cast(glm::normalize(q));
    float x = 0, y = 0, z = 0;
    glm::extractEulerAngleYXZ(m, y, x, z);
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (degrees[i] < 0) degrees[i] += 360.0f;
        // A tiny negative angle such as -0.000001 plus 360 rounds to exactly 360 in a float; this
        // turns it into 0.
        if (degrees[i] >= 360.0f) degrees[i] -= 360.0f;
    }
    return degrees;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    // Read while the old parent is still linked, since world values depend on it. The read also
    // leaves this transform clean, which the counting below takes into account.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    parentTransform = newParent;
    if (newParent) {
        newParent->childList.push_back(this);
        if (!worldDirty) ++newParent->cleanChildren;
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1);
        // World scale 2 under a parent of scale 4 gives local scale 0.5. The floor keeps a parent
        // flattened to zero on an axis from causing a division by zero.
        localScl = worldScale / glm::max(parentScale, glm::vec3(1e-6f));
    }
    // The setters above skip unchanged values and the scale is written directly, so the world
    // values cached under the old parent may still be marked valid. This drops them for the whole
    // subtree.
    MarkDirty();
    if (object) object->OnParentChanged();
}

void Transform::DetachFromParent() {
    if (!parentTransform) return;
    if (!worldDirty) --parentTransform->cleanChildren;
    auto& siblings = parentTransform->childList;
    if (auto it = std::find(siblings.begin(), siblings.end(), this); it != siblings.end()) siblings.erase(it);
    parentTransform = nullptr;
}

// Unlinks all destroyed children in one pass over the list, where DetachFromParent would search it
// once per child. The count is corrected for each clean child, as there.
void Transform::ReleaseDestroyedChildren() {
    std::erase_if(childList, [this](Transform* child) {
        if (!child->object || !child->object->destroyed()) return false;
        if (!child->worldDirty) --cleanChildren;
        child->parentTransform = nullptr;
        return true;
    });
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : childList)
        if (child->object && child->object->name == childName) return child;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    auto& siblings = parentTransform->childList;
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRot); }

void Transform::SetLocalRotation(const glm::quat& value) {
    const glm::quat normalized = glm::normalize(value);
    if (SameBits(localRot, normalized)) return;
    localRot = normalized;
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& value) {
    if (SameBits(localScl, value)) return;
    localScl = value;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

const glm::mat4& Transform::localToWorld() const {
    if (worldDirty) RebuildWorld();
    return worldMatrix;
}

void Transform::RebuildWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1), localPos) * glm::mat4_cast(localRot) *
                      glm::scale(glm::mat4(1), localScl);
    if (parentTransform) {
        worldMatrix = parentTransform->localToWorld() * local;
        // The parent's worldRot can be read directly because localToWorld on the line above has
        // just refreshed it together with the matrix.
        worldRot = parentTransform->worldRot * localRot;
    } else {
        worldMatrix = local;
        worldRot = localRot;
    }
    worldDirty = false;
    // Both callers come here only when worldDirty is set, so a child is counted once for each
    // change from dirty to clean.
    if (parentTransform) ++parentTransform->cleanChildren;
}

const glm::mat4& Transform::worldToLocal() const {
    // MarkDirty sets both flags but RebuildWorld clears only worldDirty, so after a plain matrix
    // read the inverse still has to be computed.
    if (worldDirty || inverseStale) {
        inverseMatrix = glm::inverse(localToWorld());
        inverseStale = false;
    }
    return inverseMatrix;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }

glm::quat Transform::rotation() const {
    if (worldDirty) RebuildWorld();
    return worldRot;
}

// Multiplies the scales axis by axis up the chain, uncached and without regard to rotation, so
// under a rotated child of an unevenly scaled parent it is only an approximation.
glm::vec3 Transform::lossyScale() const {
    return parentTransform ? parentTransform->lossyScale() * localScl : localScl;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

void Transform::SetPosition(const glm::vec3& value) {
    if (!parentTransform) {
        SetLocalPosition(value);
        return;
    }
    SetLocalPosition(glm::vec3(parentTransform->worldToLocal() * glm::vec4(value, 1)));
}

void Transform::SetRotation(const glm::quat& value) {
    // World rotation is parent times local, so the inverse of the parent goes on the left. A world
    // turn of 90 degrees about Y under a parent turned the same way gives no local turn.
    SetLocalRotation(parentTransform ? glm::inverse(parentTransform->rotation()) * value : value);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1));
}

void Transform::LookAt(const glm::vec3& worldTarget) {
    glm::vec3 direction = worldTarget - position();
    // A target closer than a millionth of a unit gives no usable direction, so the rotation stays
    // as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    direction = glm::normalize(direction);
    // Within about 2.6 degrees of straight up or down, the Y axis is nearly parallel to the
    // direction and cannot fix the roll, so Z serves as up.
    glm::vec3 upAxis = std::abs(direction.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    SetRotation(glm::quatLookAtLH(direction, upAxis));
}

void Transform::MarkDirty() {
    // A clean child implies clean ancestors, so a dirty node has only dirty descendants; of the
    // children only the clean ones are visited, and none once they are all found (a carrier's
    // hidden stack items stay dirty).
    if (worldDirty) return;
    worldDirty = true;
    inverseStale = true;
    if (parentTransform) --parentTransform->cleanChildren;
    // The count is copied first because each child's MarkDirty lowers cleanChildren on this
    // parent. With two clean children among ten, the loop ends as soon as the second is found.
    for (size_t i = 0, left = size_t(cleanChildren); left > 0 && i < childList.size(); ++i)
        if (Transform* child = childList[i]; !child->worldDirty) {
            --left;
            child->MarkDirty();
        }
}

}  // namespace engine
