// PrefsStore: the saved values of the game, string keys to an int, a float or a string. A key holds one
// type at a time; setting another type replaces it. Reads come from memory; writes are collected and
// committed together by Flush (the frame's end, quit, pause, Save) in one SQLite transaction.
//
// Values read back from disk are outside input: an unreadable value (a float that is not finite, a
// value whose stored form does not match its type, an int out of range) keeps its key present and
// reads as the caller's default. A row that is not what the game wrote (a damaged byte, another
// program's change) or that went missing is told by its key when the file opens, once.
//
// Index: opening | values | committing | inspection
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PrefsDatabase;

enum class PrefType { Int, Float, String };

// std::monostate: the key exists but its saved value could not be read.
using PrefValue = std::variant<std::monostate, int, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefType type = PrefType::Int;
    PrefValue value;
};

const char* PrefTypeName(PrefType type);   // "int", "float", "string"

class PrefsStore {
public:
    static constexpr const char* fileName = "prefs.sqlite";

    // Opening. OpenDirectory opens (or creates) <directory>/prefs.sqlite. A file that is not a store
    // of ours (not a database, failing its check, another schema) is moved aside to
    // prefs.sqlite.corrupt-<UTC time> and an empty store is started; `message` then says so, one
    // "prefs: <path>: <what>" line per problem, and stays empty when all went well. Returns null only
    // when no file store can be had (directory not writable, file locked, disk error); `message` says why.
    static std::unique_ptr<PrefsStore> OpenDirectory(const std::filesystem::path& directory,
                                                     std::string& message);
    static std::unique_ptr<PrefsStore> OpenInMemory();
    ~PrefsStore();   // commits what is still pending
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Values. A missing key, a key of another type or an unreadable value gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    std::optional<PrefType> TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Committing. Flush commits every pending change in one transaction; false (with `error` set and
    // the changes kept for the next flush) when the database refused. It never waits for another
    // writer: a held file fails at once (busy()). In memory it only forgets them.
    bool Flush();
    bool HasPendingChanges() const { return clearAllPending || !pending.empty(); }
    size_t PendingChangeCount() const { return pending.size(); }
    long committedTransactions() const { return commits; }   // flushes that had changes to commit
    // Changes whenever a key comes or goes, and differs between stores, so that a reader of HasKey
    // can tell when to look again.
    long keySetVersion() const { return keyVersion; }
    const std::string& error() const { return lastError; }
    bool busy() const { return lastFlushBusy; }   // the last flush failed because another writer held the file

    // Inspection: every entry sorted by key, for `tater prefs dump` and state dumps.
    std::vector<PrefEntry> All() const;
    bool inMemory() const { return database == nullptr; }
    const std::filesystem::path& path() const { return filePath; }   // empty in memory

private:
    struct Stored {
        PrefType type;
        PrefValue value;
        bool written = false;   // the file holds this value as this store committed it
    };
    using Table = std::map<std::string, Stored, std::less<>>;
    using PendingTable = std::map<std::string, std::optional<Stored>, std::less<>>;   // nullopt: delete

    PrefsStore();
    void KeySetChanged();
    void Set(std::string_view key, PrefType type, PrefValue value);
    const Stored* Find(std::string_view key, PrefType type) const;

    Table values;
    PendingTable pending;
    bool clearAllPending = false;
    std::unique_ptr<PrefsDatabase> database;
    std::filesystem::path filePath;
    std::string lastError;
    bool lastFlushBusy = false;
    long commits = 0;
    long keyVersion = 0;
};

}  // namespace engine
