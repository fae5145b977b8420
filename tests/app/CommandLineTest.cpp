// The command line: the options every command takes, before or after the command's name; help on
// every command; the version line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Splits at whitespace and knows no quotes, so an argument in these tables cannot contain a blank.
// An empty text gives an empty list, as when the program is started without arguments.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// One command line and what must come of it. The exit code chooses which of the other fields
// count; in rows that do not parse, the command and the options are only placeholders.
struct Invocation {
    const char* arguments;
    int exitCode;              // -1: parsed, a command to run
    Command command;           // when parsed
    const char* dataDir;       // when parsed
    const char* dataRoot;      // when parsed
    bool verbose;              // when parsed
    const char* printed;       // part of the help or the error, when not parsed
};
// GoogleTest finds this by its name and parameter type and uses it when a case fails. Without it
// the struct would be printed as raw bytes.
void PrintTo(const Invocation& c, std::ostream* os) { *os << "tater " << c.arguments; }

class Invocations : public ::testing::TestWithParam<Invocation> {};

TEST_P(Invocations, ParseAsTheUserMeantThem) {
    const Invocation& c = GetParam();
    ParsedCommandLine parsed = ParseCommandLine(Words(c.arguments));
    // Help and errors both end without a command line to run. Help exits with 0 and a refusal with
    // 2, and the two output texts are searched together, so a row need not say which one holds its
    // words.
    if (c.exitCode >= 0) {
        ASSERT_FALSE(parsed.line) << "ran a command";
        EXPECT_EQ(parsed.exitCode, c.exitCode);
        EXPECT_NE((parsed.output + parsed.errors).find(c.printed), std::string::npos) << parsed.output << parsed.errors;
        return;
    }
    // The assertion has to stop the test here, because the lines below dereference the parsed
    // line.
    ASSERT_TRUE(parsed.line) << parsed.errors;
    EXPECT_EQ(parsed.line->command, c.command);
    EXPECT_EQ(parsed.line->options.dataDir, c.dataDir);
    EXPECT_EQ(parsed.line->options.dataRoot, c.dataRoot);
    EXPECT_EQ(parsed.line->options.verbose, c.verbose);
}

// Shared options are tried before the command, after it and between "prefs" and its own
// subcommand, each with the same result. The help rows look for a shared option on every command
// except "prefs reset", which must show its own --autopilot. An unknown option, a missing command
// and an unknown command are each refused with 2.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, Invocations,
    ::testing::Values(
        Invocation{"run --data-dir D --seconds 20", -1, Command::Run, "D", "", false, ""},
        Invocation{"--data-dir D run --seconds 20", -1, Command::Run, "D", "", false, ""},
        Invocation{"--verbose run --data-root R", -1, Command::Run, "", "R", true, ""},
        Invocation{"play --bot --verbose --data-dir D", -1, Command::Play, "D", "", true, ""},
        Invocation{"scenario s.json --data-root R --out o.json", -1, Command::Scenario, "", "R", false, ""},
        Invocation{"prefs reset --data-dir D", -1, Command::Prefs, "D", "", false, ""},
        Invocation{"prefs --data-dir D get Money", -1, Command::Prefs, "D", "", false, ""},
        Invocation{"--data-dir D prefs set Money 5", -1, Command::Prefs, "D", "", false, ""},
        Invocation{"check-data --data-root R", -1, Command::CheckData, "", "R", false, ""},
        Invocation{"notifications --data-dir D", -1, Command::Notifications, "D", "", false, ""},
        Invocation{"prefabs --verbose", -1, Command::Prefabs, "", "", true, ""},
        Invocation{"run --help", 0, Command::Run, "", "", false, "--data-dir"},
        Invocation{"play --help", 0, Command::Play, "", "", false, "--data-root"},
        Invocation{"scenario --help", 0, Command::Scenario, "", "", false, "--verbose"},
        Invocation{"prefs reset --help", 0, Command::Prefs, "", "", false, "--autopilot"},
        Invocation{"check-data --help", 0, Command::CheckData, "", "", false, "--data-dir"},
        Invocation{"notifications --help", 0, Command::Notifications, "", "", false, "--data-dir"},
        Invocation{"prefabs --help", 0, Command::Prefabs, "", "", false, "--data-root"},
        Invocation{"run --speed 3", 2, Command::Run, "", "", false, "--speed"},
        Invocation{"", 2, Command::Run, "", "", false, "subcommand"},
        Invocation{"dance", 2, Command::Run, "", "", false, "dance"}));

// The two flags belong to different commands: --fresh to run and play, --autopilot to prefs.
struct Flags {
    const char* arguments;
    bool fresh;
    bool autopilot;
};
void PrintTo(const Flags& c, std::ostream* os) { *os << "tater " << c.arguments; }

class AutopilotSave : public ::testing::TestWithParam<Flags> {};

TEST_P(AutopilotSave, IsNamedByItsOwnFlags) {
    ParsedCommandLine parsed = ParseCommandLine(Words(GetParam().arguments));
    ASSERT_TRUE(parsed.line) << parsed.errors;
    // Joining the two fields lets one table serve both commands. For the prefs rows it also checks
    // that neither of them was set.
    EXPECT_EQ(parsed.line->run.fresh || parsed.line->play.fresh, GetParam().fresh);
    EXPECT_EQ(parsed.line->prefs.autopilot, GetParam().autopilot);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, AutopilotSave,
                         ::testing::Values(Flags{"run --bot --until-complete --fresh", true, false},
                                           Flags{"play --bot --fresh", true, false},
                                           Flags{"run --bot", false, false},
                                           Flags{"prefs reset --autopilot", false, true},
                                           Flags{"prefs --autopilot dump", false, true},
                                           Flags{"prefs reset", false, false}));

// Run and play take the same start options; each lands in the command's own fields, the seed in the
// options every command shares.
struct StartOptionCase {
    const char* arguments;
    bool bot;
    bool fresh;
    bool unlockAll;
    uint64_t seed;
};
void PrintTo(const StartOptionCase& c, std::ostream* os) { *os << "tater " << c.arguments; }

class StartOptions : public ::testing::TestWithParam<StartOptionCase> {};

TEST_P(StartOptions, LandInTheCommandsOwnFields) {
    const StartOptionCase& c = GetParam();
    ParsedCommandLine parsed = ParseCommandLine(Words(c.arguments));
    ASSERT_TRUE(parsed.line) << parsed.errors;
    const CommandLine& line = *parsed.line;
    // The command decides which fields to read. For run, unlockAll sits in the shared options,
    // while play has a field of its own, so the choice below is not the same for all three flags.
    const bool run = line.command == Command::Run;
    EXPECT_EQ(run ? line.run.bot : line.play.bot, c.bot);
    EXPECT_EQ(run ? line.run.fresh : line.play.fresh, c.fresh);
    EXPECT_EQ(run ? line.options.unlockAll : line.play.unlockAll, c.unlockAll);
    // The conditional binds more loosely than ||, so each side is a complete chain: for run, all
    // of play's flags must be off, and for play, all of run's, including the shared unlockAll.
    EXPECT_FALSE(run ? line.play.bot || line.play.fresh || line.play.unlockAll : line.run.bot || line.run.fresh || line.options.unlockAll)
        << "an option landed in the other command's fields";
    EXPECT_EQ(line.options.seed, c.seed);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, StartOptions,
                         ::testing::Values(StartOptionCase{"run --bot --fresh --seed 7", true, true, false, 7},
                                           StartOptionCase{"run --unlock-all", false, false, true, 1},
                                           StartOptionCase{"play --bot --unlock-all --seed 3", true, false, true, 3},
                                           StartOptionCase{"play --fresh", false, true, false, 1}));

TEST(CommandLine, FrameTimeOutOfRangeIsRefused) {
    // One value above the accepted range and one below it. Both are well-formed numbers, so the
    // refusal can only come from the range check, and the error must name the option.
    for (const char* arguments : {"run --step 0.5", "play --step 0.0001"}) {
        ParsedCommandLine parsed = ParseCommandLine(Words(arguments));
        EXPECT_FALSE(parsed.line) << arguments;
        EXPECT_EQ(parsed.exitCode, 2) << arguments;
        EXPECT_NE(parsed.errors.find("--step"), std::string::npos) << arguments << ": " << parsed.errors;
    }
}

TEST(CommandLine, VersionNamesTheReleaseAndTheCommit) {
    ParsedCommandLine parsed = ParseCommandLine({"--version"});
    ASSERT_FALSE(parsed.line);
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_EQ(parsed.output, VersionLine() + "\n");
    // "tater X.Y.Z (commit C)": C is a commit id, possibly marked as modified, or "unknown" without git.
    std::istringstream line(VersionLine());
    std::string name, version, commitWord, commit;
    // Reading by blanks splits the line into "tater", the version, "(commit" and the id with its
    // closing bracket still attached.
    line >> name >> version >> commitWord >> commit;
    EXPECT_EQ(name, "tater");
    // Two dots and otherwise only digits: a version with a suffix such as "-beta" would fail.
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << version;
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
    EXPECT_EQ(commitWord, "(commit");
    ASSERT_FALSE(commit.empty());
    // Must hold before the next line, which removes the last character unseen.
    ASSERT_EQ(commit.back(), ')');
    commit.pop_back();
    // "-modified" has 9 characters, and the size check demands an id in front of it.
    // "abc1234-modified" has 16, is cut to 7 and then passes the length check below.
    if (commit.size() > 9 && commit.ends_with("-modified")) commit.resize(commit.size() - 9);
    if (commit != "unknown") {
        EXPECT_GE(commit.size(), 7u) << commit;
        // Git writes its ids in lower-case hexadecimal, so a capital letter fails here.
        EXPECT_EQ(commit.find_first_not_of("0123456789abcdef"), std::string::npos) << commit;
    }
}

}  // namespace
