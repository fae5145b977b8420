/*
 * Reads a scripted scenario from JSON and plays it against a game session, returning the resulting
 * state as JSON. Parsing gathers problems in one shared list rather than stopping at the first,
 * and hands out a scenario only when that list is empty, so the running half uses names and times
 * without checking them again. The run applies the steps that are due, then advances the session
 * by one fixed frame, and repeats this until the frame count is reached. Input, clock, saved
 * values and services are reached through static calls, so a session must be started before the
 * scenario's settings and steps are applied.
 */
#include "app/Scenario.h"

#include <algorithm>

#include "app/GameSession.h"
#include "app/StateDump.h"
#include "bot/Autopilot.h"
#include "customers/ScriptedTables.h"
#include "platform/Runtime.h"
#include "platform/clock/DateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/services/LocalAdMediation.h"
#include "platform/services/Reachability.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"
#include "platform/ui/Button.h"
#include "player/ScriptedCarry.h"

using nlohmann::json;

namespace {

// Keeps references to the file name and the problem list, so both must outlive it.
class Checker {
public:
    Checker(const std::string& file, std::vector<engine::LoadProblem>& out) : file(file), problems(out) {}
    void Fail(const std::string& pointer, const std::string& message) { problems.push_back({file, pointer, message}); }
    // Looks at the whole list, so problems the caller had already put there count as a failure
    // too.
    bool ok() const { return problems.empty(); }

    // Reports nothing itself; the caller adds the message that fits its action. Whole numbers pass
    // as well as fractions, so [1, 0.5] is a valid pair.
    bool IsVec(const json& v, size_t size) {
        if (!v.is_array() || v.size() != size) return false;
        return std::all_of(v.begin(), v.end(), [](const json& item) { return item.is_number(); });
    }

    bool SaveEntry(const json& entry, const std::string& at) {
        // The contains tests must come before the lookups, because [] on a const json object
        // requires the key to exist. Extra keys in the entry are not reported.
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() || !entry.contains("value") ||
            !(entry["value"].is_number() || entry["value"].is_string())) {
            Fail(at, "expected {\"key\": name, \"value\": number or string}");
            return false;
        }
        return true;
    }

private:
    const std::string& file;
    std::vector<engine::LoadProblem>& problems;
};

// A setting that is absent leaves the scenario's default in place. A bad one is reported and the
// rest are still read, so one pass shows as many mistakes as it can.
void ParseSettings(const json& settings, Scenario& scenario, Checker& check) {
    if (!settings.is_object()) {
        check.Fail("/settings", "expected an object");
        return;
    }
    // A setting read below must also be listed here, or a scenario that uses it is rejected as
    // having an unknown setting.
    static const std::vector<std::string> known{"seed", "scene", "step", "clock", "utcOffsetMinutes", "save",
                                                "internet", "adFill", "bot"};
    for (auto it = settings.begin(); it != settings.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) check.Fail("/settings/" + it.key(), "unknown setting");
    // One reader for fields of different integer types: out is deduced as a reference, and decay_t
    // strips that to get the plain type to ask the json for.
    auto integer = [&](const char* key, auto& out) {
        if (!settings.contains(key)) return;
        if (!settings[key].is_number_integer() || settings[key].get<long long>() < 0) check.Fail(std::string("/settings/") + key, "expected a whole number, at least 0");
        else out = settings[key].get<std::decay_t<decltype(out)>>();
    };
    integer("seed", scenario.seed);
    integer("scene", scenario.scene);
    if (settings.contains("utcOffsetMinutes")) {
        const json& offset = settings["utcOffsetMinutes"];
        // Both ends are allowed: 14 * 60 is 840, so -840 passes and 841 is refused.
        if (!offset.is_number_integer() || std::abs(offset.get<long long>()) > 14 * 60) check.Fail("/settings/utcOffsetMinutes", "expected whole minutes between -840 and 840");
        else scenario.utcOffsetMinutes = offset.get<int>();
    }
    if (settings.contains("step")) {
        const json& step = settings["step"];
        // The limits are compared as double, before the value is narrowed to float. Both ends are
        // allowed, and no whole number fits between them.
        if (!step.is_number() || step.get<double>() < 0.001 || step.get<double>() > 0.25) check.Fail("/settings/step", "expected a frame time between 0.001 and 0.25 s");
        else scenario.step = step.get<float>();
    }
    if (settings.contains("clock")) {
        const json& clock = settings["clock"];
        // Parsed here just to prove that it can be; the text is what is kept, and StartSession
        // parses it again and uses the result without a test.
        if (!clock.is_string() || !engine::DateTime::Parse(clock.get<std::string>())) check.Fail("/settings/clock", "expected a UTC time \"yyyy-MM-dd HH:mm:ss\"");
        else scenario.clock = clock.get<std::string>();
    }
    if (settings.contains("save")) {
        const json& save = settings["save"];
        if (!save.is_object()) check.Fail("/settings/save", "expected an object of saved values");
        else
            for (auto it = save.begin(); it != save.end(); ++it)
                if (!it->is_number() && !it->is_string()) check.Fail("/settings/save/" + it.key(), "expected a number or a string");
        // May copy an object that holds bad entries, which does no harm: each of them has added a
        // problem, so ParseScenario will not return this scenario.
        if (save.is_object()) scenario.save = save;
    }
    for (const char* key : {"internet", "adFill", "bot"}) {
        if (!settings.contains(key)) continue;
        if (!settings[key].is_boolean()) {
            check.Fail(std::string("/settings/") + key, "expected true or false");
            continue;
        }
        bool value = settings[key].get<bool>();
        // Compared as std::string because == on two const char* compares addresses. The last
        // branch takes whatever is left, so a name added to the loop needs its own branch or it
        // would set bot.
        if (std::string(key) == "internet") scenario.internet = value;
        else if (std::string(key) == "adFill") scenario.adFill = value;
        else scenario.bot = value;
    }
}

// One parser per action: reads its value into the step or reports what is wrong with it.
using ActionParser = void (*)(const json& value, const std::string& at, ScenarioStep& step, Checker& check);

// The field is an optional inside an optional: the outer one says that the step has a joystick
// action, the inner one holds the direction. For null an empty inner value is assigned, which
// means "let go"; assigning std::nullopt would clear the outer one and the action would be lost.
void ParseJoystick(const json& stick, const std::string& at, ScenarioStep& step, Checker& check) {
    if (stick.is_null()) step.joystick = std::optional<glm::vec2>();
    else if (check.IsVec(stick, 2)) step.joystick = glm::vec2(stick[0].get<float>(), stick[1].get<float>());
    else check.Fail(at, "expected [x, y] or null");
}

void ParseKeys(const json& value, const std::string& at, ScenarioStep& step, Checker& check) {
    // A single value is wrapped in an array, so "key": "A" and "keys": ["A"] take the same path.
    // Both actions append to one list, so a step may hold both.
    for (const json& key : value.is_array() ? value : json::array({value})) {
        if (!key.is_string() || !engine::KeyFromName(key.get<std::string>())) check.Fail(at, "unknown key " + key.dump());
        else step.keys.push_back(key.get<std::string>());
    }
}

// Field is a pointer to the list to fill. As a template argument it gives each list its own plain
// function, which the action table can hold. Whether an object exists at the path is found out
// only when the step runs.
template <auto Field> void ParsePaths(const json& value, const std::string& at, ScenarioStep& step, Checker& check) {
    for (const json& path : value.is_array() ? value : json::array({value})) {
        if (!path.is_string() || path.get<std::string>().empty()) check.Fail(at, "expected an object path");
        else (step.*Field).push_back(path.get<std::string>());
    }
}

void ParseMovePlayer(const json& p, const std::string& at, ScenarioStep& step, Checker& check) {
    if (check.IsVec(p, 3)) step.movePlayer = glm::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    else check.Fail(at, "expected [x, y, z]");
}

void ParseAdvanceClock(const json& value, const std::string& at, ScenarioStep& step, Checker& check) {
    // Zero is accepted and does nothing, since ApplyStep advances the clock for values above 0.
    if (!value.is_number() || value.get<double>() < 0) check.Fail(at, "expected seconds, at least 0");
    else step.advanceClock = value.get<double>();
}

template <auto Field> void ParseSwitch(const json& value, const std::string& at, ScenarioStep& step, Checker& check) {
    if (!value.is_boolean()) check.Fail(at, "expected true or false");
    else step.*Field = value.get<bool>();
}

void ParseSetSave(const json& save, const std::string& at, ScenarioStep& step, Checker& check) {
    json entries = save.is_array() ? save : json::array({save});
    bool good = true;
    // SaveEntry stands before && good on purpose: the other way round, the first bad entry would
    // keep the later ones from being checked.
    for (const json& entry : entries) good = check.SaveEntry(entry, at) && good;
    if (good) step.setSave = entries;
}

void ParseDump(const json& label, const std::string& at, ScenarioStep& step, Checker& check) {
    if (!label.is_string() || label.get<std::string>().empty()) check.Fail(at, "expected the snapshot's label");
    else step.dump = label.get<std::string>();
}

void ParseCarry(const json& value, const std::string& at, ScenarioStep& step, Checker& check) {
    if (!value.is_object()) {
        check.Fail(at, "expected {\"kind\": count}, kinds: " + CarryKindNames());
        return;
    }
    // Valid kinds are gathered first and counted afterwards. {"a": 2, "b": 3} with two known kinds
    // fails as more than one; an empty object fails at the last branch; a single unknown kind gets
    // both its own message and the last one. A count of 0 is valid.
    std::vector<std::pair<std::string, int>> carried;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!IsCarryKind(it.key())) check.Fail(at + "/" + it.key(), "unknown kind; kinds: " + CarryKindNames());
        else if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1000)
            check.Fail(at + "/" + it.key(), "expected a count from 0 to 1000");
        else carried.emplace_back(it.key(), it->get<int>());
    }
    if (carried.size() > 1) check.Fail(at, "the character carries one kind at a time");
    else if (carried.size() == 1) step.carry = carried.front();
    else check.Fail(at, "expected {\"kind\": count}, kinds: " + CarryKindNames());
}

// Every action a step may hold, by its key; ApplyStep runs them in a fixed order.
constexpr std::pair<const char*, ActionParser> actionParsers[] = {
    {"joystick", ParseJoystick},
    {"key", ParseKeys},
    {"keys", ParseKeys},
    {"press", ParsePaths<&ScenarioStep::presses>},
    {"fillTable", ParsePaths<&ScenarioStep::fillTables>},
    {"dirtyTable", ParsePaths<&ScenarioStep::dirtyTables>},
    {"movePlayer", ParseMovePlayer},
    {"carry", ParseCarry},
    {"advanceClock", ParseAdvanceClock},
    {"internet", ParseSwitch<&ScenarioStep::internet>},
    {"adFill", ParseSwitch<&ScenarioStep::adFill>},
    {"setSave", ParseSetSave},
    {"restart", ParseSwitch<&ScenarioStep::restart>},
    {"dump", ParseDump},
};

void ParseStep(const json& item, const std::string& at, Scenario& scenario, Checker& check) {
    if (!item.is_object()) {
        check.Fail(at, "expected a step object");
        return;
    }
    ScenarioStep step;
    // A missing frame becomes a json null, which fails the whole number test below, so absent and
    // malformed frames share one message. The conditional yields a temporary, kept alive by the
    // reference.
    const json& frame = item.contains("frame") ? item["frame"] : json();
    if (!frame.is_number_integer() || frame.get<long long>() < 0 || frame.get<long long>() > 100000000)
        check.Fail(at + "/frame", "expected the frame number (a whole number from 0)");
    else step.frame = frame.get<int>();
    for (auto it = item.begin(); it != item.end(); ++it) {
        if (it.key() == "frame") continue;
        const auto* parser = std::find_if(std::begin(actionParsers), std::end(actionParsers),
                                          [&](const auto& each) { return it.key() == each.first; });
        if (parser == std::end(actionParsers)) check.Fail(at + "/" + it.key(), "unknown action");
        else parser->second(it.value(), at + "/" + it.key(), step, check);
    }
    // Added even when something in it was wrong; the problem already reported keeps the whole
    // scenario from running.
    scenario.steps.push_back(std::move(step));
}

// The integer test must come first, because is_number is true for integers as well: 3 is stored as
// an int, 3.0 as a float. Anything else is read as a string, which the checks made while parsing
// guarantee.
void ApplySave(const json& key, const json& value) {
    std::string name = key.get<std::string>();
    if (value.is_number_integer()) engine::Prefs::SetInt(name, value.get<int>());
    else if (value.is_number()) engine::Prefs::SetFloat(name, value.get<float>());
    else engine::Prefs::SetString(name, value.get<std::string>());
}

// An empty value leaves that service as it is.
void ApplyServices(std::optional<bool> internet, std::optional<bool> adFill) {
    if (internet) engine::Reachability::SetReachable(*internet);
    if (adFill) engine::Services::Local().ads().ForceFill(*adFill);
}

// Searches by tag, the active scene before the persistent one, and skips objects that are
// destroyed but still listed. Returns null when there is no match; the pointer is not owned by the
// caller.
engine::SceneObject* FindPlayer(engine::Runtime& runtime) {
    for (engine::Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()})
        for (const auto& object : scene->objects())
            if (object->tag == "Player" && !object->destroyed()) return object.get();
    return nullptr;
}

engine::SceneObject* FindByPath(engine::Runtime& runtime, const std::string& path) {
    if (auto* found = runtime.activeScene().FindByPath(path)) return found;
    return runtime.persistentScene().FindByPath(path);
}

// Problems met while running (a button that is not there) are reported but do not stop the run.
void ApplyStep(engine::Runtime& runtime, const ScenarioStep& step, json& notes) {
    // The order below is fixed, whatever the order of keys in the JSON: input, presses, player,
    // tables, clock, services, saved values. To have a value saved before a press, put setSave in
    // an earlier step, which may name the same frame.
    if (step.joystick) {
        if (*step.joystick) engine::Input::Source().SetJoystick(step.joystick->value().x, step.joystick->value().y, true);
        else engine::Input::Source().SetJoystick(0, 0, false);
    }
    // Dereferenced without a test because ParseKeys accepts only names that KeyFromName knows.
    for (const std::string& key : step.keys) engine::Input::Source().TapKey(*engine::KeyFromName(key));
    for (const std::string& path : step.presses) {
        engine::SceneObject* object = FindByPath(runtime, path);
        engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        // Click runs only when a button was found, and its result separates the two notes: a
        // button that refused the click, or no button at that path.
        bool clicked = button && button->Click();
        if (!clicked) notes.push_back("frame " + std::to_string(step.frame) + ": press " + path + ": " +
                                      (button ? "not interactable" : "no button there"));
    }
    if (step.movePlayer) {
        if (engine::SceneObject* player = FindPlayer(runtime)) player->transform()->SetPosition(*step.movePlayer);
        else notes.push_back("frame " + std::to_string(step.frame) + ": movePlayer: no player in the scene");
    }
    if (step.carry) {
        std::string problem;
        if (!SetCarried(step.carry->first, step.carry->second, &problem))
            notes.push_back("frame " + std::to_string(step.frame) + ": carry: " + problem);
    }
    for (const std::string& path : step.fillTables) {
        std::string problem;
        // A negative result means failure, so 0 does not produce a note.
        if (FillTable(FindByPath(runtime, path), &problem) < 0)
            notes.push_back("frame " + std::to_string(step.frame) + ": fillTable " + path + ": " + problem);
    }
    for (const std::string& path : step.dirtyTables) {
        std::string problem;
        if (!DirtyTable(FindByPath(runtime, path), &problem))
            notes.push_back("frame " + std::to_string(step.frame) + ": dirtyTable " + path + ": " + problem);
    }
    if (step.advanceClock > 0) engine::WallClock::Advance(step.advanceClock);
    ApplyServices(step.internet, step.adFill);
    for (const json& entry : step.setSave) ApplySave(entry["key"], entry["value"]);
}

}  // namespace

// Returns nothing unless the problem list is empty at the end, so pass in an empty list for each
// scenario.
std::optional<Scenario> ParseScenario(const json& document, const std::string& file, std::vector<engine::LoadProblem>& problems) {
    Checker check(file, problems);
    Scenario scenario;
    scenario.file = file;
    if (!document.is_object()) {
        check.Fail("", "expected a scenario object {\"version\", \"settings\", \"steps\", \"frames\"}");
        return std::nullopt;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "version" && it.key() != "settings" && it.key() != "steps" && it.key() != "frames")
            check.Fail("/" + it.key(), "unknown key");
    // The version may be left out; if given, it must be one this code knows.
    if (document.contains("version") && (!document["version"].is_number_integer() || document["version"] < 1 ||
                                         document["version"] > scenarioFormatVersion))
        check.Fail("/version", "only versions 1 to " + std::to_string(scenarioFormatVersion) + " are known");
    if (document.contains("settings")) ParseSettings(document["settings"], scenario, check);
    // The one required key. The range is checked as long long, so the later conversion to int
    // cannot overflow.
    if (!document.contains("frames") || !document["frames"].is_number_integer() || document["frames"].get<long long>() < 1 ||
        document["frames"].get<long long>() > 10000000)
        check.Fail("/frames", "expected the number of frames to run (1 to 10000000)");
    else scenario.frames = document["frames"].get<int>();
    if (document.contains("steps")) {
        const json& steps = document["steps"];
        if (!steps.is_array()) check.Fail("/steps", "expected an array of steps");
        else
            for (size_t i = 0; i < steps.size(); ++i) ParseStep(steps[i], "/steps/" + std::to_string(i), scenario, check);
    }
    if (!check.ok()) return std::nullopt;
    // RunScenario walks the steps with a cursor that only moves forward, so they must be in frame
    // order. The sort is stable to keep steps of the same frame in file order: frames 5, 0, 5
    // become 0, then the two 5s as written.
    std::stable_sort(scenario.steps.begin(), scenario.steps.end(),
                     [](const ScenarioStep& a, const ScenarioStep& b) { return a.frame < b.frame; });
    return scenario;
}

static bool StartSession(GameSession& session, const Scenario& scenario, const AppOptions& options, const std::string& dataDir,
                         bool first, std::string* problem) {
    // Works on a copy, so the scenario's seed, scene and frame time replace the caller's options
    // for this session only.
    AppOptions sessionOptions = options;
    sessionOptions.seed = scenario.seed;
    sessionOptions.scene = scenario.scene;
    sessionOptions.step = scenario.step;
    if (!session.Start(sessionOptions, dataDir, problem)) return false;
    // Set again on each start, restarts included, as are the services below. With no clock in the
    // scenario, the clock is left alone.
    if (!scenario.clock.empty()) engine::WallClock::SetFake(*engine::DateTime::Parse(scenario.clock), scenario.utcOffsetMinutes, true);
    ApplyServices(scenario.internet, scenario.adFill);
    // Saved values are written for the first session only; repeating this after a restart would
    // overwrite what the game had saved in the meantime.
    if (first)
        for (auto it = scenario.save.begin(); it != scenario.save.end(); ++it) ApplySave(json(it.key()), it.value());
    return true;
}

namespace {

// One scripted run: the session, the autopilot when asked for, and what outlives a restart.
class ScenarioRun {
public:
    ScenarioRun(const Scenario& scenario, const AppOptions& options, const std::string& dataDir)
        : scenario(scenario), options(options), dataDir(dataDir) {}

    // The autopilot is attached only once the session has started. On failure the caller must not
    // go on to use the runtime.
    bool Start(bool first, std::string* problem) {
        session = std::make_unique<GameSession>();
        if (!StartSession(*session, scenario, options, dataDir, first, problem)) return false;
        if (scenario.bot) {
            bot = std::make_unique<Autopilot>();
            bot->Attach();
        }
        return true;
    }

    // Quits (the save is flushed) and starts again; the analytics of the run that ends are kept.
    bool Restart(std::string* problem) {
        // Must come before the teardown and before the counter goes up: these events belong to the
        // ending run. At the first restart they are marked run 0, and later ones run 1.
        for (json& event : DumpAnalytics()) pastEvents.push_back(Marked(std::move(event), restarts));
        bot.reset();
        // Destroyed here rather than left to Start, where the new session would be constructed
        // before the assignment released the old one.
        session.reset();
        ++restarts;
        return Start(false, problem);
    }

    // Ask for this again after a restart; a reference taken earlier belongs to the session that
    // was destroyed.
    engine::Runtime& runtime() { return session->runtime(); }
    void Step() { session->Step(scenario.step); }

    // Joins the kept events with those of the current run and leaves the kept ones untouched, so
    // it can be called many times. With 3 events before a restart and 2 since, analytics holds 5:
    // three marked run 0, then two marked run 1.
    json Snapshot() {
        json dump = DumpState(runtime());
        json events = pastEvents;
        for (json& event : dump["analytics"]) events.push_back(Marked(std::move(event), restarts));
        dump["analytics"] = std::move(events);
        if (bot) dump["autopilot"] = AutopilotPart();
        return dump;
    }

    int restarts = 0;

private:
    static json Marked(json event, int run) {
        event["run"] = run;
        return event;
    }

    json AutopilotPart() {
        json route = json::array();
        for (const glm::vec3& corner : bot->route().points()) route.push_back({corner.x, corner.y, corner.z});
        // Stays empty when no object in the active scene has the goal's key as its instance id.
        std::string goalObject;
        for (const auto& object : runtime().activeScene().objects())
            if (object->GetInstanceID() == bot->goal().key) goalObject = object->Path();
        return {{"progress", bot->ProgressLine()}, {"summary", bot->Summary()}, {"goal", GoalText(bot->goal())},
                {"goalObject", goalObject}, {"route", route}};
    }

    // References, not copies: the scenario, options and folder must outlive the run.
    const Scenario& scenario;
    const AppOptions& options;
    const std::string& dataDir;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<Autopilot> bot;
    json pastEvents = json::array();
};

// The snapshot is merged in last, so if it had a key of the same name, its value would win.
json Labelled(const std::string& label, int frame, json snapshot) {
    json entry = {{"label", label}, {"scenarioFrame", frame}};
    entry.update(snapshot);
    return entry;
}

}  // namespace

// Returns a json null when a start or restart fails, with the reason left to the session to put in
// problem. Frames count from 0, so with frames = 3 the loop runs 0, 1 and 2, and a step set for
// frame 3 is not reached.
json RunScenario(const Scenario& scenario, const AppOptions& options, const std::string& dataDir, std::string* problem) {
    ScenarioRun run(scenario, options, dataDir);
    if (!run.Start(true, problem)) return nullptr;
    json notes = json::array(), dumps = json::array();
    size_t next = 0;
    for (int frame = 0; frame < scenario.frames; ++frame) {
        for (; next < scenario.steps.size() && scenario.steps[next].frame <= frame; ++next) {
            const ScenarioStep& step = scenario.steps[next];
            // Restarts before the step's other actions, so these act on the new session, whose
            // runtime is fetched afresh on the next line.
            if (step.restart && !run.Restart(problem)) return nullptr;
            ApplyStep(run.runtime(), step, notes);
            // Taken after the step's actions but before the frame is advanced. To see what the
            // game makes of them, put the dump in a step for a later frame.
            if (!step.dump.empty()) dumps.push_back(Labelled(step.dump, frame, run.Snapshot()));
        }
        run.Step();
    }
    // The state after the last frame forms the top level of the result; the labelled snapshots and
    // the run's own facts are added beside it.
    json dump = run.Snapshot();
    dump["dumps"] = std::move(dumps);
    dump["scenario"] = {{"file", scenario.file}, {"frames", scenario.frames}, {"restarts", run.restarts}, {"notes", notes}};
    return dump;
}
