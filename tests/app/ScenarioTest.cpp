/*
 * Checks the scenario format from both ends: what the parser reports for a bad document, and what
 * a good one does when run. The bad documents go through one parameterised test that compares the
 * whole message, so a change of wording in the parser has to be made here too. The other tests
 * check that steps come out in frame order, and that a restart keeps the save while the frame
 * count begins again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "app/StateDump.h"

using nlohmann::json;

namespace {

// Drops the parsed scenario and keeps just the messages, in the order they were reported. The text
// must be valid JSON, since `json::parse` throws on anything else before the scenario parser sees
// it.
std::vector<std::string> Problems(const std::string& text) {
    std::vector<engine::LoadProblem> problems;
    ParseScenario(json::parse(text), "s.json", problems);
    std::vector<std::string> messages;
    for (const auto& problem : problems) messages.push_back(problem.ToString());
    return messages;
}

// `message` is the full line: file name, JSON pointer to the faulty value, then what was expected.
struct BadScenario {
    const char* text;
    const char* message;
};

class ScenarioProblems : public ::testing::TestWithParam<BadScenario> {};

}  // namespace

TEST_P(ScenarioProblems, AreReportedWithTheirPointer) {
    auto messages = Problems(GetParam().text);
    // Exactly one message is wanted, so a single mistake must not set off further reports. The
    // assert also guards the `messages[0]` below.
    ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "" : messages[0]);
    EXPECT_EQ(messages[0], GetParam().message);
}

// Each document breaks one rule and is otherwise valid, which is why nearly all of them carry
// `frames`. The clock case has the right shape but names 30 February, a day that does not exist.
// Step indexes in the pointers count from 0.
INSTANTIATE_TEST_SUITE_P(
    Scenario, ScenarioProblems,
    ::testing::Values(
        BadScenario{R"({})", "s.json: /frames: expected the number of frames to run (1 to 10000000)"},
        BadScenario{R"({"frames": 5, "version": 3})", "s.json: /version: only versions 1 to 2 are known"},
        BadScenario{R"({"frames": 5, "version": 0})", "s.json: /version: only versions 1 to 2 are known"},
        BadScenario{R"({"frames": 5, "steps": [{"frame": 1, "dump": ""}]})", "s.json: /steps/0/dump: expected the snapshot's label"},
        BadScenario{R"({"frames": 5, "speed": 2})", "s.json: /speed: unknown key"},
        BadScenario{R"({"frames": 5, "settings": {"seed": -1}})", "s.json: /settings/seed: expected a whole number, at least 0"},
        BadScenario{R"({"frames": 5, "settings": {"step": 1}})", "s.json: /settings/step: expected a frame time between 0.001 and 0.25 s"},
        BadScenario{R"({"frames": 5, "settings": {"clock": "2026-02-30 10:00:00"}})",
                    "s.json: /settings/clock: expected a UTC time \"yyyy-MM-dd HH:mm:ss\""},
        BadScenario{R"({"frames": 5, "settings": {"save": {"Money": [1]}}})", "s.json: /settings/save/Money: expected a number or a string"},
        BadScenario{R"({"frames": 5, "steps": [{"frame": 1, "joystick": [1, 2, 3]}]})", "s.json: /steps/0/joystick: expected [x, y] or null"},
        BadScenario{R"({"frames": 5, "steps": [{"frame": 1, "key": "Hyper"}]})", "s.json: /steps/0/key: unknown key \"Hyper\""},
        BadScenario{R"({"frames": 5, "steps": [{"frame": 1, "setSave": {"key": "Money"}}]})",
                    "s.json: /steps/0/setSave: expected {\"key\": name, \"value\": number or string}"},
        BadScenario{R"({"frames": 5, "steps": [{"frame": 1, "dance": true}]})", "s.json: /steps/0/dance: unknown action"},
        BadScenario{R"({"frames": 5, "steps": [{"joystick": null}]})", "s.json: /steps/0/frame: expected the frame number (a whole number from 0)"}));

TEST(Scenario, StepsAreSortedByFrame) {
    std::vector<engine::LoadProblem> problems;
    // The steps are written out of order, 7 before 2, so keeping the written order would fail.
    auto scenario = ParseScenario(json::parse(R"({"frames": 9, "steps": [{"frame": 7, "key": "T"}, {"frame": 2, "joystick": null}]})"),
                                  "s.json", problems);
    ASSERT_TRUE(scenario);
    EXPECT_EQ(scenario->steps[0].frame, 2);
    EXPECT_EQ(scenario->steps[1].frame, 7);
}

TEST(Scenario, RestartKeepsWhatWasSavedAndDumpsIt) {
    std::vector<engine::LoadProblem> problems;
    // The marker is saved at frame 3 and the restart comes at frame 6, so the marker reaches the
    // final dump only if it outlives the restart.
    auto scenario = ParseScenario(json::parse(R"({"frames": 12, "settings": {"save": {"Money": 42}},
        "steps": [{"frame": 3, "setSave": {"key": "Marker", "value": "kept"}}, {"frame": 6, "restart": true}]})"),
                                  "s.json", problems);
    ASSERT_TRUE(scenario);
    auto dir = std::filesystem::temp_directory_path() / ("tater-scenario-test-" + std::to_string(::getpid()));
    std::string problem;
    json dump = RunScenario(*scenario, AppOptions{}, dir.string(), &problem);
    // The directory goes only after the whole run, since the restarted game reads its save back
    // from there.
    std::filesystem::remove_all(dir);
    ASSERT_FALSE(dump.is_null()) << problem;
    EXPECT_EQ(dump["version"], stateDumpVersion);
    EXPECT_EQ(dump["scenario"]["restarts"], 1);
    EXPECT_EQ(dump["save"]["Money"], 42);
    EXPECT_EQ(dump["save"]["Marker"], "kept");
    // 12 frames in all, less the 6 before the restart, leave 6.
    EXPECT_EQ(dump["frame"], 6) << "frames count from the restart";
}
