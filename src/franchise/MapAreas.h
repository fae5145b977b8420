// MapAreas: one franchise's area on the map. Each area decides the look of the area after it:
// opened when this franchise is completed, partly unlocked (unlockable early by advertisement) from
// 80 % progress, locked otherwise; and it marks where the player is.
#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace engine {
class Button;
}

class MapAreas : public engine::Component {
public:
    void LoadMap();
    void UnlockMap();
    void UnlockMapLockedPartial();
    void LockMap();

    static constexpr float partialUnlockPercent = 80;

    // Set in the scene.
    std::string mapName;
    MapAreas* nextMapArea = nullptr;
    engine::SceneObject* lockedMap = nullptr;
    engine::SceneObject* unlockedMap = nullptr;
    engine::Button* lockedButton = nullptr;
    engine::SceneObject* lockedLogo = nullptr;
    engine::SceneObject* standartLogo = nullptr;
    engine::SceneObject* loactionImage = nullptr;

protected:
    void OnActivate() override;
};
