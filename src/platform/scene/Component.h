// Component: behaviour attached to a scene object. The runtime calls its moments in this order:
// OnCreate once (at the object's first activation), OnActivate / OnDeactivate, OnStart once before
// its first frame, then OnPhysicsStep, trigger events, OnFrame and OnLateFrame while active, and
// OnDestroy at the end. OnQuit and OnPause are the application's moments.
//
// Index: identity | enabled flag | routines | moments
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/routine/Routine.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace engine {

class Collider;
struct ComponentsOfType;

class Component : public Tracked {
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
    // The three per-frame moments tell the runtime, on their first call, that this class left them
    // empty, so that the component leaves that moment's list for good; the trigger moments tell the
    // physics world, which then calls them no more.
    virtual void OnPhysicsStep() { emptyMoments |= 1u << 0; }
    virtual void OnTriggerEnter(Collider* other) { emptyMoments |= 1u << 3; }
    virtual void OnTriggerStay(Collider* other) { emptyMoments |= 1u << 4; }
    virtual void OnTriggerExit(Collider* other) { emptyMoments |= 1u << 5; }
    virtual void OnFrame() { emptyMoments |= 1u << 1; }
    virtual void OnLateFrame() { emptyMoments |= 1u << 2; }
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
    int32_t activeSlots[3] = {-1, -1, -1};   // index in each of the runtime's per-moment lists
    ComponentsOfType* typeList = nullptr;     // the runtime's list of this component's type, while registered
    size_t typeSlot = 0;                      // index in that list
    uint8_t emptyMoments = 0;                // bit per moment: physics step, frame, late frame, trigger enter, stay, exit
};

}  // namespace engine
