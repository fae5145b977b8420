// Damaged, foreign and busy save files: each is recognised before anything of it is read or
// changed, and a frame never waits for another writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/SqliteFile.h"
#include "support/TempDirectory.h"

using namespace engine;
using testsupport::TempDirectory;

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    // Binary mode keeps line-end translation out, so the string matches the disk byte for byte. A
    // file that cannot be opened gives an empty string and no error, which is why callers check
    // sizes where it matters.
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // Truncating first matters when the new content is shorter: without it the tail of the old
    // file could survive and a cut would not be a cut.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The googletest library builds a new fixture object for each test, so each one works in its own
// TempDirectory and finds no files from another test.
class PrefsDamage : public ::testing::Test {
protected:
    fs::path File() const { return directory.path / PrefsStore::fileName; }

    // Collects the databases that were moved aside. A write-ahead log or index moved along with
    // its database also carries ".corrupt-" in its name, so both suffixes are left out and a count
    // of one means one database.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(directory.path)) {
            std::string name = entry.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                found.push_back(entry.path());
        }
        return found;
    }

    // A save of several pages, closed so that everything sits in the main file.
    void WriteSave() {
        // ASSERT_ macros return from the function they stand in, so this helper has to return
        // void.
        std::string message;
        auto store = PrefsStore::OpenDirectory(directory.path, message);
        ASSERT_NE(store, nullptr) << message;
        // Known values let a later reading be checked by arithmetic: Key5 holds 35 and Key399
        // holds 2793. The number of rows makes the file span several pages, which the cuts below
        // depend on.
        for (int i = 0; i < 400; ++i) store->SetInt("Key" + std::to_string(i), i * 7);
        store->SetInt("Money", 123456);
        ASSERT_TRUE(store->Flush()) << store->error();
        store.reset();
        // SQLite folds the log into the main file and removes it when the last connection closes.
        // If a log were left, damaging the main file alone would not damage the whole save.
        ASSERT_FALSE(fs::exists(File().string() + "-wal"));
    }

    TempDirectory directory;
};

struct Cut {
    const char* name;
    long bytesKept;   // < 0: that many bytes fewer than the file has
    const char* told;
};

class PrefsCutShort : public PrefsDamage, public ::testing::WithParamInterface<Cut> {};

// Each cut must be noticed from the file itself, reported in one line and answered with an empty
// store that is open, not with a null one.
TEST_P(PrefsCutShort, IsMovedAsideWithAOneLineMessageAndTheGameStartsEmpty) {
    WriteSave();
    std::string whole = Bytes(File());
    // More than two pages of 4096 bytes, so that taking away a whole page still leaves a database
    // with several pages.
    ASSERT_GT(whole.size(), 8192u);
    // The size is made signed before the negative count is added. With a file of 12288 bytes, -1
    // keeps 12287 and -4096 keeps 8192, while a positive count such as 100 is taken as it stands.
    const long kept = GetParam().bytesKept < 0 ? long(whole.size()) + GetParam().bytesKept : GetParam().bytesKept;
    WriteBytes(File(), whole.substr(0, size_t(kept)));

    std::string message;
    auto store = PrefsStore::OpenDirectory(directory.path, message);
    ASSERT_NE(store, nullptr) << message;
    EXPECT_TRUE(store->All().empty());
    EXPECT_NE(message.find(GetParam().told), std::string::npos) << message;
    EXPECT_NE(message.find("starting with an empty save"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // Comparing with the cut bytes, not the whole save, shows that nothing was written to the
    // damaged file before it was moved.
    EXPECT_EQ(Bytes(aside[0]), whole.substr(0, size_t(kept)));
}

// The cases fall on both sides of two limits. One byte is less than the 100 of an SQLite header;
// exactly 100 bytes hold the header but no full page. Taking 4096 bytes leaves a whole number of
// pages, so the remainder cannot give it away and a message about page counts is expected instead.
// The lambda turns each name into the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, PrefsCutShort,
                         ::testing::Values(Cut{"OneByteShort", -1, "not a whole number of"},
                                           Cut{"HalfAPageShort", -2048, "not a whole number of"},
                                           Cut{"OneByte", 1, "less than a database header"},
                                           Cut{"HeaderOnly", 100, "not a whole number of"},
                                           Cut{"LastPageMissing", -4096, "pages)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsDamage, AWholeSaveStillOpensWithEveryValue) {
    WriteSave();
    std::string message;
    auto store = PrefsStore::OpenDirectory(directory.path, message);
    ASSERT_NE(store, nullptr) << message;
    EXPECT_TRUE(message.empty()) << message;
    EXPECT_EQ(store->GetInt("Money"), 123456);
    EXPECT_EQ(store->GetInt("Key399"), 399 * 7);
    EXPECT_TRUE(AsideFiles().empty());
}

// Files of other programs, in their own journal mode: moved aside byte for byte as they were.
TEST_F(PrefsDamage, AForeignFileOfOurVersionIsMovedAsideUntouched) {
    // All three carry user_version 1, so the version cannot tell them apart from a real save. The
    // first has other column names, the second has the expected ones plus one more, and the third
    // has no prefs table.
    const char* schemas[] = {"CREATE TABLE prefs(name TEXT, score INTEGER); PRAGMA user_version = 1;",
                             "CREATE TABLE prefs(key TEXT, type INTEGER, value, extra); PRAGMA user_version = 1;",
                             "CREATE TABLE settings(key TEXT); PRAGMA user_version = 1;"};
    for (const char* schema : schemas) {
        // One directory serves all the rounds. Without clearing it, the file moved aside in the
        // first round would make the count two in the second.
        fs::remove_all(directory.path);
        fs::create_directories(directory.path);
        {
            // The inner scope closes this connection before the bytes are read and the store opens
            // the file.
            SqliteFile file(File());
            ASSERT_TRUE(file.Execute(schema)) << schema;
            // DEFAULT VALUES adds a row without naming columns, so one statement fits every
            // schema; only the table name has to be picked.
            ASSERT_TRUE(file.Execute("INSERT INTO " + std::string(std::string(schema).find("settings") != std::string::npos ? "settings" : "prefs") +
                                     " DEFAULT VALUES"))
                << schema;
        }
        const std::string before = Bytes(File());
        std::string message;
        auto store = PrefsStore::OpenDirectory(directory.path, message);
        ASSERT_NE(store, nullptr) << message;
        EXPECT_TRUE(store->All().empty()) << schema;
        EXPECT_NE(message.find("another schema"), std::string::npos) << message;
        std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u) << schema;
        // Switching a database to write-ahead logging rewrites bytes in its header, so equal bytes
        // also show that the journal mode was left alone.
        EXPECT_EQ(Bytes(aside[0]), before) << schema;
        EXPECT_FALSE(fs::exists(aside[0].string() + "-wal")) << schema;
    }
}

// A failed check reports over several lines; the message stays one "prefs:" line.
TEST_F(PrefsDamage, AFailedCheckIsReportedOnOneLine) {
    WriteSave();
    std::string bytes = Bytes(File());
    // The last page's cell pointers point past its end: the check finds it, the header does not.
    const size_t page = 4096, last = bytes.size() / page - 1;
    // The size stays the same, so the tests for a cut file have nothing to find. In a file of
    // 12288 bytes, last is 2 and the page starts at 8192. The 56 bytes changed are 28 two-byte
    // pointers, each now 65535 in a page of 4096.
    for (size_t i = 8; i < 64; ++i) bytes[last * page + i] = char(0xff);
    WriteBytes(File(), bytes);
    std::string message;
    auto store = PrefsStore::OpenDirectory(directory.path, message);
    ASSERT_NE(store, nullptr) << message;
    EXPECT_TRUE(store->All().empty());
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(message.rfind("prefs: ", 0), 0u) << message;
    EXPECT_EQ(AsideFiles().size(), 1u);
}

// A row changed after the game wrote it still reads as a sound database: the game tells which key,
// once, and goes on with what it read.
struct ChangedRow {
    const char* name;
    const char* change;   // SQL run on the closed save
    const char* told;     // after key "Money":
    int reads;            // what Money then reads as
};

class PrefsChangedRow : public PrefsDamage, public ::testing::WithParamInterface<ChangedRow> {};

// The change is made through a plain SQLite connection, so the rows move without the store's own
// bookkeeping following them.
TEST_P(PrefsChangedRow, IsToldOnceByItsKey) {
    WriteSave();
    {
        SqliteFile file(File());
        ASSERT_TRUE(file.Execute(GetParam().change));
    }
    std::string message;
    auto store = PrefsStore::OpenDirectory(directory.path, message);
    ASSERT_NE(store, nullptr) << message;
    // The whole message is compared, not a part of it, so a report about any other key would fail
    // here too.
    EXPECT_EQ(message, "prefs: " + File().string() + ": key \"Money\": " + GetParam().told);
    EXPECT_EQ(store->GetInt("Money", -1), GetParam().reads);
    EXPECT_EQ(store->GetInt("Key399"), 399 * 7);
    store.reset();
    // The string still holds the first report when it is passed in again. Finding it empty shows
    // both that opening sets it afresh and that the state found the first time is now taken as the
    // saved one.
    store = PrefsStore::OpenDirectory(directory.path, message);
    EXPECT_TRUE(message.empty()) << message;
}

// A changed value of the same type is still handed out, so Money reads 999. With the type changed,
// GetInt gives the default -1 even though the text spells the old number. The DELETE touches only
// the prefs table, yet the key is still named, so its loss has to be known from a record outside
// that row.
INSTANTIATE_TEST_SUITE_P(Rows, PrefsChangedRow,
    ::testing::Values(ChangedRow{"ValueChanged", "UPDATE prefs SET value = 999 WHERE key = 'Money'",
                                 "not the value the game saved (changed by another program or damaged)", 999},
                      ChangedRow{"TypeChanged", "UPDATE prefs SET type = 3, value = '123456' WHERE key = 'Money'",
                                 "not the value the game saved (changed by another program or damaged)", -1},
                      ChangedRow{"RowLost", "DELETE FROM prefs WHERE key = 'Money'",
                                 "lost from the file (damaged); reads as the default", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// One flipped byte inside a saved text: the file passes every check of its own.
TEST_F(PrefsDamage, AFlippedByteInAValueIsTold) {
    {
        std::string message;
        auto store = PrefsStore::OpenDirectory(directory.path, message);
        ASSERT_NE(store, nullptr) << message;
        // No Flush is called: destroying the store at the end of the block has to commit, or the
        // search for the text below would find nothing.
        store->SetString("SessionStartTime", "2026-12-25 10:00:00");
        store->SetInt("Money", 123456);
    }
    std::string bytes = Bytes(File());
    const size_t at = bytes.find("2026-12-25 10:00:00");
    ASSERT_NE(at, std::string::npos);
    // The last digit of the year goes from 6 to 7. The length is unchanged and the text stays
    // valid, so the database structure is as sound as before.
    bytes[at + 3] = '7';
    WriteBytes(File(), bytes);

    std::string message;
    auto store = PrefsStore::OpenDirectory(directory.path, message);
    ASSERT_NE(store, nullptr) << message;
    EXPECT_NE(message.find("key \"SessionStartTime\": not the value the game saved"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_EQ(store->GetInt("Money"), 123456);
}

// A save written before the game kept its checks opens as it is, and is checked from then on.
TEST_F(PrefsDamage, ASaveWithoutChecksOpensSilentlyAndIsCheckedFromThenOn) {
    WriteSave();
    {
        SqliteFile file(File());
        ASSERT_TRUE(file.Execute("DROP TABLE prefs_checks"));
    }
    std::string message;
    auto store = PrefsStore::OpenDirectory(directory.path, message);
    ASSERT_NE(store, nullptr) << message;
    EXPECT_TRUE(message.empty()) << message;
    EXPECT_EQ(store->GetInt("Money"), 123456);
    // Nothing was set in this session, so opening and closing alone must have written the missing
    // checks. Otherwise the next change, Key5 from 35 to 1, would go unnoticed.
    store.reset();
    {
        SqliteFile file(File());
        ASSERT_TRUE(file.Execute("UPDATE prefs SET value = 1 WHERE key = 'Key5'"));
    }
    store = PrefsStore::OpenDirectory(directory.path, message);
    EXPECT_NE(message.find("key \"Key5\": not the value the game saved"), std::string::npos) << message;
}

// What a game killed while playing leaves: the file (a closed save's), its write-ahead log holding
// the commits since, and the log's index, copied while the store is still open.
struct CrashImage {
    std::string file, log, index;
};

// Plays a save up to its sixth commit, copies its three files and leaves the directory empty. The
// salt marks whose save it is: with salt 0 the last commit has Money 5000 and Key299 2098, with
// salt 5 it has 5005 and 2103.
CrashImage KilledSave(const fs::path& directory, int salt) {
    std::string message;
    {
        // This first session ends normally, so the main file holds -1 for each key and no Money.
        // Those values identify a load that got nothing from the log.
        auto closed = PrefsStore::OpenDirectory(directory, message);
        for (int i = 0; i < 300; ++i) closed->SetInt("Key" + std::to_string(i), -1);
    }
    auto store = PrefsStore::OpenDirectory(directory, message);
    EXPECT_NE(store, nullptr) << message;
    for (int commit = 0; commit < 6; ++commit) {
        // Every commit rewrites all 300 keys along with Money, so a load that mixed two commits
        // would show values that do not belong together.
        for (int i = 0; i < 300; ++i) store->SetInt("Key" + std::to_string(i), i * 7 + commit + salt);
        store->SetInt("Money", 1000 * commit + salt);
        EXPECT_TRUE(store->Flush()) << store->error();
    }
    const fs::path file = directory / PrefsStore::fileName;
    // The copy must be taken before the reset below, since closing the last connection would fold
    // the log into the main file and delete it.
    CrashImage image{Bytes(file), Bytes(file.string() + "-wal"), Bytes(file.string() + "-shm")};
    store.reset();
    fs::remove_all(directory);
    fs::create_directories(directory);
    return image;
}

// The log another program's database leaves while it is open.
std::string ProgramLog(const fs::path& directory) {
    const fs::path file = directory / "scores.db";
    SqliteFile program(file);
    program.Execute("PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT, points INTEGER);");
    for (int i = 0; i < 100; ++i) program.Execute("INSERT INTO scores VALUES('p" + std::to_string(i) + "', " + std::to_string(i) + ")");
    // The result is read before the local connection is destroyed; once it closed, the log would
    // be gone.
    return Bytes(file.string() + "-wal");
}

struct LogDamage {
    const char* name;
    // Edits the killed save in place. The second argument offers parts of a different save to swap
    // in.
    std::function<void(CrashImage&, const CrashImage& other)> change;
    const char* told;   // nullptr: loads every committed value without a word
};

class PrefsLogDamage : public PrefsDamage, public ::testing::WithParamInterface<LogDamage> {};

// Puts a damaged crash image on disk and opens it. Either the last commit loads in silence, or the
// loss is told and what loads is still one consistent state of this save.
TEST_P(PrefsLogDamage, LoadsEveryCommitOrTellsWhatIsLost) {
    TempDirectory otherDirectory;
    CrashImage other = KilledSave(otherDirectory.path, 5);
    // From here on other.file holds a log and not a database; the LogOfAnotherProgram case takes
    // it from there.
    other.file = ProgramLog(otherDirectory.path);   // the program's log, where no change needs the other save's file
    CrashImage image = KilledSave(directory.path, 0);
    ASSERT_GT(image.log.size(), 10 * 4096u);
    ASSERT_FALSE(image.index.empty());
    GetParam().change(image, other);
    WriteBytes(File(), image.file);
    // An emptied string means the file is absent, so it is not created with zero length.
    if (!image.log.empty()) WriteBytes(File().string() + "-wal", image.log);
    if (!image.index.empty()) WriteBytes(File().string() + "-shm", image.index);

    std::string message;
    auto store = PrefsStore::OpenDirectory(directory.path, message);
    ASSERT_NE(store, nullptr) << message;
    if (!GetParam().told) {
        EXPECT_TRUE(message.empty()) << message;
        EXPECT_EQ(store->GetInt("Money", -1), 5000);
        EXPECT_EQ(store->GetInt("Key299", -1), 299 * 7 + 5);
        return;
    }
    EXPECT_NE(message.find(GetParam().told), std::string::npos) << message;
    EXPECT_EQ(message.rfind("prefs: ", 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    // Whatever loads is one of this save's commits as the game made it, never a mixture nor another's.
    const int money = store->GetInt("Money", -1);
    if (money >= 0) {
        // Money 3000 means commit 3, and Key299 must then be 2093 + 3 = 2096. A value from the
        // other save, such as 5005, leaves a remainder of 5 and fails.
        EXPECT_EQ(money % 1000, 0) << money;
        EXPECT_EQ(store->GetInt("Key299", -1), 299 * 7 + money / 1000);
    } else {
        // The default is -2 here because -1 is the stored value; with -1 as the default, a missing
        // key would look the same.
        EXPECT_EQ(store->GetInt("Key299", -2), -1) << "the closed save, before the commits the log held";
    }
    // A second opening has nothing more to tell.
    store.reset();
    store = PrefsStore::OpenDirectory(directory.path, message);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(message.empty()) << message;
}

// The mask is not zero, so the byte is sure to change whatever it held.
void FlipByte(std::string& bytes, size_t at) { bytes[at] = char(bytes[at] ^ 0x5a); }

// SQLite can rebuild the index from the log, so the cases that harm only the index expect no
// message. The log has a header of 32 bytes: keeping 20 cuts into it, and byte 13 lies inside it.
// Halving the log or flipping a byte 100 from its end leaves the header whole and harms frames
// behind it, so earlier commits may still load.
INSTANTIATE_TEST_SUITE_P(Logs, PrefsLogDamage,
    ::testing::Values(
        LogDamage{"Untouched", [](CrashImage&, const CrashImage&) {}, nullptr},
        LogDamage{"IndexLost", [](CrashImage& image, const CrashImage&) { image.index.clear(); }, nullptr},
        LogDamage{"IndexGarbage", [](CrashImage& image, const CrashImage&) {
                      // The length stays as it was, so only the content of the index is wrong.
                      for (size_t i = 0; i < image.index.size(); ++i) image.index[i] = char(i * 131 + 7);
                  }, nullptr},
        LogDamage{"IndexCutShort", [](CrashImage& image, const CrashImage&) { image.index.resize(40); }, nullptr},
        LogDamage{"LogLost", [](CrashImage& image, const CrashImage&) { image.log.clear(); }, "write-ahead log is gone"},
        LogDamage{"LogCutInHalf", [](CrashImage& image, const CrashImage&) { image.log.resize(image.log.size() / 2); },
                  "write-ahead log is cut or damaged"},
        LogDamage{"LogCutInItsHeader", [](CrashImage& image, const CrashImage&) { image.log.resize(20); },
                  "cut short within its header"},
        LogDamage{"LogHeaderFlipped", [](CrashImage& image, const CrashImage&) { FlipByte(image.log, 13); },
                  "damaged header"},
        LogDamage{"LogGarbage", [](CrashImage& image, const CrashImage&) {
                      // The first two bytes become 3 and 100, which is not how a write-ahead log
                      // starts.
                      for (size_t i = 0; i < image.log.size(); ++i) image.log[i] = char(i * 97 + 3);
                  }, "damaged header"},
        LogDamage{"LastFrameFlipped", [](CrashImage& image, const CrashImage&) { FlipByte(image.log, image.log.size() - 100); },
                  "write-ahead log is cut or damaged"},
        LogDamage{"IndexOfAnotherSave", [](CrashImage& image, const CrashImage& other) { image.index = other.index; }, nullptr},
        LogDamage{"LogOfAnotherSave", [](CrashImage& image, const CrashImage& other) { image.log = other.log; },
                  "holds another save's rows"},
        LogDamage{"LogAndIndexOfAnotherSave", [](CrashImage& image, const CrashImage& other) {
                      // Log and index come from the same save and agree with each other, so only
                      // the rows they bring can show that they do not belong to this file.
                      image.log = other.log;
                      image.index = other.index;
                  }, "holds another save's rows"},
        LogDamage{"LogOfAnotherProgram", [](CrashImage& image, const CrashImage& other) { image.log = other.file; },
                  "through its write-ahead log; the log moved aside"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another writer holding the file: the flush fails at once as busy, keeps its changes and commits
// them when the file is free again.
TEST_F(PrefsDamage, AHeldFileMakesFlushFailAsBusyAndKeepTheChanges) {
    std::string message;
    auto store = PrefsStore::OpenDirectory(directory.path, message);
    ASSERT_NE(store, nullptr) << message;
    SqliteFile other(File());
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, and holds
    // it until COMMIT.
    ASSERT_TRUE(other.Execute("BEGIN IMMEDIATE"));
    // Each round overwrites the same pending key, so after twenty failed flushes there is one
    // value left to write, 19.
    for (int frame = 0; frame < 20; ++frame) {
        store->SetInt("Money", frame);
        EXPECT_FALSE(store->Flush());
        EXPECT_TRUE(store->busy()) << store->error();
    }
    EXPECT_EQ(store->GetInt("Money"), 19);
    ASSERT_TRUE(other.Execute("COMMIT"));
    // No SetInt comes before this flush, so what it commits can only be the change kept from the
    // failed ones.
    EXPECT_TRUE(store->Flush()) << store->error();
    EXPECT_FALSE(store->busy());
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'Money'"), "19");
}

}  // namespace
