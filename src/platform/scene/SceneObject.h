// SceneObject: a named object of a scene with a tag, a physics layer, an active flag, a transform and
// its components. The scene owns objects; components are owned by their object.
//
// Index: identity | activation | components | hierarchy helpers
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/scene/Transform.h"

namespace engine {

class Component;
class Scene;

class SceneObject : public Tracked {
public:
    SceneObject(Scene* owner, std::string objectName);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Identity.
    std::string name;
    std::string tag;
    int layer = 0;            // index from Layers::ToIndex
    std::string sceneId;      // the id it had in its scene file; empty for objects made at run time
    int GetInstanceID() const { return instanceId; }
    Scene* scene() const { return ownerScene; }
    Transform* transform() { return &transformData; }
    const Transform* transform() const { return &transformData; }
    SceneObject* parentObject() const;
    std::string Path() const;   // names from the root, joined with '/'

    // Activation. An object is active in hierarchy when it and every ancestor are active.
    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const { return hierarchyActive; }
    void SetActive(bool value);
    bool destroyed() const { return isDestroyed; }

    // Components. AddComponent on a live active object creates and activates the component at once.
    template <class T> T* AddComponent();
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }

    // Called by Transform when the parent changes, to bring activity in line.
    void OnParentChanged();

private:
    friend class Scene;
    friend class Runtime;
    Component* AttachComponent(std::unique_ptr<Component> component, std::type_index type);
    void RefreshHierarchyActive();
    void ApplyActivity(bool nowActive);

    Scene* ownerScene;
    Transform transformData{this};
    std::vector<std::unique_ptr<Component>> componentList;
    int instanceId;
    bool selfActive = true;
    bool hierarchyActive = false;   // set once the object is live in a scene
    bool isDestroyed = false;
};

// Shows or hides an object the scene may have left out.
inline void Show(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T> T* SceneObject::AddComponent() {
    auto component = std::make_unique<T>();
    return static_cast<T*>(AttachComponent(std::move(component), typeid(T)));
}

template <class T> T* SceneObject::GetComponent() const {
    for (const auto& component : componentList)
        if (auto* match = dynamic_cast<T*>(component.get())) return match;
    return nullptr;
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !hierarchyActive) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transformData.children())
        if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !hierarchyActive) return found;
    for (const auto& component : componentList)
        if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    for (Transform* child : transformData.children()) {
        auto below = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <class T> T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* object = this; object; object = object->parentObject())
        if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine
