// A routine that shows a scene object after a wait, if the object is still there by then.
//
//     StartRoutine(engine::ActivateAfter(item, 0.4f));
#pragma once
#include "platform/routine/Routine.h"
#include "platform/scene/Handle.h"

namespace engine {

class SceneObject;

Routine ActivateAfter(Handle<SceneObject> object, float seconds);   // game seconds

}  // namespace engine
