/*
 * Keeps an object's cached activity in step with its own flag, its scene and its ancestors.
 * SetActive and OnParentChanged both lead to RefreshHierarchyActive, which recomputes the cached
 * flag from the parent's, tells the components, then recurses into the children. A parent is
 * therefore settled before its children read it.
 */
#include "platform/scene/SceneObject.h"

#include "platform/Runtime.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene* owner, std::string objectName)
    : name(std::move(objectName)), ownerScene(owner), instanceId(Runtime::Current().NextInstanceId()) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::parentObject() const {
    Transform* parent = transformData.parent();
    return parent ? parent->gameObject() : nullptr;
}

std::string SceneObject::Path() const {
    SceneObject* parent = parentObject();
    return parent ? parent->Path() + "/" + name : name;
}

void SceneObject::SetActive(bool value) {
    if (isDestroyed) return;
    selfActive = value;
    RefreshHierarchyActive();
}

void SceneObject::OnParentChanged() { RefreshHierarchyActive(); }

void SceneObject::RefreshHierarchyActive() {
    SceneObject* parent = parentObject();
    bool live = ownerScene && !ownerScene->isBuilding() && !isDestroyed;
    bool nowActive = live && selfActive && (parent ? parent->hierarchyActive : true);
    // Children depend on this object only through hierarchyActive, so an unchanged result ends the
    // walk here.
    if (nowActive == hierarchyActive) return;
    hierarchyActive = nowActive;
    ApplyActivity(nowActive);
    // Children may be reparented by the components' moments; walk a copy.
    std::vector<Transform*> children = transformData.children();
    for (Transform* child : children) child->gameObject()->RefreshHierarchyActive();
}

void SceneObject::ApplyActivity(bool) {
    // Components may add components in their moments; index rather than iterate.
    for (size_t i = 0; i < componentList.size(); ++i) componentList[i]->UpdateActivity();
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component, std::type_index type) {
    Component* raw = component.get();
    // Owner, list entry and registration are in place before UpdateActivity, so code it runs can
    // already reach the object. On an inactive object the call waits for ApplyActivity.
    raw->owner = this;
    componentList.push_back(std::move(component));
    Runtime::Current().RegisterComponent(raw, type);
    if (hierarchyActive) raw->UpdateActivity();
    return raw;
}

}  // namespace engine
