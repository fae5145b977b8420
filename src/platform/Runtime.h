// Runtime: the frame loop and the registries every component reaches. One runtime is current at a
// time (the game, a test world); Runtime::Current() finds it.
//
// A frame: pending OnStart calls, physics steps (OnPhysicsStep, then the physics world and its
// trigger events), OnFrame, frame systems (navigation, animation), routines waiting on time or the
// next frame, tweens, OnLateFrame, end-of-frame routines, end-of-frame systems (the preferences
// flush), then destruction of objects marked for it.
//
// Index: construction | frame | objects | components by type | systems
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/time/Time.h"

namespace engine {

class Component;
class Scene;
class SceneObject;
class RoutineScheduler;
class TweenSystem;

namespace detail {
int NextTypeSlot();
// A small number per C++ type, so that look-ups by type index a vector instead of hashing a name.
template <class T> int TypeSlot() {
    static const int slot = NextTypeSlot();
    return slot;
}
}  // namespace detail

// Components of one type in registration order. A leaving component leaves a hole, so that
// unregistering costs the same whatever the list's length; holes are squeezed out in bulk.
struct ComponentsOfType {
    std::vector<Component*> components;
    size_t holes = 0;
};

// A piece of the engine stepped by the frame loop (physics, navigation, animation, the store).
class System {
public:
    virtual ~System() = default;
    virtual void PhysicsStep(float step) {}
    virtual void Frame(float delta) {}
    virtual void LateFrame() {}
    virtual void EndOfFrame() {}
    virtual void OnObjectDestroyed(SceneObject* object) {}
};

struct RuntimeOptions {
    bool inMemoryPrefs = true;
    std::string dataDirectory;      // where the store and logs live; empty means in memory only
    std::string dataRoot;           // where data/ files are read from; empty means the source tree
    uint64_t seed = 1;
    bool startServices = true;
};

class Runtime {
public:
    explicit Runtime(const RuntimeOptions& options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();
    const RuntimeOptions& options() const { return runtimeOptions; }

    // Frame. Step runs one frame of the given real duration (capped at a third of a second).
    void Step(float unscaledDelta);
    void StepFrames(int frames, float unscaledDelta = 1.0f / 60.0f);
    void StepSeconds(float seconds, float unscaledDelta = 1.0f / 60.0f);
    Clock& clock() { return frameClock; }
    void Quit();              // tells every component OnQuit and flushes the store
    void Pause(bool paused);  // tells every component OnPause
    bool quitRequested() const { return quitting; }
    void RequestQuit() { quitting = true; }

    // Objects.
    Scene& activeScene() { return *active; }
    Scene& persistentScene() { return *persistent; }
    void SetActiveScene(std::unique_ptr<Scene> scene);   // destroys the previous active scene
    Scene& NewActiveScene(std::string name, int buildIndex);   // an empty live scene, replacing the active one
    void Destroy(SceneObject* object);                   // at the end of the frame
    void DontDestroyOnLoad(SceneObject* object);         // moves a root object to the persistent scene
    void BringToLife(Scene& scene);                      // creates and activates a built scene, then starts it
    int NextInstanceId() { return ++lastInstanceId; }

    // Components by type, for scene-wide single instances: every live component of exactly T.
    template <class T> T* FirstOfType() const;
    template <class T> std::vector<T*> AllOfType() const;
    // The first live component of exactly T that `accept` takes, in registration order; no copy of
    // the registry is made, so `accept` must not add or remove components.
    template <class T, class Accept> T* FirstOfTypeWhere(Accept&& accept) const;
    void ForEachComponent(const std::function<void(Component*)>& visit) const;

    // Systems.
    template <class T> T* Get() const;
    template <class T> T& Add(std::unique_ptr<T> system);
    RoutineScheduler& routines() { return *routineScheduler; }
    TweenSystem& tweens() { return *tweenSystem; }

    // Called by components and objects.
    void RegisterComponent(Component* component, std::type_index type);
    void UnregisterComponent(Component* component);
    void ComponentActivated(Component* component);
    void ComponentDeactivated(Component* component);
    void QueueStart(Component* component);

private:
    void RunPendingStarts();
    void RunPhysicsSteps();
    // The moments a frame calls on every active component, each with its own list.
    enum Moment { PhysicsMoment, FrameMoment, LateFrameMoment, MomentCount };
    struct MomentList {
        std::vector<Component*> components;   // activation order; holes are null until the frame's end
        int holes = 0;
    };
    template <class Call> void CallActive(Moment moment, Call call);
    void Remove(Component* component, Moment moment);
    void DestroyPending();
    void DestroyNow(SceneObject* object);
    void DestroySubtree(SceneObject* object);   // leaves the object in its parent's list
    void CompactActive();
    using TypeList = ComponentsOfType;
    const TypeList& Registered(std::type_index type, int slot) const;
    static void Squeeze(TypeList& list);

    RuntimeOptions runtimeOptions;
    Runtime* previous = nullptr;
    Clock frameClock;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> active;
    std::vector<std::unique_ptr<Scene>> retiredScenes;
    MomentList moments[MomentCount];
    std::vector<Component*> pendingStarts;
    std::vector<SceneObject*> pendingDestroy;
    mutable std::unordered_map<std::type_index, TypeList> byType;   // entries are never erased
    mutable std::vector<TypeList*> typeListBySlot;                  // filled on first look-up
    std::vector<std::unique_ptr<System>> systems;
    std::vector<System*> systemBySlot;
    std::unique_ptr<RoutineScheduler> routineScheduler;
    std::unique_ptr<TweenSystem> tweenSystem;
    int lastInstanceId = 0;
    bool quitting = false;
};

template <class T> T* Runtime::FirstOfType() const {
    for (Component* component : Registered(typeid(T), detail::TypeSlot<T>()).components)
        if (component) return static_cast<T*>(component);
    return nullptr;
}

template <class T> std::vector<T*> Runtime::AllOfType() const {
    std::vector<T*> found;
    for (Component* component : Registered(typeid(T), detail::TypeSlot<T>()).components)
        if (component) found.push_back(static_cast<T*>(component));
    return found;
}

template <class T, class Accept> T* Runtime::FirstOfTypeWhere(Accept&& accept) const {
    for (Component* component : Registered(typeid(T), detail::TypeSlot<T>()).components)
        if (component && accept(static_cast<T*>(component))) return static_cast<T*>(component);
    return nullptr;
}

template <class T> T* Runtime::Get() const {
    const size_t slot = size_t(detail::TypeSlot<T>());
    return slot < systemBySlot.size() ? static_cast<T*>(systemBySlot[slot]) : nullptr;
}

template <class T> T& Runtime::Add(std::unique_ptr<T> system) {
    T& ref = *system;
    const size_t slot = size_t(detail::TypeSlot<T>());
    if (slot >= systemBySlot.size()) systemBySlot.resize(slot + 1, nullptr);
    systemBySlot[slot] = system.get();
    systems.push_back(std::move(system));
    return ref;
}

}  // namespace engine
