/*
 * Drives the engine frame by frame and owns the scenes, systems, routines and tweens. Step
 * advances the clock and then runs starts, physics, frame calls, late calls and clean-up in a
 * fixed order. Components enter and leave per-moment lists as they become active or inactive;
 * leaving blanks a slot, and the gaps are closed at the end of the frame, so lists can change
 * while they are being walked. Destruction is likewise queued and carried out near the end of a
 * step, so pointers to objects stay usable until then.
 */
#include "platform/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/Systems.h"
#include "platform/random/Random.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

namespace engine {

// The innermost living runtime. Each runtime remembers the one before it and restores it when
// destroyed, so nested runtimes must be destroyed in reverse order of creation.
static Runtime* currentRuntime = nullptr;

// Hands out 0, 1, 2 and so on across the whole process; the atomic counter keeps two threads from
// getting the same number.
int detail::NextTypeSlot() {
    static std::atomic<int> next{0};
    return next++;
}

Runtime::Runtime(const RuntimeOptions& options) : runtimeOptions(options), previous(currentRuntime) {
    // Set before anything else is built, so that code run by the parts created below can already
    // reach Runtime::Current().
    currentRuntime = this;
    Random::Seed(options.seed);
    routineScheduler = std::make_unique<RoutineScheduler>();
    tweenSystem = std::make_unique<TweenSystem>();
    persistent = std::make_unique<Scene>("Persistent", -1);
    active = std::make_unique<Scene>("Untitled", -1);
    InstallSystems(*this);
}

Runtime::~Runtime() {
    // Everything is told it goes away while every object still exists, then memory is freed.
    std::vector<SceneObject*> everything;
    for (Scene* scene : {active.get(), persistent.get()})
        for (const auto& object : scene->objects()) everything.push_back(object.get());
    // The flags are set on the whole set before any callback runs, so an OnDestroy that looks at
    // another object already sees it as destroyed.
    for (SceneObject* object : everything) {
        object->isDestroyed = true;
        for (const auto& component : object->components()) component->destroyedFlag = true;
    }
    for (SceneObject* object : everything)
        for (const auto& component : object->components()) component->UpdateActivity();
    // Components that were never created get no OnDestroy, which keeps the two calls paired.
    for (SceneObject* object : everything)
        for (const auto& component : object->components())
            if (component->created) component->OnDestroy();
    routineScheduler.reset();
    active.reset();
    persistent.reset();
    retiredScenes.clear();
    systems.clear();
    currentRuntime = previous;
}

Runtime& Runtime::Current() {
    assert(currentRuntime && "no runtime is current");
    return *currentRuntime;
}

bool Runtime::HasCurrent() { return currentRuntime != nullptr; }

template <class Call> void Runtime::CallActive(Moment moment, Call call) {
    // The count is taken before the loop, so a component activated during the calls is appended
    // and waits for the next round. Access goes by index because such an append may reallocate the
    // vector.
    std::vector<Component*>& list = moments[moment].components;
    const uint8_t emptyBit = uint8_t(1u << moment);
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || !component->started) continue;
        call(component);
        // A component that never does anything at this moment stops costing a call.
        if ((component->emptyMoments & emptyBit) && list[i] == component) Remove(component, moment);
    }
}

void Runtime::Step(float unscaledDelta) {
    // A long hitch is cut to a third of a second, so a pause of 2 seconds advances time by about
    // 0.33; a negative delta counts as 0.
    unscaledDelta = std::clamp(unscaledDelta, 0.0f, 1.0f / 3.0f);
    Clock& clock = frameClock;
    ++clock.frameCount;
    clock.unscaledDelta = unscaledDelta;
    clock.delta = unscaledDelta * clock.timeScale;
    clock.unscaledTime += unscaledDelta;
    clock.gameTime += clock.delta;

    // Starts come first so that a component queued before this step has had OnStart by its first
    // physics or frame call; CallActive skips those not yet started.
    RunPendingStarts();
    RunPhysicsSteps();
    CallActive(FrameMoment, [](Component* c) { c->OnFrame(); });
    for (auto& system : systems) system->Frame(clock.delta);
    routineScheduler->ResumeFrame(clock.frameCount);
    tweenSystem->Update(clock.delta, clock.unscaledDelta);
    CallActive(LateFrameMoment, [](Component* c) { c->OnLateFrame(); });
    for (auto& system : systems) system->LateFrame();
    routineScheduler->ResumeEndOfFrame(clock.frameCount);
    for (auto& system : systems) system->EndOfFrame();
    // The order matters: the destroy queue may still point at objects of a scene replaced during
    // this frame, so retired scenes are freed only after the queue is empty.
    DestroyPending();
    CompactActive();
    retiredScenes.clear();
}

void Runtime::StepFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames && !quitting; ++i) Step(unscaledDelta);
}

void Runtime::StepSeconds(float seconds, float unscaledDelta) {
    // Rounds to the nearest whole frame: 1 second at 1/60 gives 60 frames even if the division
    // lands just below 60. The delta must be above zero.
    int frames = int(seconds / unscaledDelta + 0.5f);
    StepFrames(frames, unscaledDelta);
}

void Runtime::RunPendingStarts() {
    // A start may activate further components; they start in this same pass.
    for (size_t i = 0; i < pendingStarts.size(); ++i) {
        Component* component = pendingStarts[i];
        // Null marks a component unregistered while it waited. One that is inactive now is dropped
        // by the clear below and has to be queued again to start.
        if (!component || component->started || !component->isActive) continue;
        component->started = true;
        component->OnStart();
    }
    pendingStarts.clear();
}

void Runtime::RunPhysicsSteps() {
    Clock& clock = frameClock;
    clock.physicsAccumulator += clock.delta;
    // Runs as many fixed steps as the time gathered allows and carries the rest over: with a fixed
    // step of 0.02, a frame of 0.05 runs two and keeps 0.01. The small tolerance stops rounding
    // error from delaying a step that is due.
    while (clock.physicsAccumulator + 1e-7 >= Time::fixedDeltaTime) {
        clock.physicsAccumulator -= Time::fixedDeltaTime;
        clock.inPhysicsStep = true;
        CallActive(PhysicsMoment, [](Component* c) { c->OnPhysicsStep(); });
        for (auto& system : systems) system->PhysicsStep(Time::fixedDeltaTime);
        clock.inPhysicsStep = false;
    }
}

void Runtime::ComponentActivated(Component* component) {
    for (int moment = 0; moment < MomentCount; ++moment) {
        if (component->emptyMoments & (1u << moment)) continue;
        std::vector<Component*>& list = moments[moment].components;
        // The slot index lets Remove find the entry without a search. Activating twice without a
        // deactivation between would leave an entry that no slot refers to.
        component->activeSlots[moment] = int32_t(list.size());
        list.push_back(component);
    }
}

void Runtime::ComponentDeactivated(Component* component) {
    for (int moment = 0; moment < MomentCount; ++moment) Remove(component, Moment(moment));
}

// Blanks the entry instead of erasing it, since erasing would shift the other slots and upset a
// CallActive loop in progress. A slot of -1 means not listed, so a second removal does nothing.
void Runtime::Remove(Component* component, Moment moment) {
    int32_t& slot = component->activeSlots[moment];
    if (slot < 0) return;
    moments[moment].components[size_t(slot)] = nullptr;
    slot = -1;
    ++moments[moment].holes;
}

void Runtime::QueueStart(Component* component) { pendingStarts.push_back(component); }

// Closes the gaps in place and keeps the order: A, null, B becomes A, B, and B's slot goes from 2
// to 1. It must not run during CallActive, whose index would then point at the wrong entry.
void Runtime::CompactActive() {
    for (int moment = 0; moment < MomentCount; ++moment) {
        MomentList& list = moments[moment];
        if (list.holes == 0) continue;
        size_t write = 0;
        for (Component* component : list.components) {
            if (!component) continue;
            component->activeSlots[moment] = int32_t(write);
            list.components[write++] = component;
        }
        list.components.resize(write);
        list.holes = 0;
    }
}

void Runtime::RegisterComponent(Component* component, std::type_index type) {
    TypeList& list = byType[type];
    // The component keeps a pointer to the map's value, so byType must not move its values when it
    // grows.
    component->typeList = &list;
    component->typeSlot = list.components.size();
    list.components.push_back(component);
}

void Runtime::UnregisterComponent(Component* component) {
    TypeList* list = component->typeList;
    if (!list) return;
    list->components[component->typeSlot] = nullptr;
    component->typeList = nullptr;
    // Squeezing waits until there are over 32 holes making up more than half the list: 33 holes
    // among 60 entries qualify, 33 among 70 do not. Until then readers of the list must skip
    // nulls.
    if (++list->holes > 32 && list->holes * 2 > list->components.size()) Squeeze(*list);
    // A component destroyed before its start may still be queued, and RunPendingStarts would
    // otherwise follow a dangling pointer.
    if (!component->started)
        for (Component*& pending : pendingStarts)
            if (pending == component) pending = nullptr;
}

void Runtime::Squeeze(TypeList& list) {
    size_t write = 0;
    for (Component* component : list.components) {
        if (!component) continue;
        component->typeSlot = write;
        list.components[write++] = component;
    }
    list.components.resize(write);
    list.holes = 0;
}

// The slot is a shortcut past the hash lookup. Once filled it is returned without looking at the
// type, so a slot must stand for the same type on every call.
const Runtime::TypeList& Runtime::Registered(std::type_index type, int slot) const {
    const size_t index = size_t(slot);
    if (index < typeListBySlot.size() && typeListBySlot[index]) return *typeListBySlot[index];
    if (index >= typeListBySlot.size()) typeListBySlot.resize(index + 1, nullptr);
    TypeList& list = byType[type];   // an empty list for a type not seen yet, so the miss is not hashed again
    typeListBySlot[index] = &list;
    return list;
}

void Runtime::ForEachComponent(const std::function<void(Component*)>& visit) const {
    for (Scene* scene : {persistent.get(), active.get()})
        for (const auto& object : scene->objects())
            for (const auto& component : object->components()) visit(component.get());
}

// Only queues the object, and only once; its children are reached later through DestroySubtree.
void Runtime::Destroy(SceneObject* object) {
    if (!object || object->destroyed()) return;
    if (std::find(pendingDestroy.begin(), pendingDestroy.end(), object) == pendingDestroy.end())
        pendingDestroy.push_back(object);
}

void Runtime::DestroyPending() {
    if (pendingDestroy.empty()) return;
    // An OnDestroy may queue further objects. Swapping the queue out keeps the batch unchanged
    // while it is walked, and the loop repeats until nothing new arrives.
    while (!pendingDestroy.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(pendingDestroy);
        for (SceneObject* object : batch) DestroyNow(object);
    }
    active->RemoveDestroyed();
    persistent->RemoveDestroyed();
}

void Runtime::DestroyNow(SceneObject* object) {
    if (object->destroyed()) return;
    DestroySubtree(object);
    object->transform()->DetachFromParent();
}

// Children go first; they are let go of all at once rather than one by one, which for a parent of
// thousands (a pile) costs the square of their number.
void Runtime::DestroySubtree(SceneObject* object) {
    if (object->destroyed()) return;
    // A copy, because callbacks during the destruction can change the parent's own list of
    // children.
    std::vector<Transform*> children = object->transform()->children();
    for (Transform* child : children) DestroySubtree(child->gameObject());
    object->transform()->ReleaseDestroyedChildren();
    object->isDestroyed = true;
    for (const auto& component : object->components()) {
        component->destroyedFlag = true;
        component->UpdateActivity();
        if (component->created) component->OnDestroy();
        UnregisterComponent(component.get());
        component->Retire();
    }
    tweenSystem->KillTarget(object);
    for (auto& system : systems) system->OnObjectDestroyed(object);
    object->Retire();
}

void Runtime::SetActiveScene(std::unique_ptr<Scene> scene) {
    std::unique_ptr<Scene> old = std::move(active);
    // The new scene takes over before the old one is torn down, so OnDestroy callbacks already see
    // it as the active scene.
    active = std::move(scene);
    if (old) {
        for (const auto& object : old->objects())
            if (!object->transform()->parent()) DestroyNow(object.get());
        // Kept until the end of a step, since the code that asked for the change may itself belong
        // to an object of the old scene.
        retiredScenes.push_back(std::move(old));
    }
}

Scene& Runtime::NewActiveScene(std::string name, int buildIndex) {
    auto scene = std::make_unique<Scene>(std::move(name), buildIndex);
    Scene& raw = *scene;
    SetActiveScene(std::move(scene));
    return raw;
}

void Runtime::DontDestroyOnLoad(SceneObject* object) {
    // Only a root can be moved; for a child the call does nothing.
    if (!object || object->transform()->parent() || object->scene() == persistent.get()) return;
    Scene* from = object->scene();
    std::vector<SceneObject*> subtree{object};
    // The list grows while it is walked, so it ends up holding the whole subtree with parents
    // before their children.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform()->children()) subtree.push_back(child->gameObject());
    for (SceneObject* member : subtree) persistent->Adopt(from->Take(member));
}

void Runtime::BringToLife(Scene& scene) {
    scene.building = false;
    for (SceneObject* root : scene.RootObjects()) root->RefreshHierarchyActive();
}

void Runtime::Quit() {
    if (quitting) return;
    // Set before the callbacks, so an OnQuit that calls Quit again returns at once. It also ends
    // the loop in StepFrames.
    quitting = true;
    ForEachComponent([](Component* component) {
        if (component->created) component->OnQuit();
    });
    for (auto& system : systems) system->EndOfFrame();
}

void Runtime::Pause(bool paused) {
    ForEachComponent([paused](Component* component) {
        if (component->created) component->OnPause(paused);
    });
    // The systems finish their end-of-frame work right away instead of waiting for the next step,
    // both on pausing and on resuming.
    for (auto& system : systems) system->EndOfFrame();
}

}  // namespace engine
