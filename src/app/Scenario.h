// Scenario: scripted input for a fixed number of frames, then a dump of the game state.
//
//     {"version": 2,
//      "settings": {"seed": 7, "scene": 0, "step": 0.0166667, "clock": "2026-12-23 09:00:00",
//                   "utcOffsetMinutes": 60, "save": {"Money": 500}, "internet": true, "adFill": true,
//                   "bot": false},
//      "steps": [{"frame": 10, "joystick": [0, 1]}, {"frame": 70, "joystick": null},
//                {"frame": 80, "key": "T"}, {"frame": 90, "press": "Canvas/Panel/Button"},
//                {"frame": 95, "movePlayer": [3, 0, 4]}, {"frame": 100, "advanceClock": 3600},
//                {"frame": 110, "internet": false}, {"frame": 120, "adFill": false},
//                {"frame": 130, "setSave": {"key": "Money", "value": 100}},
//                {"frame": 140, "restart": true}, {"frame": 150, "carry": {"chips": 3}},
//                {"frame": 300, "dump": "label"}],
//      "frames": 600}
//
// A step may hold several actions; they run at the start of its frame in the order listed above.
// A dump step adds a labelled snapshot to the output's "dumps"; the final dump is kept as before.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "platform/data/SceneFile.h"

// Version 2 added the dump step; files of version 1 run unchanged.
constexpr int scenarioFormatVersion = 2;

struct ScenarioStep {
    int frame = 0;
    std::optional<std::optional<glm::vec2>> joystick;   // set: push; set to nullopt: release
    std::vector<std::string> keys;
    std::vector<std::string> presses;                   // object paths of buttons
    std::optional<glm::vec3> movePlayer;
    double advanceClock = 0;
    std::optional<bool> internet;
    std::optional<bool> adFill;
    nlohmann::json setSave;                             // {"key": K, "value": V} or an array of those
    bool restart = false;                               // quit and start again from the same save
    std::optional<std::pair<std::string, int>> carry;   // goods put in the character's hands: kind, count
    std::vector<std::string> fillTables;                // object paths of tables: guests sit on their free chairs
    std::vector<std::string> dirtyTables;               // object paths of tables: they turn dirty
    std::string dump;                                   // a labelled snapshot of the state, after the other actions
};

struct Scenario {
    std::string file;
    uint64_t seed = 1;
    int scene = 0;
    float step = 1.0f / 60.0f;
    std::string clock;                                  // UTC "yyyy-MM-dd HH:mm:ss"; empty: the real clock
    int utcOffsetMinutes = 0;
    nlohmann::json save = nlohmann::json::object();
    std::optional<bool> internet;
    std::optional<bool> adFill;
    bool bot = false;
    std::vector<ScenarioStep> steps;                    // sorted by frame
    int frames = 0;
};

// Checks the whole document; problems are reported as "file: /pointer: message".
std::optional<Scenario> ParseScenario(const nlohmann::json& document, const std::string& file,
                                      std::vector<engine::LoadProblem>& problems);

// Runs the scenario on a fresh save in dataDir (empty: in memory) and returns the state dump.
nlohmann::json RunScenario(const Scenario& scenario, const AppOptions& options, const std::string& dataDir,
                           std::string* problem);
