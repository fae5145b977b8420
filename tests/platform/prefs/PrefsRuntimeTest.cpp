/*
 * Runs the saved preferences through a whole Runtime: values are set with the static Prefs calls,
 * held in memory and committed to the file when a frame ends. Most checks look from outside,
 * either through a second SqliteFile connection that sees only committed rows, or by ending one
 * Runtime and starting another on the same directory. Messages go to stderr while the Runtime is
 * being built or stepped, so the capture has to begin before that. Prefs reaches the store of the
 * current Runtime, so one run must be gone before the next starts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/SqliteFile.h"
#include "support/TempDirectory.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

using namespace engine;

namespace {

using testsupport::TempDirectory;

class PrefsInRuntime : public ::testing::Test {
protected:
    // The options have to ask for a file, because by default the preferences stay in memory. Each
    // call uses the fixture's one directory, so a second call within a test opens what the first
    // run left.
    std::unique_ptr<Runtime> Start() {
        RuntimeOptions options;
        options.inMemoryPrefs = false;
        options.dataDirectory = directory.path.string();
        return std::make_unique<Runtime>(options);
    }
    std::filesystem::path File() const { return directory.path / PrefsStore::fileName; }

    // Everything with the prefix counts here, so a size of one means that a single file was moved
    // aside and no companion with it.
    std::vector<std::filesystem::path> AsideFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(directory.path))
            if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) found.push_back(entry.path());
        return found;
    }

    TempDirectory directory;
};

class CountsSessions : public Component {
public:
    // Reads and writes in the same frame, which makes every frame with this component leave
    // something to commit. The first read finds no key and gives 0, so the count after two frames
    // is 2.
    void OnFrame() override { Prefs::SetInt("Session_Count", Prefs::GetInt("Session_Count") + 1); }
};

}  // namespace

TEST_F(PrefsInRuntime, ValuesSetInOneRunAreThereInTheNext) {
    {
        auto runtime = Start();
        Prefs::SetInt("LastSceneIndex", 2);
        Prefs::SetFloat("Process1", 0.5f);
        Prefs::SetString("VibrationCase", "Off");
        // The frame's end commits the three values; leaving the block then ends the run.
        runtime->Step(1.0f / 60);
    }
    auto runtime = Start();
    // The default 1 differs from the stored 2, so a lost value could not pass for a saved one.
    EXPECT_EQ(Prefs::GetInt("LastSceneIndex", 1), 2);
    EXPECT_EQ(Prefs::GetFloat("Process1"), 0.5f);
    EXPECT_EQ(Prefs::GetString("VibrationCase"), "Off");
    EXPECT_FALSE(Prefs::HasKey("FirstTimeEnter"));
}

TEST_F(PrefsInRuntime, AFrameCommitsItsWritesInOneTransactionAtItsEnd) {
    auto runtime = Start();
    runtime->NewActiveScene("Test", 1).CreateObject("counter")->AddComponent<CountsSessions>();
    SqliteFile disk(File());
    runtime->Step(1.0f / 60);   // the counter starts; its first frame runs here
    // Taken after the first frame, whose own commit of Session_Count would otherwise be counted
    // below.
    long commitsBefore = Prefs::Store().committedTransactions();

    for (int i = 0; i < 20; ++i) Prefs::SetInt("MoneyAreaCount" + std::to_string(i), i);
    Prefs::SetString("SessionStartTime", "2024-01-01 00:00:00");
    // The second connection still finds no rows, since the values set between frames wait in
    // memory.
    EXPECT_EQ(disk.Query("SELECT count(*) FROM prefs WHERE key LIKE 'MoneyAreaCount%'"), "0");
    EXPECT_EQ(Prefs::GetInt("MoneyAreaCount7"), 7);   // reads come from memory at once

    runtime->Step(1.0f / 60);
    // The 21 values set above and the counter's write during the frame share one transaction, so
    // the number rises by exactly one.
    EXPECT_EQ(Prefs::Store().committedTransactions(), commitsBefore + 1);
    EXPECT_EQ(disk.Query("SELECT count(*) FROM prefs WHERE key LIKE 'MoneyAreaCount%'"), "20");
    EXPECT_EQ(disk.Query("SELECT value FROM prefs WHERE key = 'Session_Count'"), "2");
    EXPECT_FALSE(Prefs::Store().HasPendingChanges());
}

TEST_F(PrefsInRuntime, AQuietFrameCommitsNothing) {
    auto runtime = Start();
    runtime->Step(1.0f / 60);
    // The first frame is left out of the comparison, so anything that starting up commits does not
    // count against the quiet ones.
    long commitsBefore = Prefs::Store().committedTransactions();
    runtime->StepFrames(5);
    EXPECT_EQ(Prefs::Store().committedTransactions(), commitsBefore);
}

TEST_F(PrefsInRuntime, SaveQuitAndPauseCommitAtOnce) {
    auto runtime = Start();
    SqliteFile disk(File());
    // No frame runs between setting a value and looking at the disk, so the commit can only come
    // from the call itself. Each moment writes a key of its own, and a commit made by an earlier
    // one cannot satisfy a later check.
    const std::vector<std::pair<const char*, void (*)(Runtime&)>> moments{
        {"Save", [](Runtime&) { Prefs::Save(); }},
        {"Pause", [](Runtime& r) { r.Pause(true); }},
        {"Quit", [](Runtime& r) { r.Quit(); }},
    };
    for (const auto& [name, moment] : moments) {
        Prefs::SetInt(name, 1);
        moment(*runtime);
        EXPECT_EQ(disk.Query(std::string("SELECT value FROM prefs WHERE key = '") + name + "'"), "1") << name;
    }
}

TEST_F(PrefsInRuntime, ACorruptFileIsMovedAsideAndTheGameStartsEmpty) {
    const std::string garbage = "this is not a database, only bytes that look like one from far away";
    {
        std::ofstream file(File(), std::ios::binary);
        // The text has 67 characters, so the file gets 6700 bytes. That is far more than a
        // database header, and the file is refused for its content, not for being short.
        for (int i = 0; i < 100; ++i) file << garbage;
    }
    testing::internal::CaptureStderr();
    auto runtime = Start();
    std::string told = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(Prefs::Store().All().empty());
    // The empty save must be a new file on disk; falling back to memory would also look empty.
    EXPECT_FALSE(Prefs::Store().inMemory());
    std::vector<std::filesystem::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(told.find("prefs: " + File().string() + ": not a database; moved aside to " + aside[0].string() +
                        ", starting with an empty save"),
              std::string::npos)
        << told;
    std::ifstream kept(aside[0], std::ios::binary);
    std::string keptBytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(keptBytes.substr(0, garbage.size()), garbage);

    Prefs::SetInt("FirstTimeEnter", 1);
    runtime->Step(1.0f / 60);
    // The old run is ended first on purpose. Assigning directly would build the new Runtime while
    // the old one was still alive.
    runtime.reset();
    runtime = Start();
    EXPECT_EQ(Prefs::GetInt("FirstTimeEnter"), 1);
}

// Databases that are not a store of ours, made with a second connection.
struct ForeignDatabase {
    const char* name;
    const char* sql;
    const char* what;
};

class PrefsForeignDatabase : public PrefsInRuntime, public ::testing::WithParamInterface<ForeignDatabase> {};

// The report is captured only around the start, where the file is examined, and must name the
// reason as well as the outcome.
TEST_P(PrefsForeignDatabase, IsMovedAsideAndTheGameStartsEmpty) {
    {
        SqliteFile file(File());
        ASSERT_TRUE(file.Execute(GetParam().sql));
    }
    testing::internal::CaptureStderr();
    auto runtime = Start();
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Prefs::Store().All().empty());
    EXPECT_EQ(AsideFiles().size(), 1u);
    EXPECT_NE(told.find(GetParam().what), std::string::npos) << told;
    EXPECT_NE(told.find("starting with an empty save"), std::string::npos) << told;
}

// The first database sets no version, so it keeps SQLite's 0. The second has fitting columns but
// version 7, so the version alone must rule it out. The last two have the expected version 1 and
// can only be told by their tables and columns.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsForeignDatabase,
    ::testing::Values(
        ForeignDatabase{"OtherTables", "CREATE TABLE scores(name TEXT, points INTEGER)", "a database of something else"},
        ForeignDatabase{"NewerSchema",
                        "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value); PRAGMA user_version = 7",
                        "schema version 7, expected 1"},
        ForeignDatabase{"OurVersionOtherColumns", "CREATE TABLE prefs(name TEXT); PRAGMA user_version = 1",
                        "another schema"},
        ForeignDatabase{"OurVersionNoTable", "CREATE TABLE other(x); PRAGMA user_version = 1", "another schema"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsInRuntime, AnUnusableDirectoryFallsBackToMemoryAndSaysSo) {
    // A plain file takes the path, so no directory can be made there. The temporary stream closes
    // at the end of the statement.
    std::ofstream(directory.path / "blocker") << "a file where the data directory should be";
    RuntimeOptions options;
    options.inMemoryPrefs = false;
    options.dataDirectory = (directory.path / "blocker").string();
    testing::internal::CaptureStderr();
    Runtime runtime(options);
    std::string told = testing::internal::GetCapturedStderr();
    // A file was asked for in the options, so this can only be the fallback. The values set below
    // still work for the length of the run.
    EXPECT_TRUE(Prefs::Store().inMemory());
    EXPECT_NE(told.find("nothing will be saved"), std::string::npos) << told;
    Prefs::SetInt("still", 1);
    EXPECT_EQ(Prefs::GetInt("still"), 1);
}

TEST_F(PrefsInRuntime, InMemoryOptionsLeaveTheDataDirectoryAlone) {
    RuntimeOptions options;
    options.dataDirectory = directory.path.string();
    Runtime runtime(options);
    Prefs::SetInt("rate", 1);
    runtime.Step(1.0f / 60);
    EXPECT_TRUE(Prefs::Store().inMemory());
    // A directory was given, but not even an empty database may appear in it.
    EXPECT_TRUE(std::filesystem::is_empty(directory.path));
}

TEST_F(PrefsInRuntime, DeleteAndDeleteAllReachTheNextRun) {
    {
        auto runtime = Start();
        Prefs::SetInt("FirstCustomer", 1);
        Prefs::SetInt("SecondCustomer", 1);
        // Commits both keys first, so the deletion in the next frame has to remove a row already
        // on disk and not just a waiting change.
        runtime->Step(1.0f / 60);
        Prefs::DeleteKey("FirstCustomer");
        runtime->Step(1.0f / 60);
    }
    {
        auto runtime = Start();
        EXPECT_FALSE(Prefs::HasKey("FirstCustomer"));
        // The key that was not deleted must survive, which shows that DeleteKey takes away one key
        // only.
        EXPECT_TRUE(Prefs::HasKey("SecondCustomer"));
        Prefs::DeleteAll();
        runtime->Step(1.0f / 60);
    }
    auto runtime = Start();
    EXPECT_TRUE(Prefs::Store().All().empty());
}

TEST_F(PrefsInRuntime, AFileHeldByAnotherWriterIsReportedBusyOnceAndSavedWhenFree) {
    auto runtime = Start();
    runtime->Step(1.0f / 60);
    SqliteFile other(File());
    ASSERT_TRUE(other.Execute("BEGIN IMMEDIATE"));
    testing::internal::CaptureStderr();
    for (int frame = 1; frame <= 30; ++frame) {
        Prefs::SetInt("Money", frame);
        runtime->Step(1.0f / 60);
    }
    std::string told = testing::internal::GetCapturedStderr();
    const std::string busy = "the save is busy";
    EXPECT_NE(told.find(busy), std::string::npos) << told;
    // The first and the last match are at the same place, so the text occurs once although thirty
    // frames failed to commit.
    EXPECT_EQ(told.find(busy), told.rfind(busy)) << told;
    EXPECT_TRUE(Prefs::Store().HasPendingChanges());
    ASSERT_TRUE(other.Execute("COMMIT"));
    // Nothing new is set before this frame. It commits the change still waiting, which holds the
    // last value, 30.
    runtime->Step(1.0f / 60);
    EXPECT_FALSE(Prefs::Store().HasPendingChanges());
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'Money'"), "30");
}
