// tater: the game's command line. play (the window), run (headless, optionally the autopilot),
// scenario (scripted input, then a state dump), prefs (the save), check-data (the data files).
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Logging.h"
#include "core/GamePrefabs.h"
#include "platform/data/DataPaths.h"

int main(int argc, char** argv) {
    ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    std::fputs(parsed.output.c_str(), stdout);
    std::fputs(parsed.errors.c_str(), stderr);
    if (!parsed.line) return parsed.exitCode;
    const CommandLine& line = *parsed.line;
    if (!line.options.dataRoot.empty()) engine::SetDataRoot(line.options.dataRoot);
    StartLogging(line.options.verbose);
    RegisterGamePrefabs();
    return RunCommand(line);
}
