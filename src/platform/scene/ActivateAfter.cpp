/*
 * Waits in game seconds, then activates the object only if its handle still resolves.
 */
#include "platform/scene/ActivateAfter.h"

#include "platform/scene/SceneObject.h"

namespace engine {

Routine ActivateAfter(Handle<SceneObject> object, float seconds) {
    co_await Seconds(seconds);
    if (object) object->SetActive(true);
}

}  // namespace engine
