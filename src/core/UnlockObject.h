// UnlockObject: an object that blocks part of the level until the franchise reaches a level.
#pragma once

namespace engine {
class SceneObject;
}

struct UnlockObject {
    engine::SceneObject* unlockObject = nullptr;
    int levelToUnlock = 0;   // the franchise level from which the object is removed
};
