// LoadSceneMapManager: the chain map of the loading scene. The bridges up to the current franchise
// are open and their locks gone; the marker and the camera go to the first franchise not completed.
// When every franchise is completed they go to the last one.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Component.h"

class LoadSceneCamera;

class LoadSceneMapManager : public engine::Component {
public:
    void LoadMap();
    int CurrentIndex() const;   // the number of completed franchises, kept inside the list of areas

    // Set in the scene.
    std::vector<engine::SceneObject*> lockedBridges;
    std::vector<engine::SceneObject*> lockers;
    engine::SceneObject* locationObject = nullptr;
    std::vector<engine::SceneObject*> areas;
    nlohmann::json unLockedRenderer;   // the look of an open bridge: a look name or an inline look
    engine::SceneObject* showParticle = nullptr;
    std::vector<std::string> sceneNames;
    LoadSceneCamera* loadSceneCamera = nullptr;

protected:
    void OnStart() override;

private:
    void OpenBridge(engine::SceneObject& bridge) const;
};
