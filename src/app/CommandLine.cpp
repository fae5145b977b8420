/*
 * Turns the program's arguments into one CommandLine and hands it to the function that carries the
 * command out. Each option is bound to a field of a single CommandLine object, so parsing fills
 * that object in place and it must not move until parsing is over. Unknown commands are caught by
 * a scan of the words before the parser sees them. Help, version and usage errors come back as
 * text with an exit code, leaving the printing to the caller.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <sstream>

#include "app/BuildInfo.h"
#include "app/CheckData.h"
#include "app/PictureSet.h"

namespace {

// The options every command takes, before or after its name: each (sub)command gets its own copy
// bound to the same fields, so that its --help lists them too.
void AddCommonOptions(CLI::App& command, AppOptions& options) {
    // The option keeps a reference to the field and writes to it while parsing, so options must
    // outlive the parse. Without the option the field keeps its default.
    command.add_option("--data-dir", options.dataDir, "where the save lives");
    command.add_option("--data-root", options.dataRoot, "where the game's data files are read from");
    command.add_flag("--verbose", options.verbose, "print the game's log lines");
}

// Creating commands through here is what gives them the common options; the returned pointer stays
// owned by the parent app.
CLI::App* AddCommand(CLI::App& app, AppOptions& options, const std::string& name, const std::string& about) {
    CLI::App* command = app.add_subcommand(name, about);
    AddCommonOptions(*command, options);
    return command;
}

// The frame times a step may take: short enough to be a frame, long enough to mean one.
const CLI::Range frameTimes(0.001f, 0.25f);

// What run and play both take: the seed, and how the game starts (the autopilot, its save started
// over, a franchise built). Each command keeps its own fields; the seed is shared.
struct StartFlags {
    // These are references so that parsed values reach the command's own fields: the struct itself
    // is a temporary that ends with the AddStartOptions call, while the fields live on.
    bool& bot;
    const char* botHelp;
    bool& fresh;
    // The run command binds the field in AppOptions here, the play command the one in its
    // PlayOptions.
    bool& unlockAll;
};

void AddStartOptions(CLI::App& command, AppOptions& options, const StartFlags& flags) {
    command.add_option("--seed", options.seed, "random seed");
    command.add_flag("--bot", flags.bot, flags.botHelp);
    command.add_flag("--fresh", flags.fresh, "with --bot: start the autopilot's save over");
    command.add_flag("--unlock-all", flags.unlockAll, "start with every pad of the franchise completed");
}

void AddRunOptions(CLI::App& command, CommandLine& line) {
    AppOptions& options = line.options;
    RunOptions& run = line.run;
    command.add_option("--scene", options.scene, "build index to start from (default: the loading scene)");
    command.add_option("--frames", run.frames, "frames to run");
    command.add_option("--seconds", run.seconds, "seconds of game time to run");
    // A value outside the range is a usage error: 0.0167 passes, while 1 is refused.
    command.add_option("--step", options.step, "frame time in seconds")->check(frameTimes);
    AddStartOptions(command, options, {run.bot, "let the autopilot play (on its own save)", run.fresh, options.unlockAll});
    command.add_flag("--until-complete", run.untilComplete, "play the franchises until the last one completes");
    // Only the range is checked here; nothing refuses the option when --until-complete is absent.
    command.add_option("--franchise", run.stopAfterFranchise, "with --until-complete: stop once this franchise (build index) completes")
        ->check(CLI::Range(1, 99));
    command.add_option("--max-minutes", run.maxGameMinutes, "give up after this many minutes of game time");
    command.add_flag("--quiet", run.quiet, "no progress line");
    command.add_flag("--log-goals", run.logGoals, "print each goal the autopilot takes up");
    command.add_flag("--watch-ads", run.watchAds, "the autopilot may watch (simulated) advertisements for offers");
    command.add_flag("--ignore-offers", run.ignoreOffers, "the autopilot leaves the rewarded offers and ticket gifts alone");
}

void AddPlayOptions(CLI::App& command, CommandLine& line) {
    PlayOptions& play = line.play;
    command.add_option("--frames", play.frames, "render this many frames, then exit");
    command.add_option("--screenshot", play.screenshot, "write the last frame to this PNG file");
    command.add_flag("--report-fps", play.reportFps, "print frame-time median and 99th percentile");
    command.add_flag("--debug-keys", play.debugKeys, "enable the debug keys");
    command.add_option("--width", play.width, "window width");
    command.add_option("--height", play.height, "window height");
    AddStartOptions(command, line.options, {play.bot, "let the autopilot play in the window (on its own save)", play.fresh, play.unlockAll});
    // Takes the same range as the run command but fills play's own field, leaving options.step
    // alone.
    command.add_option("--step", play.step, "fixed frame time in seconds (frames then mean game time)")->check(frameTimes);
    command.add_option("--quality", play.quality, "high: sun shadows with soft edges; medium: harder ones; low: none, "
                                                  "for a slow machine; auto (the default): low on a software "
                                                  "rasteriser, else high")
        ->check(CLI::IsMember({"auto", "high", "medium", "low"}));
    command.add_option("--render-scale", play.renderScale, "draw the world at this share of the window's size (the "
                                                           "interface stays sharp); by default as the quality says")
        ->check(CLI::Range(0.25f, 1.0f));
}

void AddPrefsCommands(CLI::App& prefsCommand, CommandLine& line) {
    PrefsOptions& prefs = line.prefs;
    // Exactly one action must follow, so "tater prefs" by itself is a usage error.
    prefsCommand.require_subcommand(1);
    auto addAction = [&](const std::string& name, const std::string& about) {
        CLI::App* action = AddCommand(prefsCommand, line.options, name, about);
        action->add_flag("--autopilot", prefs.autopilot, "the autopilot's save instead of the player's");
        // The callback runs during parsing, after this helper has returned, so name is captured by
        // copy. The prefs reference leads to the caller's CommandLine, which is still alive then.
        action->callback([&prefs, name] { prefs.action = name; });
        return action;
    };
    // Bound to the same field as the flag on each action, so "prefs --autopilot dump" and "prefs
    // dump --autopilot" mean the same.
    prefsCommand.add_flag("--autopilot", prefs.autopilot, "the autopilot's save instead of the player's");
    addAction("dump", "print every saved value");
    CLI::App* get = addAction("get", "print one saved value");
    // A name without dashes makes this a positional argument. It shares its field with the set
    // action, which is harmless because only one action can be given.
    get->add_option("key", prefs.key)->required();
    CLI::App* set = addAction("set", "write one saved value");
    set->add_option("key", prefs.key)->required();
    set->add_option("value", prefs.value)->required();
    set->add_option("--type", prefs.type, "int, float or string (default: guessed from the value)")
        ->check(CLI::IsMember({"int", "float", "string"}));
    addAction("reset", "delete the whole save");
}

}  // namespace

// Starting from a std::string makes the rest concatenation; two C string pointers cannot be added.
std::string VersionLine() { return std::string("tater ") + buildinfo::version + " (commit " + buildinfo::commit + ")"; }

// Returns either the filled line, or an exit code with the text to show; on the early returns the
// line is not filled in.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    // Declared before the app and kept in place until the parse is done, because the options hold
    // references into it.
    CommandLine line;
    CLI::App app{"Tater Harbor: an idle restaurant game"};
    app.require_subcommand(1);
    app.set_version_flag("--version", VersionLine(), "print the version and the build's commit");
    AddCommonOptions(app, line.options);

    // Ties each Command to its parser. The table serves three times: to find the command to add
    // options to, to recognise command words, and to see which command was parsed.
    const std::pair<Command, CLI::App*> commands[] = {
        {Command::Run, AddCommand(app, line.options, "run", "run the game without a window")},
        {Command::Play, AddCommand(app, line.options, "play", "play the game in a window")},
        {Command::Screenshots, AddCommand(app, line.options, "screenshots", "draw the fixed picture set of scripted states")},
        {Command::Scenario, AddCommand(app, line.options, "scenario", "run a scripted scenario and print the state dump")},
        {Command::Prefs, AddCommand(app, line.options, "prefs", "read and edit the save")},
        {Command::CheckData, AddCommand(app, line.options, "check-data", "check every data file")},
        {Command::Prefabs, AddCommand(app, line.options, "prefabs", "list every prefab a scene file can name, with its parameters")},
        {Command::Notifications, AddCommand(app, line.options, "notifications", "list the scheduled notifications")},
    };
    // The search result is dereferenced directly, so the Command asked for must have a row in the
    // table.
    auto commandOf = [&](Command which) { return std::find_if(std::begin(commands), std::end(commands), [&](const auto& each) { return each.first == which; })->second; };
    AddRunOptions(*commandOf(Command::Run), line);
    AddPlayOptions(*commandOf(Command::Play), line);
    CLI::App* scenario = commandOf(Command::Scenario);
    scenario->add_option("file", line.scenarioFile, "scenario JSON file")->required();
    scenario->add_option("--out", line.dumpFile, "write the dump here instead of standard output");
    AddPrefsCommands(*commandOf(Command::Prefs), line);
    CLI::App* pictures = commandOf(Command::Screenshots);
    pictures->add_option("--out", line.pictureFolder, "folder for the pictures")->required();
    pictures->add_option("--only", line.pictureOnly, "only the pictures whose names start with this");
    // The check applies to given values only; without the option the size keeps the default of its
    // field.
    pictures->add_option("--width", line.pictureSize.width, "picture width (default 1280)")->check(CLI::Range(320, 7680));
    pictures->add_option("--height", line.pictureSize.height, "picture height (default 720)")->check(CLI::Range(240, 4320));

    ParsedCommandLine parsed;
    // CLI11 reads an unknown word as a missing command; name it instead.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // The next word is this option's value and not a command: in "--data-dir saves run" the
        // scan steps over "saves" and tests "run". The form "--data-dir=saves" is one word and
        // needs no step.
        if (word == "--data-dir" || word == "--data-root") ++i;
        if (word.empty() || word[0] == '-') continue;
        if (!std::any_of(std::begin(commands), std::end(commands), [&](const auto& each) { return each.second->get_name() == word; })) {
            parsed.exitCode = 2;
            parsed.errors = "tater: unknown command \"" + word + "\"; run tater --help for the commands\n";
            return parsed;
        }
        // Only the first plain word names a command. Later ones belong to it, such as the
        // scenario's file, and are left to the parser.
        break;
    }
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());   // CLI11 takes them last first
    try {
        // Throws for --help and --version too, not just for mistakes, so the handler below serves
        // both.
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out, err;
        // exit writes the help or the error text into the two streams and returns 0 for help and
        // version. Other codes of the library are folded into 2, the code an unknown command
        // gives.
        parsed.exitCode = app.exit(error, out, err) == 0 ? 0 : 2;
        parsed.output = out.str();
        parsed.errors = err.str();
        return parsed;
    }
    // One command is required, so one row matches. For prefs it is the parent that matches here;
    // its action was already stored by the callback.
    for (const auto& [which, command] : commands)
        if (command->parsed()) line.command = which;
    // The parser still refers to line, so it may be moved from only now that nothing more will be
    // parsed.
    parsed.line = std::move(line);
    return parsed;
}

// The result of the chosen function becomes the exit code. Only run, play, screenshots, scenario,
// prefs and notifications receive the options.
int RunCommand(const CommandLine& line) {
    const AppOptions& options = line.options;
    switch (line.command) {
    case Command::Run: return RunHeadless(options, line.run);
    case Command::Play: return RunPlay(options, line.play);
    case Command::Screenshots: return RunPictureSet(options, line.pictureFolder, line.pictureOnly, line.pictureSize);
    case Command::Scenario: return RunScenarioFile(options, line.scenarioFile, line.dumpFile);
    case Command::Prefs: return RunPrefs(options, line.prefs);
    case Command::Notifications: return RunNotifications(options);
    case Command::Prefabs: return RunListPrefabs();
    case Command::CheckData: return RunCheckData();
    }
    // Reached only if command holds a value outside the cases above. With no default label, a
    // compiler can warn when a new Command lacks its case.
    return 2;
}
