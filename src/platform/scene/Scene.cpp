/*
 * Owns scene objects in one flat list, in the order they were added, while the tree itself lives
 * in their transforms; a side index maps scene-file ids to objects. Lookups by id, name and root
 * pass over objects marked destroyed, which stay in the list until RemoveDestroyed sweeps them.
 * Take and Adopt move an object's ownership out of one scene and into another.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace engine {

namespace {
// Counts up and is not reused, so a cache can tell a new scene from an old one at the same
// address.
std::uint64_t nextSceneSerial = 1;
}

Scene::Scene(std::string name, int buildIndex)
    : sceneName(std::move(name)), index(buildIndex), serialNumber(nextSceneSerial++) {}

Scene::~Scene() = default;

SceneObject* Scene::CreateObject(std::string objectName, Transform* parent, bool startActive) {
    auto object = std::make_unique<SceneObject>(this, std::move(objectName));
    SceneObject* raw = object.get();
    raw->selfActive = startActive;
    objectList.push_back(std::move(object));
    if (parent) raw->transform()->SetParent(parent, false);
    raw->RefreshHierarchyActive();
    return raw;
}

void Scene::RegisterId(SceneObject* object) {
    // With a duplicate id, the object registered last is the one found.
    if (!object->sceneId.empty()) byId[object->sceneId] = object;
}

SceneObject* Scene::FindById(std::string_view sceneId) const {
    auto it = byId.find(std::string(sceneId));
    return it == byId.end() || it->second->destroyed() ? nullptr : it->second;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objectList)
        if (!object->transform()->parent() && !object->destroyed()) roots.push_back(object.get());
    return roots;
}

SceneObject* Scene::FindByPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : RootObjects()) {
        if (root->name != rootName) continue;
        Transform* at = root->transform();
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // For "Root/Child/Leaf", rest goes from "Child/Leaf" to "Leaf" to empty. A path without a
        // slash starts empty and yields the root itself.
        while (at && !rest.empty()) {
            size_t next = rest.find('/');
            at = at->Find(rest.substr(0, next));
            rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
        }
        // A null here means this root lacks the path; another root of the same name may still have
        // it.
        if (at) return at->gameObject();
    }
    return nullptr;
}

SceneObject* Scene::FindByName(std::string_view objectName) const {
    for (const auto& object : objectList)
        if (object->name == objectName && !object->destroyed()) return object.get();
    return nullptr;
}

std::unique_ptr<SceneObject> Scene::Take(SceneObject* object) {
    auto it = std::find_if(objectList.begin(), objectList.end(),
                           [object](const auto& owned) { return owned.get() == object; });
    if (it == objectList.end()) return nullptr;
    std::unique_ptr<SceneObject> taken = std::move(*it);
    objectList.erase(it);
    // Later objects have moved down one place, so cached positions no longer hold.
    ++removalCount;
    if (!object->sceneId.empty() && byId[object->sceneId] == object) byId.erase(object->sceneId);
    return taken;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->ownerScene = this;
    RegisterId(object.get());
    objectList.push_back(std::move(object));
}

void Scene::RemoveDestroyed() {
    // The index goes first, because it reads the destroyed flag through pointers that the next
    // step frees.
    for (auto it = byId.begin(); it != byId.end();)
        it = it->second->destroyed() ? byId.erase(it) : std::next(it);
    if (std::erase_if(objectList, [](const auto& object) { return object->destroyed(); }) > 0) ++removalCount;
}

}  // namespace engine
