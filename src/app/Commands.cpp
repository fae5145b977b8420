/*
 * Carries out the commands that play the game or look into its save, and turns each outcome into
 * an exit code. Playing commands first settle which save directory to use, then start a
 * GameSession on it and step it, either frame by frame here or through the window client or
 * scenario runner. Prefs and notifications read the save directory directly and start no game.
 * Code 0 means done and 2 means the command could not be carried out; 1 comes only from an
 * autopilot run that ended before its franchises were complete. Messages about failures go to
 * standard error, results to standard output.
 */
#include "app/Commands.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <unistd.h>

#include "app/GameSession.h"
#include "app/Logging.h"
#include "bot/Autopilot.h"
#include "bot/BotSensors.h"
#include "bot/ChainPilot.h"
#include "core/IdleLevelDataManager.h"
#ifdef TATER_HAS_CLIENT
#include "client/RunWindow.h"
#endif
#include "app/Scenario.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/clock/DateTime.h"
#include "platform/services/LocalNotifications.h"
#include "platform/Runtime.h"

// The autopilot keeps its own save, never the player's, unless --data-dir names one.
static std::string AutopilotDataDir(const AppOptions& options) {
    // A directory named by --data-dir is used as it stands, with no "/autopilot" added, so a fresh
    // start erases whatever save that directory holds.
    return options.dataDir.empty() ? DefaultDataDir() + "/autopilot" : options.dataDir;
}

// Deletes every saved value of the save in dir, as `tater prefs reset` does.
static bool ResetSave(const std::string& dir, std::string* problem) {
    if (!EnsureDirectory(dir, problem)) return false;
    std::string message;
    auto store = engine::PrefsStore::OpenDirectory(dir, message);
    if (!store) {
        // The store may fail to open without saying why; the fallback text keeps the caller from
        // printing an empty line.
        if (problem) *problem = message.empty() ? dir + ": the save cannot be opened" : message;
        return false;
    }
    store->DeleteAll();
    // DeleteAll reports nothing itself, so a save that cannot be written shows up only here.
    if (!store->Flush()) {
        if (problem) *problem = dir + ": " + store->error();
        return false;
    }
    return true;
}

// The autopilot's save, started over on request; false with a message when that fails.
static bool PrepareAutopilotSave(const AppOptions& options, bool fresh, std::string* problem) {
    const std::string dir = AutopilotDataDir(options);
    if (fresh && !ResetSave(dir, problem)) return false;
    std::printf("autopilot: playing on its own save in %s%s\n", dir.c_str(), fresh ? " (started over)" : "");
    // Standard output is buffered in full when it goes to a pipe or file; without the flush this
    // line could appear only long after play has begun.
    std::fflush(stdout);
    return true;
}

// Pads register a frame or two after the level data: until then the counts read 0/0.
static bool FranchiseReady() { return IdleLevelDataManager::Instance() && BotSensors::PadsTotal() > 0; }

// Also true when the chain has no runs at all, so the caller asks chain.Complete() first.
static bool AllCompleteOnEntry(const ChainPilot& chain) {
    for (const FranchiseRun& run : chain.runs())
        if (!run.completeOnEntry) return false;
    return true;
}

static void ShowProgress(const std::string& line, bool quiet) {
    if (quiet) return;
    // On a terminal the carriage return rewrites one line in place, and the padding to 78 columns
    // blanks out the tail of a longer line before it. Elsewhere each report gets a line of its
    // own.
    if (::isatty(STDOUT_FILENO)) std::printf("\r%-78s", line.c_str());
    else std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

static int RunAutopilot(GameSession& session, const AppOptions& options, const RunOptions& run) {
    // The chain: each franchise in turn until the last (or the one named, or the one started in).
    ChainPilot chain;
    // The named franchise wins over the starting scene: stopAfterFranchise 3 with scene 2 gives 3,
    // scene 2 alone gives 2, and scene 0 with nothing named gives -1, which sets no last
    // franchise.
    chain.stopAfter = run.stopAfterFranchise > 0 ? run.stopAfterFranchise : options.scene >= 1 ? options.scene : -1;
    if (run.logGoals) chain.onGoal = [](const std::string& line) { std::printf("goal %s\n", line.c_str()); };
    chain.watchAds = run.watchAds;
    chain.takeOffers = !run.ignoreOffers;
    // Limits are counted in frames, not in real time, so a run ends at the same point on a slow
    // machine. With a step of 0.125 s, 180 minutes make 86400 frames.
    const long maxFrames = long(run.maxGameMinutes * 60.0f / options.step);
    // An explicit frame count wins over seconds. Adding 0.5 rounds to the nearest frame: 2 s at a
    // step of 0.75 s is 2.67 frames and gives 3, where plain truncation would give 2.
    const long fixedFrames = run.frames > 0 ? run.frames : long(run.seconds / options.step + 0.5f);
    const long progressEvery = long(10.0f / options.step);   // a line every ten seconds of game time
    long frame = 0, readyAt = -1;
    for (; !session.runtime().quitRequested(); ++frame) {
        const bool ready = FranchiseReady();
        // Remembers the first ready frame only, so that progress is counted from there. Ready at
        // frame 5 with a step of 0.125 s, reports fall on frames 5, 85, 165 and so on, skipping
        // those where the level is not ready.
        if (ready && readyAt < 0) readyAt = frame;
        chain.Frame();
        // The chain acts before this test, so Done() reflects the step just played. With
        // untilComplete the fixed frame count is ignored and maxFrames is the backstop; otherwise
        // completion does not end the run early.
        if (run.untilComplete ? (chain.Done() || frame >= maxFrames) : frame >= fixedFrames) break;
        session.Step(options.step);
        if (ready && (frame - readyAt) % progressEvery == 0) ShowProgress(chain.ProgressLine(), run.quiet);
    }
    // Ends the line that ShowProgress keeps rewriting, or the summary would be printed over it.
    if (!run.quiet && ::isatty(STDOUT_FILENO)) std::printf("\n");
    std::printf("%s\n", chain.Summary().c_str());
    // Such a run stops almost at once with nothing played, which would look like a failure without
    // this hint.
    if (run.untilComplete && chain.Complete() && AllCompleteOnEntry(chain))
        std::printf("autopilot: its save already holds every franchise complete; to start over, run with --fresh "
                    "(make play ARGS=--fresh) or reset it with `tater prefs reset --autopilot`\n");
    if (run.untilComplete && !chain.Complete()) {
        std::fprintf(stderr, "run: the franchises did not complete within %.0f minutes of game time\n", double(run.maxGameMinutes));
        return 1;
    }
    return 0;
}

int RunHeadless(const AppOptions& options, const RunOptions& run) {
    GameSession session;
    std::string problem;
    // Tested before anything touches the disk, so a mistaken --fresh deletes nothing.
    if (run.fresh && !run.bot) {
        std::fprintf(stderr, "run: --fresh starts the autopilot's save over and needs --bot\n");
        return 2;
    }
    // The reset has to be over before session.Start opens the same directory; ResetSave's own
    // store is gone by the time this returns.
    if (run.bot && !PrepareAutopilotSave(options, run.fresh, &problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    std::string dataDir = run.bot ? AutopilotDataDir(options) : ResolveDataDir(options);
    if (!session.Start(options, dataDir, &problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    if (run.bot) return RunAutopilot(session, options, run);
    if (run.untilComplete) {
        std::fprintf(stderr, "run: --until-complete needs --bot\n");
        return 2;
    }
    // Rounded as in RunAutopilot. With neither frames nor seconds given the result is 0: the scene
    // is loaded and no step is played.
    int frames = run.frames > 0 ? run.frames : int(run.seconds / options.step + 0.5f);
    for (int i = 0; i < frames && !session.runtime().quitRequested(); ++i) session.Step(options.step);
    std::printf("ran %d frames (%.1f s of game time)\n", frames, double(engine::Time::Now()));
    return 0;
}

#ifdef TATER_HAS_CLIENT
// The window needs a display; without one `make play` runs the autopilot instead.
static bool HasDisplay() {
    // Either variable is enough, and one that is set but empty counts as unset.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

// Both bounds are allowed, and the first value out of range is the one reported. A frame count of
// 0 passes; only negative ones are refused.
static bool CheckPlayOptions(const PlayOptions& play) {
    constexpr int smallest = 64, largest = 16384;
    for (auto [name, value] : {std::pair{"--width", play.width}, std::pair{"--height", play.height}})
        if (value < smallest || value > largest) {
            std::fprintf(stderr, "play: %s: must be between %d and %d pixels\n", name, smallest, largest);
            return false;
        }
    if (play.frames < 0) {
        std::fprintf(stderr, "play: --frames: must not be negative\n");
        return false;
    }
    return true;
}
#endif

int RunPlay(const AppOptions& options, const PlayOptions& play) {
#ifdef TATER_HAS_CLIENT
    // The checks on options, display and --fresh all come before PrepareAutopilotSave, so a
    // command that cannot open a window never erases the autopilot's save.
    if (!CheckPlayOptions(play)) return 2;
    if (!HasDisplay()) {
        std::fprintf(stderr, "play: no display (DISPLAY and WAYLAND_DISPLAY are unset); "
                             "`tater run --bot` plays without a window\n");
        return 2;
    }
    if (play.fresh && !play.bot) {
        std::fprintf(stderr, "play: --fresh starts the autopilot's save over and needs --bot\n");
        return 2;
    }
    GameSession session;
    std::string problem;
    if (play.bot && !PrepareAutopilotSave(options, play.fresh, &problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    const std::string dataDir = play.bot ? AutopilotDataDir(options) : ResolveDataDir(options);
    // The last run's log stays beside the save, so that a problem report can carry it.
    if (!EnsureDirectory(dataDir, &problem) || !LogToFile(dataDir + "/tater.log", &problem))
        std::fprintf(stderr, "play: no log file: %s\n", problem.c_str());
    AppOptions sessionOptions = options;
    sessionOptions.unlockAll = options.unlockAll || play.unlockAll;
    if (!session.Start(sessionOptions, dataDir, &problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    // The autopilot steers through the input source the window also feeds, so a hand on the keys
    // or the mouse can still take part.
    std::optional<Autopilot> autopilot;
    // The autopilot is declared after the session and so is destroyed before it, while the runtime
    // still exists. Keep that order.
    if (play.bot) {
        autopilot.emplace().Attach();
        autopilot->claimsDailyBonus = true;   // its panel would otherwise stay over the window for good
    }
    client::RunOptions window;
    window.window.width = play.width;
    window.window.height = play.height;
    window.frames = play.frames;
    window.screenshotPath = play.screenshot;
    window.reportFps = play.reportFps;
    window.debugKeys = play.debugKeys;
    window.fixedFrameTime = play.step;
    window.quality = client::RenderQuality::Named(play.quality);
    window.renderScale = play.renderScale;
    int result = client::RunWindow(window);
    return result == 0 ? 0 : 2;
#else
    std::fprintf(stderr, "play: this build has no window client (configure with TATER_CLIENT=ON)\n");
    return 2;
#endif
}

int RunScenarioFile(const AppOptions& options, const std::string& file, const std::string& out) {
    std::vector<engine::LoadProblem> problems;
    auto document = engine::SceneFile::Read(file, problems);
    std::optional<Scenario> scenario;
    // Reading and parsing add to the same list, so the loop below reports problems from whichever
    // stage failed.
    if (document) scenario = ParseScenario(*document, file, problems);
    if (!scenario) {
        for (const auto& each : problems) std::fprintf(stderr, "%s\n", each.ToString().c_str());
        return 2;
    }
    // A scenario plays on a save of its own, so that it repeats and never touches the player's.
    std::string dataDir = options.dataDir;
    std::filesystem::path temporary;
    // `temporary` is filled in only here. Its being empty later marks a directory the user named,
    // which must not be deleted.
    if (dataDir.empty()) {
        // The process id keeps scenarios running side by side apart; the random number does so for
        // several runs within one process.
        temporary = std::filesystem::temp_directory_path() /
                    ("tater-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
        dataDir = temporary.string();
    }
    std::string problem;
    nlohmann::json dump = RunScenario(*scenario, options, dataDir, &problem);
    // Removed before the results are looked at, so that the error returns below leave no directory
    // behind.
    if (!temporary.empty()) std::filesystem::remove_all(temporary);
    if (dump.is_null()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    // A scene that fails to load still yields a dump, so a dump that is not null does not yet mean
    // success. The checks on presence and type keep value() from being called on something other
    // than an object.
    if (dump.contains("loading") && dump["loading"].is_object() && dump["loading"].value("failed", false)) {
        for (const auto& each : dump["loading"].value("problems", nlohmann::json::array()))
            std::fprintf(stderr, "%s\n", each.is_string() ? each.get<std::string>().c_str() : each.dump().c_str());
        std::fprintf(stderr, "%s: the scene did not load\n", file.c_str());
        return 2;
    }
    std::string text = dump.dump(2) + "\n";
    if (out.empty()) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    std::ofstream file_out(out);
    // A file that could not be opened leaves the stream in a failed state, so this one test covers
    // both opening and writing.
    if (!(file_out << text)) {
        std::fprintf(stderr, "%s: cannot write the dump\n", out.c_str());
        return 2;
    }
    return 0;
}

static std::unique_ptr<engine::PrefsStore> OpenSave(const AppOptions& options, bool autopilot) {
    std::string dir = autopilot ? AutopilotDataDir(options) : ResolveDataDir(options);
    std::string problem;
    if (!EnsureDirectory(dir, &problem)) {
        std::fprintf(stderr, "prefs: %s\n", problem.c_str());
        return nullptr;
    }
    std::string message;
    auto store = engine::PrefsStore::OpenDirectory(dir, message);
    // Printed whether or not a store came back, since opening can succeed and still have something
    // to say. A null result has been dealt with here as far as messages go; callers just return 2.
    if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
    return store;
}

static std::string ValueText(const engine::PrefValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // The branches must be `if constexpr`: std::to_string does not compile for a string or
            // std::monostate, so those types may not reach the last one.
            if constexpr (std::is_same_v<T, std::monostate>) return "(unreadable)";
            else if constexpr (std::is_same_v<T, std::string>) return v;
            else if constexpr (std::is_same_v<T, float>) {
                char buffer[64];
                // %g drops trailing zeros, so 0.5 prints as 0.5 and not 0.500000; it keeps six
                // significant digits, so 1234567 prints as 1.23457e+06.
                std::snprintf(buffer, sizeof buffer, "%g", double(v));
                return buffer;
            } else return std::to_string(v);
        },
        value);
}

// `type` comes back as the type the value was read as (guessed from the text when none was given).
static bool SetFromText(engine::PrefsStore& store, const PrefsOptions& prefs, std::string& type) {
    type = prefs.type;
    const std::string& text = prefs.value;
    char* end = nullptr;
    // A guess counts only if the whole text parses: "12" is an int, "1.5" a float, "12a" and the
    // empty text strings. "99999999999" also counts as an int, and is then refused by the range
    // test rather than stored as a float.
    if (type.empty()) {
        std::strtol(text.c_str(), &end, 10);
        if (!text.empty() && *end == 0) type = "int";
        else {
            std::strtof(text.c_str(), &end);
            type = !text.empty() && *end == 0 ? "float" : "string";
        }
    }
    if (type == "string") {
        store.SetString(prefs.key, text);
        return true;
    }
    // The conversions set errno on failure but never clear it, and the guessing above may have
    // left ERANGE behind.
    errno = 0;
    if (type == "int") {
        long value = std::strtol(text.c_str(), &end, 10);
        // ERANGE catches what does not fit a long; the explicit bounds are needed where long is
        // wider than the 32 bits stored.
        if (text.empty() || *end || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
        store.SetInt(prefs.key, int(value));
        return true;
    }
    float value = std::strtof(text.c_str(), &end);
    // "1e50" overflows and sets ERANGE, while "inf" and "nan" parse without an error and are
    // stopped by isfinite.
    if (text.empty() || *end || errno == ERANGE || !std::isfinite(value)) return false;
    store.SetFloat(prefs.key, value);
    return true;
}

int RunPrefs(const AppOptions& options, const PrefsOptions& prefs) {
    auto store = OpenSave(options, prefs.autopilot);
    if (!store) return 2;
    if (prefs.action == "dump") {
        for (const engine::PrefEntry& entry : store->All())
            std::printf("%s\t%s\t%s\n", entry.key.c_str(), engine::PrefTypeName(entry.type), ValueText(entry.value).c_str());
        return 0;
    }
    if (prefs.action == "get") {
        for (const engine::PrefEntry& entry : store->All())
            if (entry.key == prefs.key) {
                std::printf("%s\n", ValueText(entry.value).c_str());
                return 0;
            }
        std::fprintf(stderr, "prefs: no saved value \"%s\"\n", prefs.key.c_str());
        return 2;
    }
    if (prefs.action == "set") {
        std::string type;
        if (!SetFromText(*store, prefs, type)) {
            // Only the two numeric types need a reason, as SetFromText never refuses a string.
            const char* why = type == "int" ? "a whole number from -2147483648 to 2147483647" : "a finite number";
            std::fprintf(stderr, "prefs: \"%s\" is not a valid %s (%s)\n", prefs.value.c_str(), type.c_str(), why);
            return 2;
        }
    } else {
        // Every action other than dump, get and set ends up here and wipes the save, so a new
        // action needs its own branch above.
        store->DeleteAll();
    }
    // Shared by set and reset: the change counts as made only once it is written out. Dump and get
    // have returned by now.
    if (!store->Flush()) {
        std::fprintf(stderr, "prefs: %s\n", store->error().c_str());
        return 2;
    }
    return 0;
}

int RunNotifications(const AppOptions& options) {
    std::string path = ResolveDataDir(options) + "/notifications.json";
    // A missing file is an ordinary state, not an error, hence exit code 0. A file that exists but
    // cannot be read gives 2.
    if (!std::filesystem::exists(path)) {
        std::printf("no notifications scheduled\n");
        return 0;
    }
    engine::NotificationsFile file;
    std::string problem;
    if (!engine::ReadNotificationsFile(path, file, &problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    if (file.scheduled.empty()) std::printf("no notifications scheduled\n");
    for (const engine::ScheduledNotification& each : file.scheduled) {
        std::string when = engine::DateTime::FromEpochSeconds(each.fireTimeUtc).ToString();
        std::printf("%s UTC  [%s]  %s: %s\n", when.c_str(), each.channel.c_str(), each.title.c_str(), each.text.c_str());
    }
    return 0;
}
