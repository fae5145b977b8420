// Component: behaviour attached to a scene object. The runtime calls its moments in this order:
// OnCreate once (at the object's first activation), OnActivate / OnDeactivate, OnStart once before
// its first frame, then OnPhysicsStep, trigger events, OnFrame and OnLateFrame while active, and
// OnDestroy at the end. OnQuit and OnPause are the application's moments.
//
// Index: identity | enabled flag | routines | moments
#pragma once
#include <cstdint>

#include "platform/routine/Routine.h"
#include "platform/scene/SceneObject.h"

namespace engine {

class Collider;

class Component {
public:
    virtual ~Component() = default;

    SceneObject* gameObject() const { return owner; }
    Transform* transform() const { return owner->transform(); }
    template <class T> T* GetComponent() const { return owner->GetComponent<T>(); }

    // A disabled component gets no moments but stays attached; enabling it activates it again.
    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return isActive; }
    bool hasStarted() const { return started; }

    // Routines run on this component and end when it is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

protected:
    friend class SceneObject;
    friend class Runtime;
    friend class PhysicsWorld;

    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDestroy() {}
    virtual void OnQuit() {}
    virtual void OnPause(bool paused) {}

private:
    void UpdateActivity();

    SceneObject* owner = nullptr;
    bool isEnabled = true;
    bool isActive = false;
    bool created = false;
    bool started = false;
    bool destroyedFlag = false;
    int32_t activeSlot = -1;   // index in the runtime's list of active components
};

}  // namespace engine
