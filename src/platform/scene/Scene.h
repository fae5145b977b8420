// Scene: owns its objects. The runtime keeps an active scene and a scene of objects that survive
// scene loads; both are stepped every frame.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace engine {

class Scene {
public:
    Scene(std::string sceneName, int index);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    int buildIndex() const { return index; }

    // Objects made here start active; the runtime brings them to life at once unless the scene is
    // still being built by a load, in which case they come alive together when the load finishes.
    SceneObject* CreateObject(std::string objectName, Transform* parent = nullptr, bool startActive = true);
    SceneObject* FindById(std::string_view sceneId) const;        // id from the scene file
    SceneObject* FindByPath(std::string_view path) const;         // "Root/Child/Leaf"
    SceneObject* FindByName(std::string_view objectName) const;   // first match, any depth
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objectList; }
    std::vector<SceneObject*> RootObjects() const;

    bool isBuilding() const { return building; }

    // For readers that cache objects between frames: objects are only ever appended, so a cache stays
    // good while `serial` and `removals` are unchanged and only needs the objects past its last length.
    std::uint64_t serial() const { return serialNumber; }
    std::uint64_t removals() const { return removalCount; }

private:
    friend class Runtime;
    friend class SceneFile;
    friend class SceneBuild;
    friend class SceneManager;
    void RegisterId(SceneObject* object);
    std::unique_ptr<SceneObject> Take(SceneObject* object);
    void Adopt(std::unique_ptr<SceneObject> object);
    void RemoveDestroyed();

    std::string sceneName;
    int index;
    std::uint64_t serialNumber;
    std::uint64_t removalCount = 0;
    bool building = false;
    std::vector<std::unique_ptr<SceneObject>> objectList;
    std::unordered_map<std::string, SceneObject*> byId;
};

}  // namespace engine
