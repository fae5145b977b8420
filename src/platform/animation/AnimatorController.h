// AnimatorController: the data of one animation state machine, read from data/animators/<name>.json
// or from a JSON value. One layer of states; each state is a clip (length, loop flag, events at clip
// times, the state that follows a clip that does not loop) and transitions switch states when their
// conditions on bool and trigger parameters hold.
//
//     {"default": "Idle",
//      "parameters": [{"name": "isRunning", "type": "bool"}, {"name": "work", "type": "trigger"}],
//      "states": [{"name": "Idle", "length": 1.0, "loop": true},
//                 {"name": "work-anim", "length": 1.2, "loop": false, "next": "Idle",
//                  "events": [{"time": 0.4, "function": "GetPatatos"}]}],
//      "transitions": [{"from": "Any", "to": "work-anim", "when": [{"parameter": "work"}]}]}
//
// Keys: default (required state name); parameters: name, type ("bool" or "trigger"), default (bool
// parameters only, false unless given); states: name, length (seconds, above 0), loop (default
// false), next (non-looping states only), events: time (0 to length), function; transitions: from (a
// state or "Any"), to, when (at least one condition: parameter, and equals true/false for bools).
// Transitions are tried in file order; the first whose conditions all hold is taken.
//
// Index: parameters | states and events | transitions | controller and parsing
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/SceneFile.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;
};

struct ClipEvent {
    float time = 0;          // seconds of clip time
    std::string function;    // the handler name components registered on the animator
};

struct AnimatorState {
    std::string name;
    float length = 1;
    bool loop = false;
    int next = -1;                   // state index; -1: a finished clip holds its last frame
    std::vector<ClipEvent> events;   // sorted by time; equal times keep file order
};

struct TransitionCondition {
    int parameter = -1;   // parameter index
    bool equals = true;   // bools only; a trigger condition holds while the trigger is set
};

struct AnimatorTransition {
    static constexpr int fromAnyState = -1;
    int from = fromAnyState;   // state index, or fromAnyState
    int to = 0;
    std::vector<TransitionCondition> conditions;
};

class AnimatorController {
public:
    // Every problem is reported as where: /json/pointer: message; null when there is any.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& value, const std::string& where,
                                                           std::vector<LoadProblem>& problems);
    static std::shared_ptr<const AnimatorController> ParseFile(const std::string& path,
                                                               std::vector<LoadProblem>& problems);

    int defaultState() const { return defaultIndex; }
    const std::vector<AnimatorParameter>& parameters() const { return parameterList; }
    const std::vector<AnimatorState>& states() const { return stateList; }
    const std::vector<AnimatorTransition>& transitions() const { return transitionList; }
    std::optional<int> FindState(const std::string& name) const;
    std::optional<int> FindParameter(const std::string& name) const;

private:
    friend class AnimatorControllerReader;

    int defaultIndex = 0;
    std::vector<AnimatorParameter> parameterList;
    std::vector<AnimatorState> stateList;
    std::vector<AnimatorTransition> transitionList;
    std::unordered_map<std::string, int> stateByName;
    std::unordered_map<std::string, int> parameterByName;
};

}  // namespace engine
