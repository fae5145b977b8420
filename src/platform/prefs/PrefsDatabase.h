// PrefsDatabase: the SQLite file behind a PrefsStore (inside the prefs folder only). One table
// prefs(key, type, value) and beside it prefs_checks(key, sum), the sum of each row as written (with
// the save's own id from prefs_save), to tell rows changed since; WAL journal, the schema version in PRAGMA user_version, and prepared
// statements with bound parameters for every key and value.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDatabase {
public:
    static constexpr int schemaVersion = 1;

    enum class OpenStatus { Opened, Corrupt, Unavailable };
    struct OpenResult {
        OpenStatus status = OpenStatus::Unavailable;
        std::string what;                        // why it is corrupt or unavailable
        std::unique_ptr<PrefsDatabase> database;
        std::vector<PrefEntry> entries;          // everything stored, values checked
        std::vector<std::string> problems;       // "<what>" per value that reads as the default
        long logFrames = -1;                     // frames SQLite found in the write-ahead log, -1 without one
        bool logOfAnotherSave = false;           // no database: its log holds another save's rows
    };

    // What a game that did not close left of the write-ahead log, read before SQLite opens the file
    // (SQLite drops a log it cannot read, and the frames after a cut, without a word). Nothing is
    // judged while another process holds the file.
    struct LogState {
        enum class Verdict { Sound, Damaged, Foreign, Missing };
        Verdict verdict = Verdict::Sound;
        std::string what;            // why, for Damaged, Foreign and Missing
        long committedFrames = 0;      // what the log index says was committed, 0 when it cannot tell
        long checkpointedFrames = 0;   // of those, already copied into the file itself
    };
    static LogState InspectLog(const std::filesystem::path& file);

    // Corrupt: the file is not a store of ours and may be moved aside. Unavailable: it could not be
    // reached (locked, no permission, disk error) and must be left alone.
    static OpenResult Open(const std::filesystem::path& file);
    ~PrefsDatabase();

    bool Begin();
    bool ClearAll();
    bool Put(std::string_view key, PrefType type, const PrefValue& value);
    bool Remove(std::string_view key);
    bool Commit();
    void Rollback();
    std::string LastError() const;
    bool LastErrorIsBusy() const;   // another connection holds the file
    void WaitWhenBusy();            // from now on a commit waits a while for another writer (closing)

private:
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    enum class StatementId { Begin, Commit, Rollback, ClearAll, Put, Remove, ClearChecks, PutCheck, RemoveCheck, Count };

    explicit PrefsDatabase(sqlite3* connection) : connection(connection) {}
    OpenStatus Prepare(std::string& what);
    bool Run(StatementId id);
    sqlite3_stmt* Get(StatementId id) const { return statements[size_t(id)].get(); }

    sqlite3* connection;
    std::optional<int64_t> saveId;   // mixed into every row's sum
    Statement statements[size_t(StatementId::Count)];
};

}  // namespace engine
