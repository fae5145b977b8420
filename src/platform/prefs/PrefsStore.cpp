/*
 * Keeps typed values in one map for reading and collects changes in a second map until Flush sends
 * them to SQLite in a single transaction. Opening deals with the write-ahead log first, then the
 * database file, and finally copies the rows into memory, so the getters need no database access.
 * Set, DeleteKey and DeleteAll change both maps together, which lets a read see a change before it
 * is committed.
 */
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <system_error>

#include "platform/clock/DateTime.h"
#include "platform/prefs/PrefsDatabase.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

long lastKeySetVersion = 0;   // shared by every store, so that no two stores show the same version

// The moment a broken file was found, in real UTC time whatever the game's clock says.
std::string CorruptSuffix() {
    using namespace std::chrono;
    int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return ".corrupt-" + DateTime::FromEpochMilliseconds(now).ToString("yyyyMMdd'T'HHmmss'Z'");
}

// The suffix counts whole seconds, so two files set aside in the same second would share a name,
// and fs::rename would replace the first with the second. The loop appends -2, -3 and so on until
// a name is free; an error from exists reads as false and ends it.
fs::path FreeAsideName(const fs::path& file) {
    fs::path aside = file.string() + CorruptSuffix();
    std::error_code error;
    for (int attempt = 2; fs::exists(aside, error); ++attempt)
        aside = file.string() + CorruptSuffix() + "-" + std::to_string(attempt);
    return aside;
}

// Moves the file and its WAL companions aside; the companions are the broken file's, not a new one's.
bool MoveAside(const fs::path& file, const fs::path& aside, std::string& why) {
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) {
        why = error.message();
        return false;
    }
    // SQLite finds a log by the database's name plus -wal, so the companions keep their endings
    // under the new name.
    for (const char* companion : {"-wal", "-shm"}) {
        fs::path from = file.string() + companion;
        if (fs::exists(from, error)) fs::rename(from, aside.string() + companion, error);
    }
    return true;
}

// Floats by their bits, so that 0 does not stand for -0 and a NaN is written like any change.
bool SameSavedValue(const PrefValue& a, const PrefValue& b) {
    const float* x = std::get_if<float>(&a);
    const float* y = std::get_if<float>(&b);
    if (x && y) return std::memcmp(x, y, sizeof *x) == 0;
    return a == b;
}

void AddLine(std::string& message, const std::string& line) {
    if (!message.empty()) message += '\n';
    message += line;
}

}  // namespace

const char* PrefTypeName(PrefType type) {
    // Indexed by the enumerator's number, so the order must follow PrefType and a new type needs
    // its name here.
    static constexpr const char* names[] = {"int", "float", "string"};
    return names[size_t(type)];
}

PrefsStore::PrefsStore() { KeySetChanged(); }

void PrefsStore::KeySetChanged() { keyVersion = ++lastKeySetVersion; }

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

std::unique_ptr<PrefsStore> PrefsStore::OpenDirectory(const fs::path& directory, std::string& message) {
    message.clear();
    fs::path file = directory / fileName;
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
        AddLine(message, "prefs: " + directory.string() + ": cannot make the directory (" + error.message() + ")");
        return nullptr;
    }
    // A log that SQLite would drop, or replay onto the wrong file, is set aside before it opens the
    // file; a sound one is copied first, kept only if its replay comes up short of what was committed.
    using Verdict = PrefsDatabase::LogState::Verdict;
    const PrefsDatabase::LogState log = PrefsDatabase::InspectLog(file);
    const fs::path logFile = file.string() + "-wal";
    fs::path logCopy;
    if (log.verdict == Verdict::Damaged || log.verdict == Verdict::Foreign) {
        fs::path aside = FreeAsideName(logFile);
        fs::rename(logFile, aside, error);
        // The -shm file indexes the log that has just gone, so it goes too, but only if the rename
        // worked.
        if (!error) fs::remove(file.string() + "-shm", error);
        AddLine(message, "prefs: " + file.string() + ": " + log.what + "; moved aside to " + aside.string() +
                             ", the changes since its last checkpoint are lost");
    } else if (log.verdict == Verdict::Missing) {
        AddLine(message, "prefs: " + file.string() + ": " + log.what + "; the changes since its last checkpoint are lost");
    } else if (log.committedFrames > log.checkpointedFrames) {
        // Commits beyond the checkpointed frames are held by the log alone, so only then is a copy
        // worth making. An empty logCopy afterwards means there is none, also when copying failed.
        logCopy = FreeAsideName(logFile);
        if (!fs::copy_file(logFile, logCopy, error)) logCopy.clear();
    }
    PrefsDatabase::OpenResult opened = PrefsDatabase::Open(file);
    if (opened.logOfAnotherSave) {
        opened = {};
        fs::path aside = FreeAsideName(logFile);
        fs::rename(logFile, aside, error);
        if (!error) fs::remove(file.string() + "-shm", error);
        if (!logCopy.empty()) fs::remove(logCopy, error);
        logCopy.clear();
        AddLine(message, "prefs: " + file.string() + ": its write-ahead log holds another save's rows; moved aside to " +
                             aside.string() + ", the changes since its last checkpoint are lost");
        opened = PrefsDatabase::Open(file);
    }
    if (!logCopy.empty()) {
        // Frames already checkpointed count as saved even if the open did not read them from the
        // log. With 10 committed, 4 checkpointed and 7 read, the larger of 7 and 4 is below 10, so
        // the copy stays and the message says 7 of 10; with all 10 read the copy is removed.
        if (opened.status == PrefsDatabase::OpenStatus::Opened && std::max(opened.logFrames, log.checkpointedFrames) < log.committedFrames)
            AddLine(message, "prefs: " + file.string() + ": its write-ahead log is cut or damaged (" +
                                 std::to_string(std::max(0L, opened.logFrames)) + " of " +
                                 std::to_string(log.committedFrames) + " committed frames could be read); kept as " +
                                 logCopy.string() + ", the changes after the last readable commit are lost");
        else
            fs::remove(logCopy, error);
    }
    // A file that reads as broken only through its log (another program's log, pages that do not
    // fit) keeps its own contents: the log goes aside, and the file is moved only if it fails alone.
    if (opened.status == PrefsDatabase::OpenStatus::Corrupt && fs::exists(logFile, error) && fs::file_size(logFile, error) > 0) {
        const std::string what = opened.what;
        opened = {};
        fs::path aside = FreeAsideName(logFile);
        fs::rename(logFile, aside, error);
        if (!error) {
            fs::remove(file.string() + "-shm", error);
            opened = PrefsDatabase::Open(file);
            if (opened.status == PrefsDatabase::OpenStatus::Opened)
                AddLine(message, "prefs: " + file.string() + ": " + what + " through its write-ahead log; the log moved aside to " +
                                     aside.string() + ", the changes since its last checkpoint are lost");
        } else {
            // The result was emptied above, so the file is opened again with its log still there
            // to give the checks below a status.
            opened = PrefsDatabase::Open(file);
        }
    }
    if (opened.status == PrefsDatabase::OpenStatus::Corrupt) {
        fs::path aside = FreeAsideName(file);
        std::string why;
        if (!MoveAside(file, aside, why)) {
            AddLine(message, "prefs: " + file.string() + ": " + opened.what + "; cannot move it aside (" + why + ")");
            return nullptr;
        }
        AddLine(message, "prefs: " + file.string() + ": " + opened.what + "; moved aside to " + aside.string() +
                             ", starting with an empty save");
        opened = PrefsDatabase::Open(file);
    }
    if (opened.status != PrefsDatabase::OpenStatus::Opened) {
        AddLine(message, "prefs: " + file.string() + ": " + opened.what);
        return nullptr;
    }
    for (const std::string& problem : opened.problems) AddLine(message, "prefs: " + file.string() + ": " + problem);

    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->database = std::move(opened.database);
    store->filePath = file;
    // Loaded entries start with written false, so the first Set of a key goes to the file even
    // when the value is equal.
    for (PrefEntry& entry : opened.entries)
        store->values.emplace(std::move(entry.key), Stored{entry.type, std::move(entry.value)});
    store->KeySetChanged();
    return store;
}

// The last commit may wait a while for another writer: no frame follows to try again.
PrefsStore::~PrefsStore() {
    if (database && HasPendingChanges()) database->WaitWhenBusy();
    Flush();
}

// Gives null for a missing key and for a key of another type alike, so the getters never convert:
// a key holding the int 3 read by GetFloat gives the default.
const PrefsStore::Stored* PrefsStore::Find(std::string_view key, PrefType type) const {
    auto found = values.find(key);
    return found != values.end() && found->second.type == type ? &found->second : nullptr;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const Stored* stored = Find(key, PrefType::Int);
    // A matching type is not enough: an unreadable value keeps its type but holds monostate, for
    // which get_if gives null.
    const int* value = stored ? std::get_if<int>(&stored->value) : nullptr;
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Stored* stored = Find(key, PrefType::Float);
    const float* value = stored ? std::get_if<float>(&stored->value) : nullptr;
    // SetFloat stores and commits a NaN or infinity as it is; only this read turns it into the
    // default.
    return value && std::isfinite(*value) ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Stored* stored = Find(key, PrefType::String);
    const std::string* value = stored ? std::get_if<std::string>(&stored->value) : nullptr;
    return value ? *value : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, PrefType::Int, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, PrefType::Float, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, PrefType::String, std::string(value));
}

// Writes the new value to both maps. A key with a pending change never takes the early return:
// after a committed 5, setting 6 and then 5 again must replace the pending 6, or Flush would write
// 6.
void PrefsStore::Set(std::string_view key, PrefType type, PrefValue value) {
    auto slot = values.find(key);
    auto pendingSlot = pending.find(key);
    // Setting what this store already committed changes nothing on disk: no write, no commit.
    if (slot != values.end() && slot->second.written && pendingSlot == pending.end() && slot->second.type == type &&
        SameSavedValue(slot->second.value, value))
        return;
    if (pendingSlot != pending.end())
        pendingSlot->second = Stored{type, value};
    else
        pending.emplace(std::string(key), Stored{type, value});
    // The new entry has written false until a Flush succeeds. Replacing a value, even with another
    // type, keeps the key set as it was, so the version moves only for a new key.
    if (slot != values.end())
        slot->second = Stored{type, std::move(value)};
    else {
        values.emplace(std::string(key), Stored{type, std::move(value)});
        KeySetChanged();
    }
}

bool PrefsStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

std::optional<PrefType> PrefsStore::TypeOf(std::string_view key) const {
    auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second.type;
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto slot = values.find(key);
    if (slot == values.end()) return;
    values.erase(slot);
    KeySetChanged();
    auto pendingSlot = pending.find(key);
    // An empty optional asks Flush to remove the row. It also replaces a Set not yet committed,
    // without checking whether the file ever had the key.
    if (pendingSlot != pending.end())
        pendingSlot->second.reset();
    else
        pending.emplace(std::string(key), std::nullopt);
}

void PrefsStore::DeleteAll() {
    values.clear();
    KeySetChanged();
    // Earlier changes have no meaning once the whole table goes, so the flag stands for them all.
    // Changes made after this collect in pending again.
    pending.clear();
    clearAllPending = true;
}

bool PrefsStore::Flush() {
    if (!HasPendingChanges()) return true;
    if (database) {
        // Clearing comes before the pending writes because those were made after DeleteAll: with
        // DeleteAll followed by SetInt of a to 1, the reverse order would wipe a. The first step
        // that fails stops the rest.
        bool written = database->Begin() && (!clearAllPending || database->ClearAll());
        for (auto it = pending.begin(); written && it != pending.end(); ++it) {
            const auto& [key, change] = *it;
            written = change ? database->Put(key, change->type, change->value) : database->Remove(key);
        }
        written = written && database->Commit();
        if (!written) {
            // Read before Rollback, so that its own outcome cannot replace the reason. Pending
            // changes and the clear flag are left alone for the next Flush.
            lastError = database->LastError();
            lastFlushBusy = database->LastErrorIsBusy();
            database->Rollback();
            return false;
        }
    }
    // Runs before pending is emptied, because only the keys in it were just committed. From here
    // on Set skips an equal value for them, in memory too.
    for (const auto& [key, change] : pending)
        if (change)
            if (auto slot = values.find(key); slot != values.end()) slot->second.written = true;
    pending.clear();
    clearAllPending = false;
    lastError.clear();
    lastFlushBusy = false;
    ++commits;
    return true;
}

std::vector<PrefEntry> PrefsStore::All() const {
    std::vector<PrefEntry> entries;
    entries.reserve(values.size());
    for (const auto& [key, stored] : values) entries.push_back({key, stored.type, stored.value});
    return entries;
}

}  // namespace engine
