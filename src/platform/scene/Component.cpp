/*
 * Combines the enabled flag, the destroyed flag and the owner's hierarchy state into one active
 * state, and sends the matching moments when that state flips. Routines go to the runtime's
 * scheduler with this component as owner, so deactivation can stop them together.
 */
#include "platform/scene/Component.h"

#include "platform/Runtime.h"
#include "platform/routine/RoutineScheduler.h"

namespace engine {

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    UpdateActivity();
}

void Component::UpdateActivity() {
    bool shouldBeActive = isEnabled && !destroyedFlag && owner->activeInHierarchy();
    if (shouldBeActive == isActive) return;
    Runtime& runtime = Runtime::Current();
    if (shouldBeActive) {
        if (!created) {
            // Set before the call, so that OnCreate can lead back here without being run twice.
            created = true;
            OnCreate();
            // OnCreate may have switched the object off again.
            if (!(isEnabled && !destroyedFlag && owner->activeInHierarchy())) return;
            // A nested call during OnCreate may already have completed the activation.
            if (isActive) return;
        }
        isActive = true;
        runtime.ComponentActivated(this);
        OnActivate();
        if (!started) runtime.QueueStart(this);
        return;
    }
    // Cleared first, so StartRoutine refuses whatever OnDeactivate tries to start.
    isActive = false;
    runtime.ComponentDeactivated(this);
    StopAllRoutines();
    OnDeactivate();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!isActive) return {};   // an inactive component runs no routines
    return Runtime::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    Runtime::Current().routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { Runtime::Current().routines().StopAllOf(this); }

}  // namespace engine
