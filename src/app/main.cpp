// tater: the game's command line. play (the window), run (headless, optionally the autopilot),
// scenario (scripted input, then a state dump), prefs (the save), check-data (the data files).
#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <cstdio>

#include "app/AppOptions.h"
#include "app/CheckData.h"
#include "app/Commands.h"
#include "app/PictureSet.h"
#include "core/GamePrefabs.h"
#include "platform/data/DataPaths.h"

int main(int argc, char** argv) {
    CLI::App app{"Tater Harbor: an idle restaurant game"};
    app.require_subcommand(1);
    AppOptions options;
    app.add_option("--data-dir", options.dataDir, "where the save lives");
    app.add_option("--data-root", options.dataRoot, "where the game's data files are read from");
    app.add_flag("--verbose", options.verbose, "print the game's log lines (analytics events, debug messages)");

    RunOptions run;
    CLI::App* runCommand = app.add_subcommand("run", "run the game without a window");
    runCommand->add_option("--scene", options.scene, "build index to start from (default: the loading scene)");
    runCommand->add_option("--frames", run.frames, "frames to run");
    runCommand->add_option("--seconds", run.seconds, "seconds of game time to run");
    runCommand->add_option("--step", options.step, "frame time in seconds")->check(CLI::Range(0.001f, 0.25f));
    runCommand->add_option("--seed", options.seed, "random seed");
    runCommand->add_flag("--bot", run.bot, "let the autopilot play");
    runCommand->add_flag("--until-complete", run.untilComplete, "run until the franchise completes");
    runCommand->add_option("--max-minutes", run.maxGameMinutes, "give up after this many minutes of game time");
    runCommand->add_flag("--quiet", run.quiet, "no progress line");
    runCommand->add_flag("--log-goals", run.logGoals, "print each goal the autopilot takes up");
    runCommand->add_flag("--watch-ads", run.watchAds, "the autopilot may watch (simulated) advertisements for offers");
    runCommand->add_flag("--ignore-offers", run.ignoreOffers, "the autopilot leaves the rewarded offers and ticket gifts alone");
    runCommand->add_flag("--unlock-all", options.unlockAll, "start with every pad of the franchise completed");

    PlayOptions play;
    CLI::App* playCommand = app.add_subcommand("play", "play the game in a window");
    playCommand->add_option("--frames", play.frames, "render this many frames, then exit");
    playCommand->add_option("--screenshot", play.screenshot, "write the last frame to this PNG file");
    playCommand->add_flag("--report-fps", play.reportFps, "print frame-time median and 99th percentile");
    playCommand->add_flag("--debug-keys", play.debugKeys, "enable the debug keys");
    playCommand->add_option("--width", play.width, "window width");
    playCommand->add_option("--height", play.height, "window height");
    playCommand->add_option("--seed", options.seed, "random seed");
    playCommand->add_flag("--bot", play.bot, "let the autopilot play in the window");
    playCommand->add_flag("--unlock-all", play.unlockAll, "start with every pad of the franchise completed");
    playCommand->add_option("--step", play.step, "fixed frame time in seconds (frames then mean game time)")
        ->check(CLI::Range(0.001f, 0.25f));

    std::string pictureFolder;
    CLI::App* picturesCommand = app.add_subcommand("screenshots", "draw the fixed picture set of scripted states");
    picturesCommand->add_option("--out", pictureFolder, "folder for the pictures")->required();

    std::string scenarioFile, dumpFile;
    CLI::App* scenarioCommand = app.add_subcommand("scenario", "run a scripted scenario and print the state dump");
    scenarioCommand->add_option("file", scenarioFile, "scenario JSON file")->required();
    scenarioCommand->add_option("--out", dumpFile, "write the dump here instead of standard output");

    PrefsOptions prefs;
    CLI::App* prefsCommand = app.add_subcommand("prefs", "read and edit the save");
    prefsCommand->require_subcommand(1);
    prefsCommand->add_subcommand("dump", "print every saved value")->callback([&] { prefs.action = "dump"; });
    CLI::App* prefsGet = prefsCommand->add_subcommand("get", "print one saved value");
    prefsGet->add_option("key", prefs.key)->required();
    prefsGet->callback([&] { prefs.action = "get"; });
    CLI::App* prefsSet = prefsCommand->add_subcommand("set", "write one saved value");
    prefsSet->add_option("key", prefs.key)->required();
    prefsSet->add_option("value", prefs.value)->required();
    prefsSet->add_option("--type", prefs.type, "int, float or string (default: guessed from the value)")
        ->check(CLI::IsMember({"int", "float", "string"}));
    prefsSet->callback([&] { prefs.action = "set"; });
    prefsCommand->add_subcommand("reset", "delete the whole save")->callback([&] { prefs.action = "reset"; });

    app.add_subcommand("check-data", "check every data file");
    app.add_subcommand("prefabs", "list every prefab a scene file can name, with its parameters");
    app.add_subcommand("notifications", "list the scheduled notifications");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }
    if (!options.dataRoot.empty()) engine::SetDataRoot(options.dataRoot);
    // Log lines go to standard error: standard output carries dumps, progress lines and summaries.
    spdlog::set_default_logger(spdlog::stderr_color_mt("tater"));
    spdlog::set_level(options.verbose ? spdlog::level::debug : spdlog::level::warn);
    RegisterGamePrefabs();

    if (*runCommand) return RunHeadless(options, run);
    if (*playCommand) return RunPlay(options, play);
    if (*picturesCommand) return RunPictureSet(options, pictureFolder);
    if (*scenarioCommand) return RunScenarioFile(options, scenarioFile, dumpFile);
    if (*prefsCommand) return RunPrefs(options, prefs);
    if (app.got_subcommand("notifications")) return RunNotifications(options);
    if (app.got_subcommand("prefabs")) return RunListPrefabs();
    return RunCheckData();
}
