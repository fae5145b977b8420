/*
 * Turns a JSON description of an animation state machine into a read-only AnimatorController and
 * looks up its states and parameters by name. The reader works in dependency order: parameters and
 * states fill the name maps, then the default state and the transitions are resolved through them
 * into list indices. Problems are added to the caller's list with a pointer to the offending
 * place, and a single new one makes the result null. A controller that is returned therefore has
 * resolved indices, which Animator uses without range checks.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace engine {

using nlohmann::json;

namespace {

// Matched exactly, case included, so a state may still be called "any".
constexpr std::string_view anyStateName = "Any";

// The result points into `object` and lasts only as long as it does. A key whose value is JSON
// null still gives a non-null pointer; null means the key is absent.
const json* Member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Takes null so that a look-up by Member can be passed straight in.
bool IsName(const json* value) { return value && value->is_string() && !value->get<std::string>().empty(); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// Reads one controller document, collecting every problem instead of stopping at the first, so a
// data author sees the whole list at once.
class AnimatorControllerReader {
public:
    // The list may already hold problems from other documents, so its size is noted and only
    // growth beyond it counts as failure. `where` is kept by reference and must outlive the
    // reader.
    AnimatorControllerReader(const std::string& where, std::vector<LoadProblem>& problems)
        : where(where), problems(problems), problemsBefore(problems.size()) {}

    std::shared_ptr<const AnimatorController> Read(const json& document) {
        if (!document.is_object()) {
            Problem("", "expected an object");
            return nullptr;
        }
        CheckKeys(document, "", {"default", "parameters", "states", "transitions"});
        ReadParameters(document);
        // Must run before the default state and the transitions are read, since both look names up
        // in the map it fills.
        ReadStates(document);
        ReadDefault(document);
        ReadTransitions(document);
        if (problems.size() != problemsBefore) return nullptr;
        // Moves the controller out, so a reader serves one document.
        return std::make_shared<const AnimatorController>(std::move(controller));
    }

private:
    void Problem(const std::string& pointer, std::string message) {
        problems.push_back({where, pointer, std::move(message)});
    }

    // Unknown keys are errors so that a misspelt optional key, such as "lop" for "loop", is
    // reported instead of silently leaving the default in force.
    void CheckKeys(const json& object, const std::string& at, std::initializer_list<std::string_view> allowed) {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
                Problem(at + "/" + it.key(), "unknown key");
    }

    // An optional array member; null when absent or not an array (which is reported).
    const json* ArrayMember(const json& object, const char* key, const std::string& at) {
        const json* value = Member(object, key);
        if (value && !value->is_array()) {
            Problem(at + "/" + key, "expected an array");
            return nullptr;
        }
        return value;
    }

    void ReadParameters(const json& document) {
        const json* list = ArrayMember(document, "parameters", "");
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) ReadParameter((*list)[i], "/parameters/" + std::to_string(i));
    }

    void ReadParameter(const json& entry, const std::string& at) {
        if (!entry.is_object()) return Problem(at, "expected an object");
        CheckKeys(entry, at, {"name", "type", "default"});
        AnimatorParameter parameter;
        const json* name = Member(entry, "name");
        if (!IsName(name)) Problem(at + "/name", "missing name (a non-empty string)");
        else parameter.name = name->get<std::string>();
        const json* type = Member(entry, "type");
        // The comparison includes the JSON type, so a number or a missing member ends in the error
        // branch like a wrong word.
        if (type && *type == "bool") parameter.type = AnimatorParameterType::Bool;
        else if (type && *type == "trigger") parameter.type = AnimatorParameterType::Trigger;
        else Problem(at + "/type", "expected \"bool\" or \"trigger\"");
        if (const json* value = Member(entry, "default")) {
            if (parameter.type == AnimatorParameterType::Trigger) Problem(at + "/default", "a trigger has no default");
            else if (!value->is_boolean()) Problem(at + "/default", "expected true or false");
            else parameter.defaultValue = value->get<bool>();
        }
        // A nameless parameter is dropped, its problem already reported. One with a name but
        // another fault is still stored, so conditions that use it don't add a misleading "unknown
        // parameter".
        if (parameter.name.empty()) return;
        // The index is the list's size before the append, so the third stored parameter gets 2. A
        // duplicate is not appended, which keeps map and list in step, and the name stays with the
        // first.
        if (!controller.parameterByName.emplace(parameter.name, int(controller.parameterList.size())).second)
            return Problem(at + "/name", "duplicate parameter " + Quoted(parameter.name));
        controller.parameterList.push_back(std::move(parameter));
    }

    // Names first, so that next and transitions may name states listed later. A state whose entry is
    // broken still takes its place, so the bodies line up with the file.
    void ReadStates(const json& document) {
        const json* list = Member(document, "states");
        if (!list || !list->is_array() || list->empty()) return Problem("/states", "expected a non-empty array of states");
        for (size_t i = 0; i < list->size(); ++i) ReadStateName((*list)[i], "/states/" + std::to_string(i));
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].is_object()) ReadStateBody((*list)[i], "/states/" + std::to_string(i), controller.stateList[i]);
    }

    void ReadStateName(const json& entry, const std::string& at) {
        // Appended before any check, so that entry i of the file is state i of the list whatever
        // is wrong with it. The reference is good only until the next state is appended.
        AnimatorState& state = controller.stateList.emplace_back();
        if (!entry.is_object()) return Problem(at, "expected an object");
        CheckKeys(entry, at, {"name", "length", "loop", "next", "events"});
        const json* name = Member(entry, "name");
        if (!IsName(name)) return Problem(at + "/name", "missing name (a non-empty string)");
        state.name = name->get<std::string>();
        // Returns before the name is mapped, so "Any" can never be found as a state.
        if (state.name == anyStateName) return Problem(at + "/name", "\"Any\" stands for every state in transitions");
        if (!controller.stateByName.emplace(state.name, int(controller.stateList.size() - 1)).second)
            Problem(at + "/name", "duplicate state " + Quoted(state.name));
    }

    void ReadStateBody(const json& entry, const std::string& at, AnimatorState& state) {
        const json* length = Member(entry, "length");
        // Tested as the float that will be stored: 1e-60 is above 0 as a double but becomes 0 as a
        // float, and is refused. Animator divides by the length and needs it positive to use up a
        // step. Written as a negated comparison, the test refuses NaN too.
        if (!length || !length->is_number() || !(length->get<float>() > 0)) Problem(at + "/length", "expected a number of seconds above 0");
        else state.length = length->get<float>();
        if (const json* loop = Member(entry, "loop")) {
            if (!loop->is_boolean()) Problem(at + "/loop", "expected true or false");
            else state.loop = loop->get<bool>();
        }
        // `loop` has to be read by now, since it decides whether a next state is allowed; the
        // length likewise comes before the events, which are checked against it.
        if (const json* next = Member(entry, "next")) state.next = ReadNext(*next, at + "/next", state.loop);
        ReadEvents(entry, at, state);
    }

    int ReadNext(const json& next, const std::string& at, bool loop) {
        if (loop) Problem(at, "a looping state never finishes, so it has no next");
        // Looked up even for a looping state, so a wrong name is reported along with the misplaced
        // key.
        int index = StateIndex(&next, at);
        return loop ? -1 : index;
    }

    void ReadEvents(const json& entry, const std::string& at, AnimatorState& state) {
        const json* list = ArrayMember(entry, "events", at);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) ReadEvent((*list)[i], at + "/events/" + std::to_string(i), state);
        // Playback walks the events with a cursor that only moves forward, so they must be in time
        // order. The stable sort keeps file order for equal times: 0.5, 0.2, 0.5 fire as second,
        // first, third.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }

    void ReadEvent(const json& entry, const std::string& at, AnimatorState& state) {
        if (!entry.is_object()) return Problem(at, "expected an object");
        CheckKeys(entry, at, {"time", "function"});
        ClipEvent event;
        const json* time = Member(entry, "time");
        // Both ends are allowed. In a clip of 0.8 s an event at 0.8 fires as the clip finishes;
        // one at 0.9 would never be reached, so it is refused.
        if (!time || !time->is_number() || !(time->get<float>() >= 0) || time->get<float>() > state.length)
            Problem(at + "/time", "expected a clip time from 0 to the state's length (" + std::to_string(state.length) + " s)");
        else event.time = time->get<float>();
        const json* function = Member(entry, "function");
        if (!IsName(function)) Problem(at + "/function", "missing function (a non-empty string)");
        else event.function = function->get<std::string>();
        state.events.push_back(std::move(event));
    }

    void ReadDefault(const json& document) {
        const json* name = Member(document, "default");
        if (!name) return Problem("/default", "missing default (a state name)");
        int index = StateIndex(name, "/default");
        if (index >= 0) controller.defaultIndex = index;
    }

    void ReadTransitions(const json& document) {
        const json* list = ArrayMember(document, "transitions", "");
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) ReadTransition((*list)[i], "/transitions/" + std::to_string(i));
    }

    void ReadTransition(const json& entry, const std::string& at) {
        if (!entry.is_object()) return Problem(at, "expected an object");
        CheckKeys(entry, at, {"from", "to", "when"});
        AnimatorTransition transition;
        const json* from = Member(entry, "from");
        // A missing "from" is not taken as "Any": it goes to StateIndex as null and is reported
        // there.
        if (!(from && *from == anyStateName)) transition.from = StateIndex(from, at + "/from");
        // "Any" has no meaning as a target and is reported as an unknown state, because it is
        // never in the name map.
        transition.to = StateIndex(Member(entry, "to"), at + "/to");
        const json* when = Member(entry, "when");
        // An empty list is refused because Animator takes a transition when all its conditions
        // hold, which is true of none at all.
        if (!when || !when->is_array() || when->empty()) Problem(at + "/when", "expected a non-empty array of conditions");
        else
            for (size_t i = 0; i < when->size(); ++i)
                ReadCondition((*when)[i], at + "/when/" + std::to_string(i), transition);
        controller.transitionList.push_back(std::move(transition));
    }

    void ReadCondition(const json& entry, const std::string& at, AnimatorTransition& transition) {
        if (!entry.is_object()) return Problem(at, "expected an object");
        CheckKeys(entry, at, {"parameter", "equals"});
        const json* name = Member(entry, "parameter");
        if (!IsName(name)) return Problem(at + "/parameter", "missing parameter (a parameter name)");
        auto found = controller.parameterByName.find(name->get<std::string>());
        if (found == controller.parameterByName.end())
            return Problem(at + "/parameter", "unknown parameter " + Quoted(name->get<std::string>()));
        // Holds the parameter's list index, which is also the place of its value in Animator.
        TransitionCondition condition{.parameter = found->second};
        const json* equals = Member(entry, "equals");
        bool isTrigger = controller.parameterList[size_t(found->second)].type == AnimatorParameterType::Trigger;
        if (isTrigger && equals) Problem(at + "/equals", "a trigger condition holds while the trigger is set; it takes no equals");
        // A bool condition must spell out its value; there is no assumed true.
        if (!isTrigger && !(equals && equals->is_boolean())) Problem(at + "/equals", "expected true or false");
        if (!isTrigger && equals && equals->is_boolean()) condition.equals = equals->get<bool>();
        transition.conditions.push_back(condition);
    }

    // Gives -1 only together with a reported problem, so a -1 from here cannot end up in a
    // controller that Read returns.
    int StateIndex(const json* name, const std::string& at) {
        if (!IsName(name)) {
            Problem(at, "expected a state name");
            return -1;
        }
        auto found = controller.stateByName.find(name->get<std::string>());
        if (found != controller.stateByName.end()) return found->second;
        Problem(at, "unknown state " + Quoted(name->get<std::string>()));
        return -1;
    }

    const std::string& where;
    std::vector<LoadProblem>& problems;
    size_t problemsBefore;
    AnimatorController controller;
};

// Adds to `problems` without clearing it, so one list can gather the results of many documents.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const json& value, const std::string& where,
                                                                    std::vector<LoadProblem>& problems) {
    return AnimatorControllerReader(where, problems).Read(value);
}

std::shared_ptr<const AnimatorController> AnimatorController::ParseFile(const std::string& path,
                                                                        std::vector<LoadProblem>& problems) {
    std::optional<json> document = SceneFile::Read(path, problems);
    if (!document) return nullptr;
    // The path doubles as the `where` of each problem found in the document.
    return Parse(*document, path, problems);
}

// Gives an index into states(), or nothing for an unknown name; "Any" is unknown here too, so
// Animator::Play refuses it.
std::optional<int> AnimatorController::FindState(const std::string& name) const {
    auto found = stateByName.find(name);
    if (found == stateByName.end()) return std::nullopt;
    return found->second;
}

std::optional<int> AnimatorController::FindParameter(const std::string& name) const {
    auto found = parameterByName.find(name);
    if (found == parameterByName.end()) return std::nullopt;
    return found->second;
}

}  // namespace engine
