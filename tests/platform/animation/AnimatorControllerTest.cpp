/*
 * Checks how animator controllers are read from JSON and how a shared registry loads them by name.
 * Parsing returns a controller or fills a list of problems, and the tests compare a problem's
 * pointer, a path into the document, and part of its message. A table of faulty documents drives
 * the parameterised test. The file tests write JSON under a temporary data root. The registry and
 * the data root are shared by the whole process, so the fixture clears the one and switches the
 * other around a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/data/DataPaths.h"

using namespace engine;

namespace {

// EXPECT lets the function go on after a mismatch, so the caller still gets the list. The text has
// to be valid JSON, because nlohmann::json::parse throws on a syntax error before the controller's
// own Parse is reached.
std::vector<LoadProblem> ProblemsOf(const std::string& text) {
    std::vector<LoadProblem> problems;
    auto controller = AnimatorController::Parse(nlohmann::json::parse(text), "machine.json", problems);
    EXPECT_EQ(controller == nullptr, !problems.empty()) << "a controller comes back exactly when nothing is wrong";
    return problems;
}

TEST(AnimatorController, ReadsStatesEventsTransitionsAndParameters) {
    std::vector<LoadProblem> problems;
    auto controller = AnimatorController::Parse(nlohmann::json::parse(R"({
        "default": "Idle", "parameters": [{"name": "isRunning", "type": "bool"}, {"name": "work", "type": "trigger"}],
        "states": [{"name": "work-anim", "length": 1.2, "loop": false, "next": "Idle",
                    "events": [{"time": 1.0, "function": "GetPatatoCreate"}, {"time": 0.4, "function": "GetPatatos"}]},
                   {"name": "Idle", "length": 1.0, "loop": true}],
        "transitions": [{"from": "Any", "to": "work-anim", "when": [{"parameter": "work"}]},
                        {"from": "Idle", "to": "work-anim", "when": [{"parameter": "isRunning", "equals": false}]}]})"),
        "machine.json", problems);
    ASSERT_TRUE(controller) << problems.front().ToString();
    // defaultState() is an index into states(). Idle stands second in the document, so merely
    // taking the first state would fail here.
    EXPECT_EQ(controller->states()[size_t(controller->defaultState())].name, "Idle");
    const AnimatorState& work = controller->states()[0];
    EXPECT_FLOAT_EQ(work.length, 1.2f);
    EXPECT_EQ(work.next, 1) << "next may name a state listed later";
    ASSERT_EQ(work.events.size(), 2u);
    // The document lists the event at 1.0 before the one at 0.4, so finding the 0.4 event at index
    // 0 shows they were sorted by time.
    EXPECT_EQ(work.events[0].function, "GetPatatos") << "events are kept in clip order";
    // "Any" is no entry of the state list, so the transition carries a special marker in from
    // instead of an index.
    EXPECT_EQ(controller->transitions()[0].from, AnimatorTransition::fromAnyState);
    EXPECT_FALSE(controller->transitions()[1].conditions[0].equals);
    EXPECT_EQ(controller->FindParameter("work"), 1);
    EXPECT_FALSE(controller->FindState("Run"));
}

// One faulty document with the place and wording of a problem it must produce. The pointer is a
// path of keys and zero-based indexes, so /states/1/name means the name of the second state.
struct BadDocument {
    const char* name;
    const char* text;
    const char* pointer;
    const char* message;   // a part of the message
};

// GoogleTest finds this overload through argument-dependent lookup and prints the row's name.
// Without it a failure would show the struct as raw bytes.
void PrintTo(const BadDocument& c, std::ostream* out) { *out << c.name; }

class AnimatorControllerProblems : public ::testing::TestWithParam<BadDocument> {};

TEST_P(AnimatorControllerProblems, AreReportedWhereTheyAre) {
    const BadDocument& c = GetParam();
    std::vector<LoadProblem> problems = ProblemsOf(c.text);
    ASSERT_FALSE(problems.empty());
    std::vector<std::string> lines;
    for (const LoadProblem& problem : problems) lines.push_back(problem.ToString());
    // The colon and space after the pointer make the match exact: a problem at /states/0/length
    // does not satisfy a row that expects /states/0. Further problems beside the match do not fail
    // the test.
    std::string expectedStart = std::string("machine.json: ") + c.pointer + ": ";
    bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(expectedStart, 0) == 0 && line.find(c.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "got: " << ::testing::PrintToString(lines);
}

// These are macros because neighbouring string literals are joined at compile time, which a
// variable would not allow. The joined text lives as long as the program, so the rows can keep
// plain pointers to it.
#define STATE_IDLE R"({"name": "Idle", "length": 1, "loop": true})"
#define PARAMETERS R"("parameters": [{"name": "isRunning", "type": "bool"}, {"name": "work", "type": "trigger"}])"

// DuplicateState, for example, lists Idle twice and expects the complaint at the second entry,
// /states/1/name. Limits are covered too: a length of 0 is refused, and an event at 1.5 lies
// outside a clip of length 1. The last argument makes a row's name part of the test's name, so
// names must be unique and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AnimatorController, AnimatorControllerProblems, ::testing::Values(
    BadDocument{"NotAnObject", "[]", "/", "expected an object"},
    BadDocument{"MissingDefault", R"({"states": [)" STATE_IDLE "]}", "/default", "missing default"},
    BadDocument{"UnknownDefault", R"({"default": "Walk", "states": [)" STATE_IDLE "]}", "/default", "unknown state \"Walk\""},
    BadDocument{"NoStates", R"({"default": "Idle", "states": []})", "/states", "non-empty array"},
    BadDocument{"DuplicateState", R"({"default": "Idle", "states": [)" STATE_IDLE ", " STATE_IDLE "]}", "/states/1/name", "duplicate state"},
    BadDocument{"StateNamedAny", R"({"default": "Any", "states": [{"name": "Any", "length": 1}]})", "/states/0/name", "\"Any\""},
    BadDocument{"StateWithoutName", R"({"default": "Idle", "states": [{"length": 1}, )" STATE_IDLE "]}", "/states/0/name", "missing name"},
    BadDocument{"ZeroLength", R"({"default": "Idle", "states": [{"name": "Idle", "length": 0}]})", "/states/0/length", "above 0"},
    BadDocument{"LengthAsText", R"({"default": "Idle", "states": [{"name": "Idle", "length": "1"}]})", "/states/0/length", "above 0"},
    BadDocument{"LoopNotBool", R"({"default": "Idle", "states": [{"name": "Idle", "length": 1, "loop": 1}]})", "/states/0/loop", "true or false"},
    BadDocument{"UnknownNext", R"({"default": "Idle", "states": [{"name": "Idle", "length": 1, "next": "Walk"}]})", "/states/0/next", "unknown state"},
    BadDocument{"LoopingStateWithNext", R"({"default": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true, "next": "Idle"}]})", "/states/0/next", "looping"},
    BadDocument{"EventPastClipEnd", R"({"default": "Idle", "states": [{"name": "Idle", "length": 1, "events": [{"time": 1.5, "function": "Hit"}]}]})", "/states/0/events/0/time", "from 0 to the state's length"},
    BadDocument{"NegativeEventTime", R"({"default": "Idle", "states": [{"name": "Idle", "length": 1, "events": [{"time": -0.1, "function": "Hit"}]}]})", "/states/0/events/0/time", "from 0"},
    BadDocument{"EventWithoutFunction", R"({"default": "Idle", "states": [{"name": "Idle", "length": 1, "events": [{"time": 0.5, "function": ""}]}]})", "/states/0/events/0/function", "missing function"},
    BadDocument{"EventsNotAnArray", R"({"default": "Idle", "states": [{"name": "Idle", "length": 1, "events": {}}]})", "/states/0/events", "expected an array"},
    BadDocument{"UnknownKey", R"({"default": "Idle", "states": [{"name": "Idle", "lenght": 1, "length": 1}]})", "/states/0/lenght", "unknown key"},
    BadDocument{"UnknownParameterType", R"({"default": "Idle", "parameters": [{"name": "speed", "type": "float"}], "states": [)" STATE_IDLE "]}", "/parameters/0/type", "\"bool\" or \"trigger\""},
    BadDocument{"DuplicateParameter", R"({"default": "Idle", "parameters": [{"name": "a", "type": "bool"}, {"name": "a", "type": "trigger"}], "states": [)" STATE_IDLE "]}", "/parameters/1/name", "duplicate parameter"},
    BadDocument{"TriggerWithDefault", R"({"default": "Idle", "parameters": [{"name": "work", "type": "trigger", "default": true}], "states": [)" STATE_IDLE "]}", "/parameters/0/default", "no default"},
    BadDocument{"UnknownFromState", R"({"default": "Idle", )" PARAMETERS R"(, "states": [)" STATE_IDLE R"(], "transitions": [{"from": "Walk", "to": "Idle", "when": [{"parameter": "work"}]}]})", "/transitions/0/from", "unknown state \"Walk\""},
    BadDocument{"MissingTarget", R"({"default": "Idle", )" PARAMETERS R"(, "states": [)" STATE_IDLE R"(], "transitions": [{"from": "Any", "when": [{"parameter": "work"}]}]})", "/transitions/0/to", "state name"},
    BadDocument{"NoConditions", R"({"default": "Idle", )" PARAMETERS R"(, "states": [)" STATE_IDLE R"(], "transitions": [{"from": "Any", "to": "Idle", "when": []}]})", "/transitions/0/when", "non-empty array"},
    BadDocument{"UnknownConditionParameter", R"({"default": "Idle", )" PARAMETERS R"(, "states": [)" STATE_IDLE R"(], "transitions": [{"from": "Any", "to": "Idle", "when": [{"parameter": "isFlying", "equals": true}]}]})", "/transitions/0/when/0/parameter", "unknown parameter \"isFlying\""},
    BadDocument{"BoolConditionWithoutEquals", R"({"default": "Idle", )" PARAMETERS R"(, "states": [)" STATE_IDLE R"(], "transitions": [{"from": "Any", "to": "Idle", "when": [{"parameter": "isRunning"}]}]})", "/transitions/0/when/0/equals", "true or false"},
    BadDocument{"TriggerConditionWithEquals", R"({"default": "Idle", )" PARAMETERS R"(, "states": [)" STATE_IDLE R"(], "transitions": [{"from": "Any", "to": "Idle", "when": [{"parameter": "work", "equals": false}]}]})", "/transitions/0/when/0/equals", "takes no equals"}),
    [](const auto& info) { return std::string(info.param.name); });

#undef STATE_IDLE
#undef PARAMETERS

// Three mistakes must come back from one parse: the negative length, the function given as a
// number, and the default that names no state. /default is expected last although it is written
// first. The event's time of 0 adds no fourth entry in spite of the bad length.
TEST(AnimatorController, ReportsEveryProblemOfADocumentAtOnce) {
    std::vector<LoadProblem> problems = ProblemsOf(R"({"default": "Walk",
        "states": [{"name": "Idle", "length": -1, "events": [{"time": 0, "function": 3}]}]})");
    std::vector<std::string> pointers;
    for (const LoadProblem& problem : problems) pointers.push_back(problem.pointer);
    EXPECT_EQ(pointers, (std::vector<std::string>{"/states/0/length", "/states/0/events/0/function", "/default"}));
}

// A data root of its own, so file loading is tested on files the test writes.
class AnimatorControllerFiles : public ::testing::Test {
protected:
    // This initialiser runs while the fixture is being built, when a test is already current. The
    // test's name keeps the folders of this fixture's tests apart.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("tater-animators-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Read during construction, before SetUp changes the root; read any later, it would hold the
    // temporary folder and TearDown could not restore the old one.
    std::string previousRoot = DataRoot();

    void SetUp() override {
        std::filesystem::create_directories(root / "animators");
        SetDataRoot(root.string());
        // A controller left in the registry by an earlier test would be returned in place of the
        // file this one writes.
        AnimatorControllers::Instance().Clear();
    }
    // The old root is put back before the folder is deleted, so the data root is not left naming a
    // folder that is gone.
    void TearDown() override {
        AnimatorControllers::Instance().Clear();
        SetDataRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file, so a Load on the next line sees the whole text.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "animators" / (name + ".json")) << text;
    }
};

TEST_F(AnimatorControllerFiles, LoadReadsAFileOnceAndSharesIt) {
    Write("warehouse", R"({"default": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true}]})");
    std::vector<LoadProblem> problems;
    auto first = AnimatorControllers::Instance().Load("warehouse", &problems);
    ASSERT_TRUE(first);
    EXPECT_TRUE(problems.empty());
    // With the file gone, the second Load can succeed only from memory, and equal pointers show
    // that both callers hold the same object.
    std::filesystem::remove(root / "animators" / "warehouse.json");
    EXPECT_EQ(AnimatorControllers::Instance().Load("warehouse", &problems), first);
}

TEST_F(AnimatorControllerFiles, LoadReportsMissingAndBrokenFiles) {
    // The comma after the length makes this invalid JSON, while the next document parses but
    // breaks a rule. Only the latter has a place to point at, so the others expect an empty
    // pointer.
    Write("broken", R"({"default": "Idle", "states": [{"name": "Idle", "length": 1,}]})");
    Write("wrong", R"({"default": "Idle", "states": [{"name": "Idle", "length": 0}]})");
    struct Case { const char* name; const char* pointer; const char* message; };
    for (const Case& c : {Case{"absent", "", "cannot open the file"}, Case{"broken", "", "not valid JSON"},
                          Case{"wrong", "/states/0/length", "above 0"}}) {
        std::vector<LoadProblem> problems;
        EXPECT_FALSE(AnimatorControllers::Instance().Load(c.name, &problems)) << c.name;
        ASSERT_EQ(problems.size(), 1u) << c.name;
        EXPECT_NE(problems[0].file.find(std::string(c.name) + ".json"), std::string::npos) << problems[0].ToString();
        EXPECT_EQ(problems[0].pointer, c.pointer) << problems[0].ToString();
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].ToString();
    }
}

TEST_F(AnimatorControllerFiles, LoadRefusesNamesThatReachOutsideTheFolder) {
    Write("safe", R"({"default": "Idle", "states": [{"name": "Idle", "length": 1}]})");
    std::filesystem::create_directories(root / "other");
    // A valid controller waits where ../other/x would lead, so that name must be refused for its
    // form and not because a file is absent.
    std::ofstream(root / "other" / "x.json") << R"({"default": "Idle", "states": [{"name": "Idle", "length": 1}]})";
    for (const char* name : {"../other/x", "sub/safe", "", ".hidden", "a\\b"}) {
        std::vector<LoadProblem> problems;
        EXPECT_FALSE(AnimatorControllers::Instance().Load(name, &problems)) << name;
        ASSERT_EQ(problems.size(), 1u) << name;
        EXPECT_NE(problems[0].message.find("not a plain controller name"), std::string::npos);
    }
    EXPECT_TRUE(AnimatorControllers::Instance().Load("safe"));
}

TEST_F(AnimatorControllerFiles, ControllersAddedInCodeAreFoundByName) {
    std::vector<LoadProblem> problems;
    auto made = AnimatorController::Parse(nlohmann::json::parse(R"({"default": "A", "states": [{"name": "A", "length": 1}]})"),
                                          "code", problems);
    // No file of this name is written, so the lookup below must be answered by the added object
    // itself.
    AnimatorControllers::Instance().Add("standartAnimator", made);
    EXPECT_EQ(AnimatorControllers::Instance().Load("standartAnimator"), made);
}

TEST_F(AnimatorControllerFiles, CheckAllReportsEveryBrokenFileOfTheFolder) {
    Write("good", R"({"default": "Idle", "states": [{"name": "Idle", "length": 1}]})");
    Write("bad", R"({"default": "Idle", "states": [{"name": "Idle", "length": 1, "next": "Run"}]})");
    // CheckAll must pass over files without the .json ending; had it read this text as a
    // controller, there would be a second problem.
    std::ofstream(root / "animators" / "notes.txt") << "not a controller";
    std::vector<LoadProblem> problems = AnimatorControllers::CheckAll();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].file.find("bad.json"), std::string::npos);
    EXPECT_EQ(problems[0].pointer, "/states/0/next");
}

}  // namespace
