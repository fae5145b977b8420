// The tater command line: which command to run and with what. Kept apart from main so that tests
// can parse invocations without starting the game.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Commands.h"
#include "app/PictureSet.h"

enum class Command { Run, Play, Screenshots, Scenario, Prefs, CheckData, Prefabs, Notifications };

struct CommandLine {
    Command command = Command::CheckData;
    AppOptions options;
    RunOptions run;
    PlayOptions play;
    PrefsOptions prefs;
    std::string scenarioFile;
    std::string dumpFile;
    std::string pictureFolder;   // screenshots --out
    std::string pictureOnly;     // screenshots --only
    PictureSize pictureSize;     // screenshots --width, --height
};

struct ParsedCommandLine {
    std::optional<CommandLine> line;   // empty: nothing to run (help, version or an error)
    int exitCode = 0;                  // when there is nothing to run: 0 after help or version, 2 after an error
    std::string output;                // help or version text (standard output)
    std::string errors;                // what was wrong (standard error)
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);   // without the program name
int RunCommand(const CommandLine& line);

// "tater 0.1.0 (commit 1a2b3c4)"; the commit is "unknown" for a tree without git.
std::string VersionLine();
