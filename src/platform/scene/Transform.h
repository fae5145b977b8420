// Transform: an object's place in the hierarchy. Local position, rotation and scale; world values (the
// matrix, the rotation and the matrix's inverse) are cached behind a dirty flag and rebuilt on demand, so
// that the children of one parent placed in world space share one inverse a frame.
//
// Index: hierarchy | local values | world values | directions and points
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "platform/scene/SameBits.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject* owner) : object(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject* gameObject() const { return object; }

    // Hierarchy. A child keeps its world values when worldPositionStays is set.
    Transform* parent() const { return parentTransform; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(childList.size()); }
    Transform* GetChild(int index) const { return childList[size_t(index)]; }
    const std::vector<Transform*>& children() const { return childList; }
    Transform* Find(std::string_view childName) const;   // direct children only, null when absent
    int GetSiblingIndex() const;

    // Local values.
    const glm::vec3& localPosition() const { return localPos; }
    const glm::quat& localRotation() const { return localRot; }
    const glm::vec3& localScale() const { return localScl; }
    glm::vec3 localEulerAngles() const;   // degrees
    // Setting the value a transform already holds leaves its world values and its children's valid.
    void SetLocalPosition(const glm::vec3& value) {
        if (SameBits(localPos, value)) return;
        localPos = value;
        if (!worldDirty) MarkDirty();
    }
    void SetLocalRotation(const glm::quat& value);
    void SetLocalScale(const glm::vec3& value);
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;   // degrees
    void SetPosition(const glm::vec3& value);
    void SetRotation(const glm::quat& value);
    void SetEulerAngles(const glm::vec3& degrees);
    const glm::mat4& localToWorld() const;
    const glm::mat4& worldToLocal() const;

    // Directions and points.
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    void LookAt(const glm::vec3& worldTarget);

    // Rotation helpers shared with tweens and data: degrees applied Z, then X, then Y.
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& rotation);

private:
    friend class SceneObject;
    friend class Runtime;
    void MarkDirty();
    void DetachFromParent();
    void ReleaseDestroyedChildren();

    void RebuildWorld() const;

    // What a move writes comes first, so that moving a transform touches one cache line.
    SceneObject* object;
    Transform* parentTransform = nullptr;
    glm::vec3 localPos{0};
    mutable bool worldDirty = true;     // a dirty transform's inverse is stale too
    mutable bool inverseStale = true;
    mutable int cleanChildren = 0;      // children whose world values are valid: a move walks only those
    glm::quat localRot{1, 0, 0, 0};
    glm::vec3 localScl{1};
    std::vector<Transform*> childList;
    mutable glm::quat worldRot{1, 0, 0, 0};
    mutable glm::mat4 worldMatrix{1};
    mutable glm::mat4 inverseMatrix{1};
};

}  // namespace engine
