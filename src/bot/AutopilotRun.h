// AutopilotRun: a headless run of the game under the autopilot. It attaches an autopilot to the
// current runtime and steps fixed frames until the franchise completes (when asked to stop there),
// or the game-time limit or the frame count is reached, telling a progress line every so often.
//
//     AutopilotRunOptions options;
//     options.untilComplete = true;
//     AutopilotRunResult result = RunAutopilot(runtime, options, [](const std::string& line) { std::puts(line.c_str()); });
#pragma once
#include <functional>
#include <string>

#include "bot/Autopilot.h"

namespace engine {
class Runtime;
}

struct AutopilotRunOptions {
    float step = 1.0f / 60;          // seconds per frame
    int frames = 0;                  // stop after this many frames; 0: no frame limit
    float maxGameSeconds = 7200;     // stop after this much game time
    bool untilComplete = false;      // stop when the franchise completes
    float reportEvery = 30;          // game seconds between progress lines; 0: none
    bool tellGoals = false;          // also tell every new goal
};

struct AutopilotRunResult {
    bool complete = false;           // the franchise completed
    int frames = 0;
    float gameSeconds = 0;
    AutopilotStats stats;
    std::string summary;
};

AutopilotRunResult RunAutopilot(engine::Runtime& runtime, const AutopilotRunOptions& options,
                                const std::function<void(const std::string&)>& tell = {});
