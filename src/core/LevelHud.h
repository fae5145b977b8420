// The level's HUD pieces the level data writes to: the money and ticket counters and the progress
// bar, built under `object` for each one the scene did not name.
#pragma once

namespace engine {
class BuildContext;
class SceneObject;
}  // namespace engine

class IdleLevelDataManager;

void BuildLevelHud(IdleLevelDataManager& data, engine::SceneObject& object, engine::BuildContext& context);
