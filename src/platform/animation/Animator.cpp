/*
 * Plays a controller's states as timed clips and calls named handlers as playback crosses clip
 * events. Advance drives it: one look at the transitions, then RunPlayback spends the step's clip
 * time and fires events through FireEventsUpTo and Dispatch. Parameter changes clear `settled`,
 * which makes the next Advance look at the transitions again. Handlers may change anything here
 * while they run, so a state switch is noticed by comparing the `entries` counter, and handler
 * removal waits until dispatching ends.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cassert>

#include "platform/Runtime.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorSystem.h"

namespace engine {

namespace {

// Bounds the work of one frame when a clip is tiny against the frame step; the rest of the step is dropped.
constexpr int maxPassesPerAdvance = 256;

}  // namespace

// Handlers are kept across a swap; parameter values are not. `values` is rebuilt in the
// controller's parameter order, because a parameter's index there is also its index here.
void Animator::SetController(std::shared_ptr<const AnimatorController> newController) {
    current = std::move(newController);
    values.clear();
    settled = false;
    if (!current) {
        state = -1;
        // Counts as a switch although no state is entered: a handler that clears the controller
        // must stop the playback that called it, which would otherwise go on to read states
        // through a null `current`.
        ++entries;
        return;
    }
    for (const AnimatorParameter& parameter : current->parameters())
        values.push_back(parameter.type == AnimatorParameterType::Bool && parameter.defaultValue);
    Enter(current->defaultState());
}

bool Animator::Play(const std::string& stateName) {
    if (!current) return false;
    std::optional<int> found = current->FindState(stateName);
    if (!found) return false;
    // Transitions are not consulted here. The next Advance checks them before playing, so one
    // whose conditions already hold can leave this state before any of it plays.
    Enter(*found);
    return true;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    assert(layer == 0 && "controllers have one layer");
    static const std::string none;
    return state < 0 ? none : current->states()[size_t(state)].name;
}

bool Animator::IsInState(const std::string& stateName, int layer) const {
    return state >= 0 && GetCurrentStateName(layer) == stateName;
}

float Animator::normalizedTime() const {
    if (state < 0) return 0;
    if (holding) return 1;
    return std::min(time / current->states()[size_t(state)].length, 1.0f);
}

void Animator::SetBool(const std::string& name, bool value) {
    // Writing the value already held leaves `settled` alone, so setting the same bool every frame
    // costs no new look at the transitions.
    if (int index = ParameterIndex(name, AnimatorParameterType::Bool); index >= 0 && values[size_t(index)] != char(value)) {
        values[size_t(index)] = value;
        settled = false;
    }
}

bool Animator::GetBool(const std::string& name) const {
    int index = ParameterIndex(name, AnimatorParameterType::Bool);
    return index >= 0 && values[size_t(index)];
}

void Animator::SetTrigger(const std::string& name) {
    // A trigger is a flag, not a count: set twice before a transition takes it, it still fires one
    // transition. It stays set until consumed or reset.
    if (int index = ParameterIndex(name, AnimatorParameterType::Trigger); index >= 0 && values[size_t(index)] != 1) {
        values[size_t(index)] = 1;
        settled = false;
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (int index = ParameterIndex(name, AnimatorParameterType::Trigger); index >= 0 && values[size_t(index)] != 0) {
        values[size_t(index)] = 0;
        settled = false;
    }
}

int Animator::ParameterIndex(const std::string& name, AnimatorParameterType type) const {
    if (!current) return -1;
    std::optional<int> found = current->FindParameter(name);
    // A name declared with the other type counts as undeclared, so SetTrigger on a bool changes
    // nothing.
    return found && current->parameters()[size_t(*found)].type == type ? *found : -1;
}

int Animator::AddEventHandler(const std::string& functionName, std::function<void()> handler) {
    // Each handler has its own allocation, so the reference Dispatch holds stays good when a
    // running handler adds another and the vector grows.
    handlers.push_back(std::make_unique<Handler>(Handler{++lastHandlerId, functionName, std::move(handler)}));
    return lastHandlerId;
}

void Animator::RemoveEventHandler(int handlerId) {
    for (auto& handler : handlers)
        if (handler->id == handlerId) handler->removed = true;
    EraseRemovedHandlers();
}

void Animator::RemoveEventHandlers(const std::string& functionName) {
    for (auto& handler : handlers)
        if (handler->function == functionName) handler->removed = true;
    EraseRemovedHandlers();
}

// A handler may remove itself or others while it runs; they go once no dispatch is under way.
void Animator::EraseRemovedHandlers() {
    if (dispatching > 0) {
        handlersToErase = true;
        return;
    }
    handlersToErase = false;
    std::erase_if(handlers, [](const std::unique_ptr<Handler>& handler) { return handler->removed; });
}

void Animator::Advance(float delta) {
    if (state < 0) return;
    // Comes before playback, so a state entered here gets the whole step rather than waiting a
    // frame.
    ApplyTransitions();
    // A negative speed counts as 0; clips do not run backwards. A delta of 0.02 at speed 1.5 gives
    // 0.03 s of clip time.
    float clipSeconds = delta * std::max(speed, 0.0f);
    if (clipSeconds > 0) RunPlayback(clipSeconds);
}

void Animator::Enter(int newState) {
    state = newState;
    time = 0;
    nextEvent = 0;
    holding = false;
    settled = false;
    ++entries;
}

// What the transitions decide follows from the state and the values alone, so once none holds
// they are looked at again only after one of those changes.
void Animator::ApplyTransitions() {
    if (settled) return;
    // The first match in the controller's order wins, and at most one is taken per call. `settled`
    // stays false after a switch, so the new state's transitions are looked at on the next
    // Advance.
    for (const AnimatorTransition& transition : current->transitions()) {
        bool fromAny = transition.from == AnimatorTransition::fromAnyState;
        if (!fromAny && transition.from != state) continue;
        // A bool-only transition from any state into the state already playing would restart it every frame.
        if (fromAny && transition.to == state && !UsesTrigger(transition)) continue;
        if (!ConditionsHold(transition)) continue;
        ConsumeTriggers(transition);
        Enter(transition.to);
        return;
    }
    settled = true;
}

bool Animator::IsTrigger(int parameter) const {
    return current->parameters()[size_t(parameter)].type == AnimatorParameterType::Trigger;
}

bool Animator::UsesTrigger(const AnimatorTransition& transition) const {
    return std::any_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const TransitionCondition& condition) { return IsTrigger(condition.parameter); });
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const TransitionCondition& condition : transition.conditions)
        if (IsTrigger(condition.parameter)) values[size_t(condition.parameter)] = 0;
}

// A trigger condition ignores `equals` and needs the trigger set; a bool must match it, so a false
// value with `equals` false holds.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    return std::all_of(transition.conditions.begin(), transition.conditions.end(), [this](const TransitionCondition& condition) {
        bool value = values[size_t(condition.parameter)] != 0;
        return IsTrigger(condition.parameter) ? value : value == condition.equals;
    });
}

void Animator::RunPlayback(float clipSeconds) {
    for (int pass = 0; pass < maxPassesPerAdvance && !holding; ++pass) {
        const AnimatorState& clip = current->states()[size_t(state)];
        float end = time + clipSeconds;
        // Landing exactly on the length counts as finishing, so events placed at the very end fire
        // before the clip wraps or moves on.
        if (end < clip.length) {
            time = end;
            FireEventsUpTo(time);
            return;
        }
        clipSeconds = end - clip.length;
        time = clip.length;
        // Nothing may touch `clip` after a false result: the handler may have replaced the
        // controller that owns it.
        if (!FireEventsUpTo(clip.length)) return;   // a handler switched the state
        if (clip.loop) {
            time = 0;
            nextEvent = 0;
        } else if (clip.next >= 0) {
            Enter(clip.next);
        } else {
            holding = true;
        }
    }
}

// False when a handler switched the state, which ends this frame's playback of the old one.
bool Animator::FireEventsUpTo(float clipTime) {
    const unsigned entered = entries;
    const std::vector<ClipEvent>& events = current->states()[size_t(state)].events;
    // A handler may swap the controller; the one whose events these are stays alive meanwhile.
    std::shared_ptr<const AnimatorController> playing;
    while (size_t(nextEvent) < events.size() && events[size_t(nextEvent)].time <= clipTime) {
        if (!playing) playing = current;
        // `nextEvent` moves on before the handler runs. If the handler restarts the state, the 0
        // set by Enter is then left intact.
        Dispatch(events[size_t(nextEvent++)].function);
        if (entries != entered) return false;
    }
    return true;
}

void Animator::Dispatch(const std::string& function) {
    // A depth rather than a flag: a handler that calls Advance nests another dispatch, and erasing
    // in the inner one would shift the list under the outer loop.
    ++dispatching;
    // Handlers added while this event runs wait for the next one; the list only grows meanwhile.
    const size_t count = handlers.size();
    for (size_t i = 0; i < count; ++i) {
        Handler& handler = *handlers[i];
        if (!handler.removed && handler.function == function) handler.call();
    }
    --dispatching;
    if (dispatching == 0 && handlersToErase) EraseRemovedHandlers();
}

void Animator::OnActivate() {
    // Without an AnimatorSystem on the runtime the animator joins nothing, and only direct calls
    // to Advance move it.
    if (auto* system = Runtime::Current().Get<AnimatorSystem>()) system->Join(this);
}

void Animator::OnDeactivate() {
    if (auto* system = Runtime::Current().Get<AnimatorSystem>()) system->Leave(this);
}

}  // namespace engine
