/*
 * Exercises PrefsStore, mostly against a real database in a temporary directory and in two tests
 * purely in memory. The usual path is to set values through one store, flush and close it, then
 * open the same file with a new store, so that what is checked has been through the disk. A second
 * raw connection, SqliteFile, serves to inspect the file, to plant rows that the store's own
 * setters would not write, or to hold a lock that makes a commit fail. Problems found on opening
 * come back in the fixture's message text, while those of a commit are read from the store's
 * error().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/SqliteFile.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

using testsupport::TempDirectory;

// GoogleTest builds a new fixture for each test, so each one starts with its own directory and no
// test sees another's file.
class PrefsStoreFile : public ::testing::Test {
protected:
    std::unique_ptr<PrefsStore> Open() {
        auto store = PrefsStore::OpenDirectory(directory.path, message);
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a store cannot do.
        EXPECT_NE(store, nullptr) << message;
        return store;
    }
    std::filesystem::path File() const { return directory.path / PrefsStore::fileName; }

    // Writes the changes, closes the store and opens the file again.
    std::unique_ptr<PrefsStore> Reopen(std::unique_ptr<PrefsStore> store) {
        // Flushing explicitly, rather than leaving it to the destructor, lets a failed commit show
        // up here with the store's own error text.
        EXPECT_TRUE(store->Flush()) << store->error();
        // The old store has to be gone before the next one opens, so that the values read
        // afterwards come from the file and not from a store that still holds them in memory.
        store.reset();
        return Open();
    }

    // The stores made in a test are locals of the test body, so they close before this member's
    // destructor removes the directory with the database in it.
    TempDirectory directory;
    // Filled by OpenDirectory through Open(). Tests that open more than once look at it after
    // their last open.
    std::string message;
};

}  // namespace

TEST_F(PrefsStoreFile, AFreshDirectoryGivesAnEmptyStoreWithoutComplaint) {
    auto store = Open();
    EXPECT_TRUE(store->All().empty());
    EXPECT_TRUE(message.empty()) << message;
    EXPECT_FALSE(store->inMemory());
    EXPECT_EQ(store->path(), File());
}

TEST_F(PrefsStoreFile, TheFileIsAWalDatabaseWithASchemaVersion) {
    // The returned store is a temporary that is destroyed at the end of this statement, so the
    // file is complete and closed before the raw connection looks at it.
    Open();
    SqliteFile file(File());
    // WAL mode is recorded in the database file itself, which is why a separate connection can see
    // it.
    EXPECT_EQ(file.Query("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(file.Query("PRAGMA user_version"), "1");
}

TEST_F(PrefsStoreFile, ValuesOfEachTypeSurviveAReopen) {
    auto store = Open();
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int
    // before the minus sign is applied.
    store->SetInt("Money", -2147483647 - 1);
    store->SetFloat("Process1", 0.375f);
    store->SetString("SoundCase", "On");
    store = Reopen(std::move(store));
    EXPECT_EQ(store->GetInt("Money"), -2147483647 - 1);
    // An exact comparison is fine here: 0.375 is 3/8, which a float holds without rounding.
    EXPECT_EQ(store->GetFloat("Process1"), 0.375f);
    EXPECT_EQ(store->GetString("SoundCase"), "On");
    EXPECT_TRUE(message.empty()) << message;
}

TEST_F(PrefsStoreFile, SettingAnotherTypeReplacesTheValue) {
    auto store = Open();
    store->SetInt("last_login_time", 5);
    store->SetString("last_login_time", "2024-01-01 10:00:00");
    // The old 5 must not show through the string. The default of -1 differs from it, so a stale
    // value would be noticed. The same holds after the reopen, where 2.5 proves that the float
    // getter does not convert the text either.
    EXPECT_EQ(store->GetInt("last_login_time", -1), -1);
    EXPECT_EQ(store->GetString("last_login_time"), "2024-01-01 10:00:00");
    store = Reopen(std::move(store));
    EXPECT_EQ(store->TypeOf("last_login_time"), PrefType::String);
    EXPECT_EQ(store->GetInt("last_login_time", -1), -1);
    EXPECT_EQ(store->GetFloat("last_login_time", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("last_login_time"), "2024-01-01 10:00:00");
}

TEST_F(PrefsStoreFile, ANonFiniteFloatKeepsItsKeyAndReadsAsTheDefault) {
    auto store = Open();
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("inf", std::numeric_limits<float>::infinity());
    // The default is returned before anything is saved, so the running store and the reopened one
    // agree. A NaN handed back would fail this check, since NaN equals nothing.
    EXPECT_EQ(store->GetFloat("nan", 4.0f), 4.0f);
    store = Reopen(std::move(store));
    for (const char* key : {"nan", "inf"}) {
        EXPECT_TRUE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetFloat(key, 4.0f), 4.0f) << key;
    }
    EXPECT_NE(message.find("key \"nan\": not a finite number; reads as the default"), std::string::npos) << message;
}

TEST_F(PrefsStoreFile, KeysAndTextsWithSqlCharactersRoundTrip) {
    // The key with an embedded NUL is given its length of 10, because a constructor taking just
    // the literal would stop after "nul". The plain "nul" is listed as well, so code that cuts
    // keys at the NUL would merge the two and leave 8 entries instead of 9.
    const std::vector<std::string> keys{"'); DROP TABLE prefs; --", "a\"b'c", "50%_off", "", "line\nbreak",
                                        std::string("nul\0inside", 10), "nul", "Sauce ✓ çğış", "?1"};
    auto store = Open();
    // Each key gets the text of its mirror image in the list plus a quote and a comment mark: key
    // 0 holds "?1'--" and the last key holds the DROP TABLE text. Awkward characters are thus
    // tried both as keys and as values, and a mix-up of rows changes the result.
    for (size_t i = 0; i < keys.size(); ++i) store->SetString(keys[i], keys[keys.size() - 1 - i] + "'--");
    store = Reopen(std::move(store));
    ASSERT_EQ(store->All().size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->GetString(keys[i]), keys[keys.size() - 1 - i] + "'--") << "key #" << i;
}

TEST_F(PrefsStoreFile, DeletionsReachTheFile) {
    auto store = Open();
    store->SetInt("keep", 1);
    store->SetInt("drop", 2);
    // The reopen puts both keys in the file first. Without it the deletion could cancel a pending
    // set in memory and never touch a stored row.
    store = Reopen(std::move(store));
    store->DeleteKey("drop");
    // Deleting a key that does not exist must not upset the commit of the real deletion beside it.
    store->DeleteKey("never there");
    store = Reopen(std::move(store));
    EXPECT_TRUE(store->HasKey("keep"));
    EXPECT_FALSE(store->HasKey("drop"));
}

TEST_F(PrefsStoreFile, DeleteAllThenSetKeepsOnlyTheNewValues) {
    auto store = Open();
    store->SetInt("old", 1);
    store = Reopen(std::move(store));
    // At the time of DeleteAll one key is already committed and this one is still pending, so both
    // kinds have to go. The set that follows must survive, which means the order of the calls has
    // to be kept in the commit.
    store->SetInt("also old", 2);
    store->DeleteAll();
    store->SetInt("new", 3);
    store = Reopen(std::move(store));
    ASSERT_EQ(store->All().size(), 1u);
    EXPECT_EQ(store->GetInt("new"), 3);
}

TEST_F(PrefsStoreFile, ClosingTheStoreCommitsWhatIsPending) {
    auto store = Open();
    store->SetInt("Session_Count", 3);
    // There is no Flush here, so the value can reach the file only through the closing of the
    // store.
    store.reset();
    EXPECT_EQ(Open()->GetInt("Session_Count"), 3);
}

TEST_F(PrefsStoreFile, AFailedCommitKeepsTheChangesForTheNextOne) {
    auto store = Open();
    SqliteFile other(File());
    // The open transaction of the second connection holds the write lock, so the store's commit
    // cannot go through until the COMMIT below releases it.
    ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE"));
    store->SetInt("TicketCount1", 7);
    EXPECT_FALSE(store->Flush());
    EXPECT_FALSE(store->error().empty());
    // A failed commit loses nothing: the change stays pending and can still be read, and a later
    // Flush writes it without a new SetInt.
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("TicketCount1"), 7);
    ASSERT_TRUE(other.Execute("COMMIT"));
    EXPECT_TRUE(store->Flush()) << store->error();
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'TicketCount1'"), "7");
}

TEST_F(PrefsStoreFile, SettingTheCommittedValueAgainCommitsNothing) {
    auto store = Open();
    store->SetInt("Counter1Bottle", 5);
    store->SetFloat("PlayerSpeed", 4.5f);
    ASSERT_TRUE(store->Flush());
    // Taken after the first commit as the baseline. Setting equal values leaves nothing pending,
    // and Flush then reports success without opening a transaction, so the count stays put.
    const long commits = store->committedTransactions();
    store->SetInt("Counter1Bottle", 5);
    store->SetFloat("PlayerSpeed", 4.5f);
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->committedTransactions(), commits);
}

// Each frame's values are set in turn and committed; the file must end with the last one.
struct SetsOverFrames {
    const char* name;
    std::vector<std::vector<float>> frames;
};

class PrefsStoreRepeatedSets : public PrefsStoreFile, public ::testing::WithParamInterface<SetsOverFrames> {};

TEST_P(PrefsStoreRepeatedSets, TheFileHoldsTheLastValueSet) {
    auto store = Open();
    float last = 0;
    for (const std::vector<float>& frame : GetParam().frames) {
        for (float value : frame) store->SetFloat("RateTimer", last = value);
        ASSERT_TRUE(store->Flush()) << store->error();
    }
    // No case ends on 99, so getting the default back would reveal a key that never reached the
    // file.
    float read = Reopen(std::move(store))->GetFloat("RateTimer", 99.0f);
    EXPECT_EQ(read, last);
    // Zero and minus zero compare equal, so the check above cannot tell them apart. The sign bit
    // can.
    EXPECT_EQ(std::signbit(read), std::signbit(last));
}

// These cases aim at the shortcut that skips sets of the committed value. In
// ChangedAndBackInOneFrame the file holds 2, then 3 and 2 are set before one commit: dropping the
// second set as unchanged would leave 3 pending and write it. The two zero cases catch a shortcut
// that compares with == and so takes -0 for 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsStoreRepeatedSets,
    ::testing::Values(SetsOverFrames{"SameValueEachFrame", {{2.0f}, {2.0f}, {2.0f}}},
                      SetsOverFrames{"ChangedAndBackInOneFrame", {{2.0f}, {3.0f, 2.0f}}},
                      SetsOverFrames{"BackToAnEarlierValue", {{2.0f}, {3.0f}, {2.0f}}},
                      SetsOverFrames{"ZeroAfterMinusZero", {{-0.0f}, {0.0f}}},
                      SetsOverFrames{"MinusZeroAfterZero", {{0.0f}, {-0.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreFile, TheCommittedValueSetAgainAfterAFailedCommitIsWritten) {
    auto store = Open();
    store->SetInt("TicketCount1", 7);
    ASSERT_TRUE(store->Flush());
    SqliteFile other(File());
    ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE"));
    store->SetInt("TicketCount1", 8);
    EXPECT_FALSE(store->Flush());
    // The file still holds 7 while the failed 8 is pending. Setting 7 has to replace that pending
    // 8; if it were skipped as equal to the committed value, the next Flush would write 8.
    store->SetInt("TicketCount1", 7);
    ASSERT_TRUE(other.Execute("COMMIT"));
    EXPECT_TRUE(store->Flush()) << store->error();
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'TicketCount1'"), "7");
}

TEST_F(PrefsStoreFile, AllListsEntriesSortedByKeyWithTheirTypes) {
    auto store = Open();
    // Inserted in the order b, c, a, so neither insertion order nor its reverse would pass for
    // sorted order.
    store->SetString("b", "text");
    store->SetFloat("c", 1.5f);
    store->SetInt("a", 2);
    std::vector<PrefEntry> entries = store->All();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].type, PrefType::Int);
    EXPECT_EQ(std::get<int>(entries[0].value), 2);
    EXPECT_EQ(entries[1].type, PrefType::String);
    EXPECT_EQ(std::get<std::string>(entries[1].value), "text");
    EXPECT_EQ(entries[2].type, PrefType::Float);
    EXPECT_STREQ(PrefTypeName(entries[2].type), "float");
}

// Rows that reached the file some other way are outside input.
struct PlantedRow {
    const char* name;
    const char* insert;   // into prefs(key, type, value)
    // The type the row's number stands for, 1 for Int, 2 for Float and 3 for String, which is kept
    // even though the value cannot be used.
    PrefType readAs;
    // The part of the message that follows the key name.
    const char* problem;
};

class PrefsStorePlantedRow : public PrefsStoreFile, public ::testing::WithParamInterface<PlantedRow> {};

TEST_P(PrefsStorePlantedRow, KeepsItsKeyAndReadsAsTheDefault) {
    // Opening and closing a store first creates the prefs table that the INSERT needs.
    Open().reset();
    {
        // The block closes the raw connection before the store opens, so the row is committed and
        // no lock is left behind.
        SqliteFile file(File());
        ASSERT_TRUE(file.Execute(std::string("INSERT INTO prefs(key, type, value) VALUES ") + GetParam().insert));
    }
    auto store = Open();
    EXPECT_TRUE(store->HasKey("planted"));
    EXPECT_EQ(store->TypeOf("planted"), GetParam().readAs);
    // All three getters must fall back, the one matching the row's type included. That one would
    // otherwise hand out a damaged value.
    EXPECT_EQ(store->GetInt("planted", 11), 11);
    EXPECT_EQ(store->GetFloat("planted", 1.25f), 1.25f);
    EXPECT_EQ(store->GetString("planted", "fallback"), "fallback");
    EXPECT_NE(message.find(std::string("key \"planted\": ") + GetParam().problem), std::string::npos) << message;
}

// Each value breaks its declared type in a different way. 1099511627776 is 2 to the power of 40,
// beyond the int maximum of 2147483647; 1e300 is a finite double but far above the largest float,
// about 3.4e38; '1.5' reads like a number but is given as text and is refused.
INSTANTIATE_TEST_SUITE_P(Rows, PrefsStorePlantedRow,
                         ::testing::Values(PlantedRow{"IntHoldingText", "('planted', 1, 'abc')", PrefType::Int,
                                                      "not a whole number in range"},
                                           PlantedRow{"IntOutOfRange", "('planted', 1, 1099511627776)", PrefType::Int,
                                                      "not a whole number in range"},
                                           PlantedRow{"IntHoldingReal", "('planted', 1, 2.5)", PrefType::Int,
                                                      "not a whole number in range"},
                                           PlantedRow{"FloatHoldingText", "('planted', 2, '1.5')", PrefType::Float,
                                                      "not a finite number"},
                                           PlantedRow{"FloatBeyondFloat", "('planted', 2, 1e300)", PrefType::Float,
                                                      "not a finite number"},
                                           PlantedRow{"StringHoldingBlob", "('planted', 3, x'00ff')",
                                                      PrefType::String, "not text"},
                                           PlantedRow{"StringHoldingNull", "('planted', 3, NULL)", PrefType::String,
                                                      "not text"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreFile, ARowOfUnknownTypeIsLeftOut) {
    Open().reset();
    {
        SqliteFile file(File());
        // Type 9 matches no known type, so unlike a bad value of a known type the key itself is
        // dropped. The good row beside it checks that loading carries on past the bad one.
        ASSERT_TRUE(file.Execute("INSERT INTO prefs(key, type, value) VALUES ('odd', 9, 1), ('fine', 1, 4)"));
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("odd"));
    EXPECT_EQ(store->GetInt("fine"), 4);
    EXPECT_NE(message.find("key \"odd\": unknown value type; left out"), std::string::npos) << message;
}

TEST_F(PrefsStoreFile, ADirectoryThatCannotBeMadeGivesNoStoreAndSaysWhy) {
    // The stream is a temporary and closes at once, leaving a regular file under that name. No
    // directory can be made below a file, so the open has to fail.
    std::ofstream(directory.path / "blocker") << "a file where the directory should be";
    auto store = PrefsStore::OpenDirectory(directory.path / "blocker" / "data", message);
    EXPECT_EQ(store, nullptr);
    EXPECT_NE(message.find("cannot make the directory"), std::string::npos) << message;
}

TEST(PrefsStoreMemory, HoldsValuesWithoutAFile) {
    auto store = PrefsStore::OpenInMemory();
    store->SetInt("rate", 1);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetInt("rate"), 1);
    EXPECT_TRUE(store->inMemory());
    EXPECT_TRUE(store->path().empty());
    store->DeleteKey("rate");
    EXPECT_FALSE(store->HasKey("rate"));
}

// Readers of HasKey look again only when the version moves, so it must move on every change of
// which keys exist and only then.
TEST(PrefsStoreMemory, TheKeySetVersionMovesExactlyWhenAKeyComesOrGoes) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to plain function pointers.
        void (*change)(PrefsStore&);
        bool moves;
    };
    const std::vector<Case> cases{
        {"a new key", [](PrefsStore& s) { s.SetInt("fresh", 1); }, true},
        {"a new value of a key there", [](PrefsStore& s) { s.SetInt("kept", 2); }, false},
        {"another type for a key there", [](PrefsStore& s) { s.SetString("kept", "two"); }, false},
        {"a key deleted", [](PrefsStore& s) { s.DeleteKey("kept"); }, true},
        {"a missing key deleted", [](PrefsStore& s) { s.DeleteKey("never"); }, false},
        {"every key deleted", [](PrefsStore& s) { s.DeleteAll(); }, true},
        {"a commit", [](PrefsStore& s) { s.SetInt("kept", 3), void(s.Flush()); }, false},
        {"reads", [](PrefsStore& s) { void(s.GetInt("kept")), void(s.HasKey("fresh")); }, false},
    };
    for (const Case& c : cases) {
        // Each case gets a new store holding one committed key, "kept", so no case depends on the
        // ones before it.
        auto store = PrefsStore::OpenInMemory();
        store->SetInt("kept", 1);
        ASSERT_TRUE(store->Flush());
        const long before = store->keySetVersion();
        c.change(*store);
        // Tests whether the version differs, not by how much or in which direction.
        EXPECT_EQ(store->keySetVersion() != before, c.moves) << c.what;
    }
}

TEST_F(PrefsStoreFile, NoTwoStoresShowTheSameKeySetVersion) {
    auto first = Open();
    first->SetInt("kept", 1);
    // A reader that remembers a version may be handed another store later. If numbers could repeat
    // between stores, it would take its old answers for current ones.
    const long firstVersion = first->keySetVersion();
    first = Reopen(std::move(first));   // the same keys, read back by a new store
    auto inMemory = PrefsStore::OpenInMemory();
    EXPECT_NE(first->keySetVersion(), firstVersion);
    EXPECT_NE(inMemory->keySetVersion(), first->keySetVersion());
}

TEST_F(PrefsStoreFile, AStoreInUseByAnotherConnectionOpensAsItIs) {
    auto first = Open();
    first->SetInt("daily", 3);
    ASSERT_TRUE(first->Flush());
    SqliteFile other(File());
    // The transaction stays open with an uncommitted row and the write lock held. In WAL mode
    // readers are not blocked and see the last commit, so the second store must find "daily" but
    // not "half done", and must not take the lock for a damaged file.
    ASSERT_TRUE(other.Execute("BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('half done', 1, 1)"));
    auto second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetInt("daily"), 3);
    EXPECT_FALSE(second->HasKey("half done"));
    EXPECT_TRUE(message.empty()) << message;
    EXPECT_TRUE(other.Execute("ROLLBACK"));
}

TEST_F(PrefsStoreFile, ABrokenFileWithAJournalGivesAFreshStore) {
    const std::string journal = "a journal of the broken file";
    // These 4096 bytes lack the header of a SQLite database, so the file cannot be opened as one.
    // The "-wal" file beside it has the name SQLite gives to its write-ahead log, so it would be
    // taken as belonging to any new database of that name.
    std::ofstream(File(), std::ios::binary) << std::string(4096, '\x5a');
    std::ofstream(File().string() + "-wal", std::ios::binary) << journal;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->All().empty());
    store->SetInt("fresh", 1);
    store = Reopen(std::move(store));
    EXPECT_EQ(store->GetInt("fresh"), 1);
    std::ifstream wal(File().string() + "-wal", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A log that does
    // not exist reads as empty, which passes too: what counts is that the old bytes are gone.
    std::string walBytes((std::istreambuf_iterator<char>(wal)), std::istreambuf_iterator<char>());
    EXPECT_EQ(walBytes.find(journal), std::string::npos);
}
