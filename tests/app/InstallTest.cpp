// The install: `cmake --install` into a temporary prefix puts the binary, its data, a desktop entry
// and an icon in place, and the installed game runs on its own data, not the source tree's.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Output {
    int exitCode = -1;
    std::string text;   // standard output and standard error together
};

// The shell runs the command and `pclose` gives back its wait status. An exit code of -1 stands
// both for a pipe that could not be opened and for a shell that did not exit normally, so a check
// against 0 or 2 fails in either case.
Output Shell(const std::string& command) {
    Output out;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    // The output is read to its end before `pclose`. Closing the pipe early could cut the text
    // short or stop a command that is still writing.
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.text.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// The quotes keep a path with spaces as one shell word.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class Installed : public ::testing::Test {
protected:
    // Installs once for the whole suite and only stores the result. `SetUp` then asserts on it
    // before each test, so a failed install stops every test body and prints cmake's own output.
    static void SetUpTestSuite() {
        static std::atomic<int> counter{0};
        // The process id and the counter keep parallel runs apart: process 4210 starts with
        // `tater-install-4210-0`.
        prefix = fs::temp_directory_path() / ("tater-install-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(prefix);
        install = Shell("cmake --install " + Quoted(TATER_BINARY_DIR) + " --prefix " + Quoted(prefix));
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(prefix, ignored);
    }
    void SetUp() override { ASSERT_EQ(install.exitCode, 0) << install.text; }

    // The installed binary, run with a clean environment for where data comes from.
    static Output Tater(const std::string& arguments) {
        // An inherited TATER_DATA_ROOT would reach the installed binary too, so it is taken out of
        // the environment first.
        return Shell("env -u TATER_DATA_ROOT " + Quoted(prefix / "bin/tater") + " " + arguments);
    }

    static inline fs::path prefix;
    static inline Output install;
};

TEST_F(Installed, PutsEachFileInItsUsualPlace) {
    for (const char* file : {"bin/tater", "share/tater-harbor/scenes/0_Loading.json", "share/tater-harbor/scenes/1_Harbor.json",
                             "share/tater-harbor/locale/en.json", "share/applications/tater-harbor.desktop",
                             "share/icons/hicolor/scalable/apps/tater-harbor.svg"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    std::ifstream entry(prefix / "share/applications/tater-harbor.desktop");
    std::string text((std::istreambuf_iterator<char>(entry)), std::istreambuf_iterator<char>());
    for (const char* line : {"Exec=tater play", "Icon=tater-harbor", "Type=Application"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(Installed, ReadsItsOwnDataAndRuns) {
    Output check = Tater("check-data");
    EXPECT_EQ(check.exitCode, 0) << check.text;
    // Breaking the installed copy must show up: the game reads it, not the source tree.
    const fs::path scene = prefix / "share/tater-harbor/scenes/1_Harbor.json";
    // The good scene is put back before the expectations on the broken run, as the run below and
    // the suite's other tests share this prefix.
    const fs::path kept = prefix / "kept.json";
    fs::copy_file(scene, kept, fs::copy_options::overwrite_existing);
    // The temporary stream closes at the end of the statement, so the broken text is on disk
    // before the binary starts.
    std::ofstream(scene, std::ios::trunc) << "{ broken";
    Output broken = Tater("check-data");
    fs::copy_file(kept, scene, fs::copy_options::overwrite_existing);
    EXPECT_EQ(broken.exitCode, 2) << broken.text;
    EXPECT_NE(broken.text.find(scene.string()), std::string::npos) << broken.text;

    // 3 seconds at 0.05 a step make the 60 frames expected below. The save directory lies inside
    // the prefix, so the suite's teardown removes it too.
    Output run = Tater("run --data-dir " + Quoted(prefix / "save") + " --seconds 3 --step 0.05");
    EXPECT_EQ(run.exitCode, 0) << run.text;
    EXPECT_NE(run.text.find("ran 60 frames"), std::string::npos) << run.text;
    EXPECT_TRUE(fs::is_regular_file(prefix / "save/prefs.sqlite"));
}

TEST_F(Installed, TellsItsVersion) {
    Output version = Tater("--version");
    EXPECT_EQ(version.exitCode, 0) << version.text;
    // `rfind` with position 0 can match only at the very start, which makes this a test of the
    // prefix.
    EXPECT_EQ(version.text.rfind("tater ", 0), 0u) << version.text;
    EXPECT_NE(version.text.find("(commit "), std::string::npos) << version.text;
}

}  // namespace
