// Animator: plays an AnimatorController on its object. The AnimatorSystem advances it every frame
// (after the components' OnFrame) by the scaled frame time times speed: transitions are checked
// first (a trigger that takes a transition is consumed), then playback time runs on, clip events
// fire as playback crosses their time (once per loop pass, in order, however big the step), and a
// finished non-looping clip moves to its next state or holds its last frame.
//
// Clip events call handlers the object's components register by function name.
//
// Index: controller and states | parameters | clip event handlers | advancing
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {

class AnimatorController;
struct AnimatorTransition;
enum class AnimatorParameterType;

class Animator : public Component {
public:
    // Controller and states. Controllers have one layer, layer 0.
    void SetController(std::shared_ptr<const AnimatorController> newController);   // restarts at the default state, parameters at their defaults
    const std::shared_ptr<const AnimatorController>& controller() const { return current; }
    bool Play(const std::string& stateName);   // restarts that state; false when the controller has none of that name
    const std::string& GetCurrentStateName(int layer = 0) const;   // "" without a controller
    bool IsInState(const std::string& stateName, int layer = 0) const;
    float normalizedTime() const;   // fraction of the current loop pass, 0..1; a held clip stays at 1
    float stateTime() const { return time; }   // seconds of clip time into the current pass

    // Parameters. Names the controller does not declare are ignored (and read false).
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // Clip event handlers. Every handler of an event's function name runs, in the order added.
    int AddEventHandler(const std::string& functionName, std::function<void()> handler);   // returns the handler's id
    void RemoveEventHandler(int handlerId);
    void RemoveEventHandlers(const std::string& functionName);

    // Advancing, called by the AnimatorSystem; tests may call it directly.
    void Advance(float delta);

    float speed = 1;   // playback speed; 0 freezes playback (transitions still apply)

private:
    friend class AnimatorSystem;

    struct Handler {
        int id;
        std::string function;
        std::function<void()> call;
        bool removed = false;
    };

    void OnActivate() override;
    void OnDeactivate() override;
    void Enter(int state);
    void ApplyTransitions();
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool UsesTrigger(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    bool IsTrigger(int parameter) const;
    int ParameterIndex(const std::string& name, AnimatorParameterType type) const;   // -1 unless declared with that type
    void RunPlayback(float clipSeconds);
    bool FireEventsUpTo(float clipTime);
    void Dispatch(const std::string& function);
    void EraseRemovedHandlers();

    std::shared_ptr<const AnimatorController> current;
    std::vector<char> values;   // per parameter: a bool's value, or whether a trigger is set
    std::vector<std::unique_ptr<Handler>> handlers;
    int state = -1;
    int nextEvent = 0;          // first event of the current pass not yet fired
    float time = 0;
    bool holding = false;       // a finished clip without next
    bool settled = false;       // no transition holds for this state and these values
    unsigned entries = 0;       // counts state entries, so playback notices a handler that switched state
    int dispatching = 0;
    bool handlersToErase = false;
    int lastHandlerId = 0;
    int systemSlot = -1;        // index in the AnimatorSystem's list
};

}  // namespace engine
