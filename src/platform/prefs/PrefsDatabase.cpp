#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

// Opening may wait a while for another process (a save tool) to finish; a frame's commit never
// waits: a save held by another writer is tried again at the next frame's end.
constexpr int openBusyTimeoutMilliseconds = 2000;
constexpr int commitBusyTimeoutMilliseconds = 0;

constexpr size_t headerSize = 100;
constexpr char headerMagic[] = "SQLite format 3";   // with its closing zero, the file's first 16 bytes

struct TypeCode {
    PrefType type;
    int code;
};
constexpr std::array<TypeCode, 3> typeCodes{{{PrefType::Int, 1}, {PrefType::Float, 2}, {PrefType::String, 3}}};

int CodeOf(PrefType type) {
    for (const TypeCode& entry : typeCodes)
        if (entry.type == type) return entry.code;
    return 0;
}

std::optional<PrefType> TypeOfCode(int64_t code) {
    for (const TypeCode& entry : typeCodes)
        if (entry.code == code) return entry.type;
    return std::nullopt;
}

// prefs_checks holds, per key, a sum of the row as the game wrote it, so that a row changed by damage
// (a flipped byte reads as a sound database) or by another program is told, not loaded in silence.
// A save without the table (an older one) gets it on opening.
constexpr const char* createChecks =
    "CREATE TABLE IF NOT EXISTS prefs_checks(key TEXT PRIMARY KEY NOT NULL, sum INTEGER NOT NULL) WITHOUT ROWID;";

// Each save has an id of its own, mixed into every row's sum, so that the rows of another save (its
// write-ahead log replayed onto this file) do not pass for this one's.
constexpr const char* createSaveId =
    "CREATE TABLE IF NOT EXISTS prefs_save(id INTEGER NOT NULL);"
    "INSERT INTO prefs_save(id) SELECT random() WHERE NOT EXISTS (SELECT 1 FROM prefs_save);";

constexpr const char* createSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS prefs_checks(key TEXT PRIMARY KEY NOT NULL, sum INTEGER NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

constexpr std::array<const char*, 9> statementTexts{
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "DELETE FROM prefs",
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs_checks",
    "INSERT INTO prefs_checks(key, sum) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET sum = excluded.sum",
    "DELETE FROM prefs_checks WHERE key = ?1",
};

constexpr const char* selectAll = "SELECT key, type, value FROM prefs ORDER BY key";

bool IsCorruption(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

using Status = PrefsDatabase::OpenStatus;

Status Classify(int code, sqlite3* connection, std::string& what) {
    what = (code & 0xff) == SQLITE_NOTADB ? "not a database" : sqlite3_errmsg(connection);
    return IsCorruption(code) ? Status::Corrupt : Status::Unavailable;
}

// Keys are outside input too: quoted, with control characters shown as escapes.
std::string QuotedKey(std::string_view key) {
    std::string quoted = "key \"";
    for (char c : key) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || c == '"' || c == '\\') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using LocalStatement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

struct ConnectionCloser {
    void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// Runs a constant query and gives the first column of its first row.
int QueryFirst(sqlite3* connection, const char* sql, std::string& text) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr);
    LocalStatement statement(raw);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(raw);
    if (code == SQLITE_ROW) {
        const unsigned char* value = sqlite3_column_text(raw, 0);
        text = value ? reinterpret_cast<const char*>(value) : "";
        return SQLITE_OK;
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// A message from the file itself (a check's report) may run over lines; ours are one line each.
std::string OneLine(std::string_view text) {
    std::string line;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            if (!line.empty() && line.back() != ' ') line += "; ";
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            line += c;
        }
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == ';')) line.pop_back();
    return line;
}

uint32_t BigEndian(const unsigned char* bytes, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

// A file cut short reads as a smaller, sound database (the lost page is simply not there), so its
// length is checked against its own header before the database is opened. A file being written
// through a WAL may lag its header; only a length that is not whole pages counts then.
Status CheckLength(const std::filesystem::path& file, std::string& what) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size == 0) return Status::Opened;   // missing or new: sqlite makes it
    if (size < headerSize) {
        what = "cut short (" + std::to_string(size) + " bytes, less than a database header)";
        return Status::Corrupt;
    }
    unsigned char header[headerSize];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), headerSize)) return Status::Opened;   // sqlite tells
    if (std::memcmp(header, headerMagic, sizeof headerMagic) != 0) return Status::Opened;   // "not a database"
    const uint32_t pageSize = BigEndian(header + 16, 2) == 1 ? 65536 : BigEndian(header + 16, 2);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return Status::Opened;   // sqlite tells
    if (size % pageSize != 0) {
        what = "cut short (" + std::to_string(size) + " bytes, not a whole number of " + std::to_string(pageSize) + "-byte pages)";
        return Status::Corrupt;
    }
    const uint32_t pages = BigEndian(header + 28, 4);
    const bool pagesValid = BigEndian(header + 24, 4) == BigEndian(header + 92, 4);
    std::filesystem::path wal = file.string() + "-wal";
    const bool walInUse = std::filesystem::exists(wal, error) && std::filesystem::file_size(wal, error) > 0;
    if (pagesValid && !walInUse && pages > 0 && uint64_t(pages) * pageSize > size) {
        what = "cut short (" + std::to_string(size / pageSize) + " of its " + std::to_string(pages) + " pages)";
        return Status::Corrupt;
    }
    return Status::Opened;
}

// The write-ahead log and its index, as SQLite lays them out: a 32-byte log header (big-endian
// fields, checksummed), frames of 24 bytes plus a page, and in -shm two copies of a 48-byte index
// header in the machine's order, the second half of each a checksum of the first 40 bytes.
constexpr size_t logHeaderSize = 32;
constexpr size_t frameHeaderSize = 24;
constexpr size_t indexHeaderSize = 48;
constexpr uint32_t logMagic = 0x377f0682;
constexpr uint32_t logVersion = 3007000;
constexpr off_t indexInUseByte = 128;   // every open connection holds a shared lock on it

uint32_t LittleEndian(const unsigned char* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

uint32_t BigEndianWord(const unsigned char* bytes) { return BigEndian(bytes, 4); }

uint32_t NativeWord(const unsigned char* bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

void LogChecksum(const unsigned char* bytes, size_t count, uint32_t (*word)(const unsigned char*), uint32_t sum[2]) {
    sum[0] = sum[1] = 0;
    for (size_t i = 0; i + 8 <= count; i += 8) {
        sum[0] += word(bytes + i) + sum[1];
        sum[1] += word(bytes + i + 4) + sum[0];
    }
}

std::string ReadPrefix(const std::filesystem::path& file, size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), std::streamsize(count));
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

// Whether another process has the file open: SQLite's connections hold a read lock in the index.
bool IndexInUse(const std::filesystem::path& index) {
    const int descriptor = ::open(index.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = indexInUseByte;
    lock.l_len = 1;
    const bool held = ::fcntl(descriptor, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(descriptor);
    return held;
}

// A table named prefs in a file of our version is still someone else's unless it has our columns.
Status CheckTable(sqlite3* connection, std::string& what) {
    std::string columns;
    if (int code = QueryFirst(connection,
                              "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY cid)",
                              columns))
        return Classify(code, connection, what);
    if (columns == "key,type,value") return Status::Opened;
    what = columns.empty() ? "another schema (no prefs table)" : "another schema (prefs columns " + OneLine(columns) + ")";
    return Status::Corrupt;
}

// Whether the file is a store of ours. Nothing is written before it is known to be one.
Status CheckSchema(sqlite3* connection, std::string& what, bool& fresh) {
    std::string version, check, tables;
    if (int code = QueryFirst(connection, "PRAGMA user_version", version)) return Classify(code, connection, what);
    if (int code = QueryFirst(connection, "PRAGMA quick_check", check)) return Classify(code, connection, what);
    if (check != "ok") {
        what = "failed its check (" + OneLine(check) + ")";
        return Status::Corrupt;
    }
    if (version == "0") {
        if (int code = QueryFirst(connection, "SELECT count(*) FROM sqlite_master", tables))
            return Classify(code, connection, what);
        if (tables != "0") {
            what = "a database of something else (tables but no schema version)";
            return Status::Corrupt;
        }
        fresh = true;
    } else if (version != std::to_string(PrefsDatabase::schemaVersion)) {
        what = "schema version " + OneLine(version) + ", expected " + std::to_string(PrefsDatabase::schemaVersion);
        return Status::Corrupt;
    } else if (Status table = CheckTable(connection, what); table != Status::Opened) {
        return table;
    }
    return Status::Opened;
}

// Makes a checked file (or a new one) ready for play: WAL journal, and the schema in a new file.
Status PrepareFile(sqlite3* connection, std::string& what) {
    std::string version, mode;
    if (int code = QueryFirst(connection, "PRAGMA user_version", version)) return Classify(code, connection, what);
    if (int code = QueryFirst(connection, "PRAGMA journal_mode=WAL", mode)) return Classify(code, connection, what);
    // With WAL a crash keeps the file sound and loses at most the last commits; no sync per frame.
    if (int code = sqlite3_exec(connection, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr))
        return Classify(code, connection, what);
    if (version == "0" && sqlite3_exec(connection, createSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Status status = Classify(sqlite3_errcode(connection), connection, what);
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
        return status;
    }
    return Status::Opened;
}

// FNV-1a over a row's key, type and value, each column with its storage class, so that the sum of a
// row read back equals that of the values the game bound when it wrote the row.
class RowSum {
public:
    RowSum() = default;
    explicit RowSum(int64_t state) : sum(uint64_t(state)) {}

    RowSum& Bytes(const void* data, size_t count) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < count; ++i) sum = (sum ^ bytes[i]) * 0x100000001b3ull;
        return *this;
    }
    RowSum& Whole(int64_t value) { return Class(SQLITE_INTEGER).Number(uint64_t(value)); }
    RowSum& Real(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return Class(SQLITE_FLOAT).Number(bits);
    }
    RowSum& Text(std::string_view text) { return Class(SQLITE_TEXT).Bytes(text.data(), text.size()); }
    RowSum& Null() { return Class(SQLITE_NULL); }
    RowSum& Column(sqlite3_stmt* row, int column) {
        switch (sqlite3_column_type(row, column)) {
            case SQLITE_INTEGER: return Whole(sqlite3_column_int64(row, column));
            case SQLITE_FLOAT: return Real(sqlite3_column_double(row, column));
            case SQLITE_NULL: return Null();
            default: {
                const int type = sqlite3_column_type(row, column);
                const void* data = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(row, column))
                                                       : sqlite3_column_blob(row, column);
                return Class(type).Bytes(data, size_t(sqlite3_column_bytes(row, column)));
            }
        }
    }
    int64_t value() const { return int64_t(sum); }

private:
    RowSum& Class(int storageClass) {
        const unsigned char code = static_cast<unsigned char>(storageClass);
        return Bytes(&code, 1);
    }
    RowSum& Number(uint64_t bits) {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
        return Bytes(bytes, sizeof bytes);
    }

    uint64_t sum = 0xcbf29ce484222325ull;
};

int64_t SumOfRow(sqlite3_stmt* row) { return RowSum().Column(row, 0).Column(row, 1).Column(row, 2).value(); }

int64_t Sealed(int64_t sum, std::optional<int64_t> saveId) { return saveId ? RowSum(sum).Whole(*saveId).value() : sum; }

std::optional<int64_t> ReadSaveId(sqlite3* connection) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(connection, "SELECT id FROM prefs_save LIMIT 1", -1, &raw, nullptr);
    LocalStatement statement(raw);
    if (code == SQLITE_OK && sqlite3_step(raw) == SQLITE_ROW && sqlite3_column_type(raw, 0) == SQLITE_INTEGER)
        return sqlite3_column_int64(raw, 0);
    return std::nullopt;
}

PrefValue ReadInt(sqlite3_stmt* row, std::string& what) {
    if (sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
        sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value >= INT_MIN && value <= INT_MAX) return int(value);
    }
    what = "not a whole number in range";
    return {};
}

PrefValue ReadFloat(sqlite3_stmt* row, std::string& what) {
    int columnType = sqlite3_column_type(row, 2);
    if (columnType == SQLITE_FLOAT || columnType == SQLITE_INTEGER) {
        double value = sqlite3_column_double(row, 2);
        if (std::isfinite(value) && std::fabs(value) <= FLT_MAX) return float(value);
    }
    what = "not a finite number";
    return {};
}

PrefValue ReadText(sqlite3_stmt* row, std::string& what) {
    if (sqlite3_column_type(row, 2) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        return std::string(text, size_t(sqlite3_column_bytes(row, 2)));
    }
    what = "not text";
    return {};
}

std::optional<PrefEntry> ReadRow(sqlite3_stmt* row, std::vector<std::string>& problems) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        problems.push_back("a key that is not text; left out");
        return std::nullopt;
    }
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    PrefEntry entry{std::string(keyText, size_t(sqlite3_column_bytes(row, 0))), PrefType::Int, {}};
    std::optional<PrefType> type;
    if (sqlite3_column_type(row, 1) == SQLITE_INTEGER) type = TypeOfCode(sqlite3_column_int64(row, 1));
    if (!type) {
        problems.push_back(QuotedKey(entry.key) + ": unknown value type; left out");
        return std::nullopt;
    }
    entry.type = *type;
    std::string what;
    static constexpr PrefValue (*readers[])(sqlite3_stmt*, std::string&) = {ReadInt, ReadFloat, ReadText};   // by PrefType
    entry.value = readers[size_t(*type)](row, what);
    if (!what.empty()) problems.push_back(QuotedKey(entry.key) + ": " + what + "; reads as the default");
    return entry;
}

using RowSums = std::map<std::string, int64_t, std::less<>>;

Status ReadEverything(sqlite3* connection, PrefsDatabase::OpenResult& result, RowSums& sums) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(connection, selectAll, -1, &raw, nullptr);
    LocalStatement statement(raw);
    while (code == SQLITE_OK && (code = sqlite3_step(raw)) == SQLITE_ROW) {
        if (sqlite3_column_type(raw, 0) == SQLITE_TEXT)
            sums[std::string(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)), size_t(sqlite3_column_bytes(raw, 0)))] =
                SumOfRow(raw);
        if (auto entry = ReadRow(raw, result.problems)) result.entries.push_back(std::move(*entry));
        code = SQLITE_OK;
    }
    if (code == SQLITE_DONE) return Status::Opened;
    Status status = Classify(code, connection, result.what);
    if ((code & 0xff) != SQLITE_ERROR) return status;
    // A table of ours that cannot be read as one is a schema of someone else's making.
    result.what = "another schema (" + result.what + ")";
    return Status::Corrupt;
}

bool HasChecks(sqlite3* connection) {
    std::string count;
    return QueryFirst(connection, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs_checks'", count) == SQLITE_OK &&
           count == "1";
}

// Rows whose sum is not the one the game wrote, and sums whose row is gone, are told; a row with no
// sum at all was planted by another program and is read like any other. Whether every row has its
// sum and nothing more.
bool CompareChecks(sqlite3* connection, const RowSums& sums, std::optional<int64_t> saveId,
                   std::vector<std::string>& problems, size_t& changed) {
    if (!HasChecks(connection)) return false;
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(connection, "SELECT key, sum FROM prefs_checks ORDER BY key", -1, &raw, nullptr);
    LocalStatement statement(raw);
    bool inStep = code == SQLITE_OK;
    size_t checked = 0;
    while (code == SQLITE_OK && sqlite3_step(raw) == SQLITE_ROW) {
        ++checked;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        std::string_view key(text ? text : "", size_t(sqlite3_column_bytes(raw, 0)));
        auto row = sums.find(key);
        if (row == sums.end()) {
            problems.push_back(QuotedKey(key) + ": lost from the file (damaged); reads as the default");
            inStep = false;
        } else if (sqlite3_column_type(raw, 1) != SQLITE_INTEGER || sqlite3_column_int64(raw, 1) != Sealed(row->second, saveId)) {
            ++changed;
            problems.push_back(QuotedKey(key) + ": not the value the game saved (changed by another program or damaged)");
            inStep = false;
        }
    }
    return inStep && checked == sums.size();
}

// The sums of the rows as they now stand: what was told is told once, and the game goes on from it.
// A save without an id gets one in the same commit as its sums.
void WriteChecks(sqlite3* connection, const RowSums& sums, std::optional<int64_t>& saveId) {
    if (sqlite3_exec(connection, createChecks, nullptr, nullptr, nullptr) != SQLITE_OK) return;
    if (sqlite3_exec(connection, "BEGIN IMMEDIATE; DELETE FROM prefs_checks;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    const std::optional<int64_t> before = saveId;
    if (!saveId && sqlite3_exec(connection, createSaveId, nullptr, nullptr, nullptr) == SQLITE_OK) saveId = ReadSaveId(connection);
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(connection, "INSERT INTO prefs_checks(key, sum) VALUES(?1, ?2)", -1, &raw, nullptr);
    LocalStatement statement(raw);
    for (auto it = sums.begin(); code == SQLITE_OK && it != sums.end(); ++it) {
        sqlite3_bind_text(raw, 1, it->first.data(), int(it->first.size()), SQLITE_STATIC);
        sqlite3_bind_int64(raw, 2, Sealed(it->second, saveId));
        code = sqlite3_step(raw) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
        sqlite3_reset(raw);
    }
    if (code == SQLITE_OK && sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    saveId = before;
}

}  // namespace

PrefsDatabase::LogState PrefsDatabase::InspectLog(const std::filesystem::path& file) {
    using Verdict = LogState::Verdict;
    LogState state;
    const std::filesystem::path log = file.string() + "-wal", index = file.string() + "-shm";
    std::error_code error;
    if (IndexInUse(index)) return state;
    const std::string main = ReadPrefix(file, headerSize);
    if (main.size() < headerSize || std::memcmp(main.data(), headerMagic, sizeof headerMagic) != 0) return state;
    const auto* mainBytes = reinterpret_cast<const unsigned char*>(main.data());
    const uint32_t pageSize = BigEndian(mainBytes + 16, 2) == 1 ? 65536 : BigEndian(mainBytes + 16, 2);

    // The index counts only once both copies agree and carry their checksum: a game that did not close.
    const std::string indexBytes = ReadPrefix(index, 2 * indexHeaderSize + 4);
    const auto* first = reinterpret_cast<const unsigned char*>(indexBytes.data());
    uint32_t indexSum[2];
    bool indexValid = indexBytes.size() == 2 * indexHeaderSize + 4 &&
                      std::memcmp(first, first + indexHeaderSize, indexHeaderSize) == 0 &&
                      NativeWord(first) == logVersion && first[12] == 1;
    if (indexValid) {
        LogChecksum(first, 40, NativeWord, indexSum);
        indexValid = indexSum[0] == NativeWord(first + 40) && indexSum[1] == NativeWord(first + 44);
    }
    const long committed = indexValid ? long(NativeWord(first + 16)) : 0;
    state.committedFrames = committed;
    state.checkpointedFrames = indexValid ? long(NativeWord(first + 2 * indexHeaderSize)) : 0;

    const auto logSize = std::filesystem::exists(log, error) ? std::filesystem::file_size(log, error) : 0;
    if (error || logSize == 0) {
        if (committed > state.checkpointedFrames) {
            state.verdict = Verdict::Missing;
            state.what = "its write-ahead log is gone with " + std::to_string(committed - state.checkpointedFrames) + " committed frames";
        }
        return state;
    }
    const std::string header = ReadPrefix(log, logHeaderSize);
    const auto* bytes = reinterpret_cast<const unsigned char*>(header.data());
    if (header.size() < logHeaderSize) {
        state.verdict = Verdict::Damaged;
        state.what = "its write-ahead log is cut short within its header";
        return state;
    }
    const uint32_t magic = BigEndian(bytes, 4);
    uint32_t sum[2] = {0, 0};
    if ((magic & ~1u) == logMagic) LogChecksum(bytes, 24, (magic & 1) ? BigEndianWord : LittleEndian, sum);
    if ((magic & ~1u) != logMagic || BigEndian(bytes + 4, 4) != logVersion || sum[0] != BigEndian(bytes + 24, 4) ||
        sum[1] != BigEndian(bytes + 28, 4)) {
        state.verdict = Verdict::Damaged;
        state.what = "its write-ahead log has a damaged header";
        return state;
    }
    if (BigEndian(bytes + 8, 4) != pageSize) {
        state.verdict = Verdict::Foreign;
        state.what = "its write-ahead log belongs to another database (pages of " + std::to_string(BigEndian(bytes + 8, 4)) +
                     " bytes, not " + std::to_string(pageSize) + ")";
        return state;
    }
    // An index of another log (the salts differ) cannot tell what this one held; SQLite reads the log alone.
    if (committed > 0 && std::memcmp(bytes + 16, first + 32, 8) != 0) state.committedFrames = state.checkpointedFrames = 0;
    return state;
}

void PrefsDatabase::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::filesystem::path& file) {
    OpenResult result;
    result.status = CheckLength(file, result.what);
    if (result.status != Status::Opened) return result;
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection connection(raw);
    if (code != SQLITE_OK) {
        result.status = raw ? Classify(code, raw, result.what) : Status::Unavailable;
        if (!raw) result.what = "cannot open (out of memory)";
        return result;
    }
    sqlite3_busy_timeout(raw, openBusyTimeoutMilliseconds);
    // Closing would copy the log into the file: not before the file is known to be a sound save.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::error_code error;
    const std::filesystem::path log = file.string() + "-wal";
    const bool logged = std::filesystem::exists(log, error) && std::filesystem::file_size(log, error) > logHeaderSize;
    bool fresh = false;
    RowSums sums;
    std::optional<int64_t> saveId;
    result.status = CheckSchema(raw, result.what, fresh);
    if (result.status == Status::Opened && !fresh) {
        saveId = ReadSaveId(raw);
        result.status = ReadEverything(raw, result, sums);
    }
    size_t changed = 0;
    const bool checksInStep = fresh || result.status != Status::Opened || CompareChecks(raw, sums, saveId, result.problems, changed);
    // Every row another save's: the log replayed onto this file is that save's. Nothing of it is
    // written into the file, not even by closing.
    if (result.status == Status::Opened && logged && !sums.empty() && changed == sums.size()) {
        result.logOfAnotherSave = true;
        result.status = Status::Unavailable;
        result.what = "its write-ahead log holds another save's rows";
        result.problems.clear();
        result.entries.clear();
        return result;
    }
    if (result.status == Status::Opened && !fresh) {
        // Reading has replayed the log; a passive checkpoint tells how many frames it found.
        int logFrames = -1, copied = -1;
        if (sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied) == SQLITE_OK)
            result.logFrames = logFrames;
    }
    if (result.status == Status::Opened) result.status = PrepareFile(raw, result.what);
    if (result.status != Status::Opened) return result;
    if (!checksInStep || !saveId) WriteChecks(raw, sums, saveId);

    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(connection.release()));
    database->saveId = saveId;
    result.status = database->Prepare(result.what);
    if (result.status != Status::Opened) return result;
    sqlite3_busy_timeout(database->connection, commitBusyTimeoutMilliseconds);
    result.database = std::move(database);
    return result;
}

PrefsDatabase::~PrefsDatabase() {
    for (Statement& statement : statements) statement.reset();
    sqlite3_close(connection);
}

PrefsDatabase::OpenStatus PrefsDatabase::Prepare(std::string& what) {
    for (size_t i = 0; i < statementTexts.size(); ++i) {
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v3(connection, statementTexts[i], -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statements[i].reset(raw);
        if (code == SQLITE_OK) continue;
        Status status = Classify(code, connection, what);
        if ((code & 0xff) != SQLITE_ERROR) return status;
        what = "another schema (" + what + ")";
        return Status::Corrupt;
    }
    return Status::Opened;
}

bool PrefsDatabase::Run(StatementId id) {
    sqlite3_stmt* statement = Get(id);
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

bool PrefsDatabase::Begin() { return Run(StatementId::Begin); }
bool PrefsDatabase::ClearAll() { return Run(StatementId::ClearAll) && Run(StatementId::ClearChecks); }
bool PrefsDatabase::Commit() { return Run(StatementId::Commit); }

void PrefsDatabase::Rollback() {
    if (!sqlite3_get_autocommit(connection)) Run(StatementId::Rollback);
}

bool PrefsDatabase::Put(std::string_view key, PrefType type, const PrefValue& value) {
    sqlite3_stmt* statement = Get(StatementId::Put);
    sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(statement, 2, CodeOf(type));
    if (auto* whole = std::get_if<int>(&value)) sqlite3_bind_int(statement, 3, *whole);
    if (auto* number = std::get_if<float>(&value)) sqlite3_bind_double(statement, 3, double(*number));
    RowSum sum;
    sum.Text(key).Whole(CodeOf(type));
    if (auto* whole = std::get_if<int>(&value)) sum.Whole(*whole);
    if (auto* number = std::get_if<float>(&value)) sum.Real(double(*number));
    if (std::holds_alternative<std::monostate>(value)) sum.Null();
    if (auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(statement, 3, text->data(), int(text->size()), SQLITE_STATIC);
        sum.Text(*text);
    }
    if (!Run(StatementId::Put)) return false;
    sqlite3_stmt* check = Get(StatementId::PutCheck);
    sqlite3_bind_text(check, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int64(check, 2, Sealed(sum.value(), saveId));
    return Run(StatementId::PutCheck);
}

bool PrefsDatabase::Remove(std::string_view key) {
    for (StatementId id : {StatementId::Remove, StatementId::RemoveCheck}) {
        sqlite3_bind_text(Get(id), 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (!Run(id)) return false;
    }
    return true;
}

std::string PrefsDatabase::LastError() const { return sqlite3_errmsg(connection); }

void PrefsDatabase::WaitWhenBusy() { sqlite3_busy_timeout(connection, openBusyTimeoutMilliseconds); }

bool PrefsDatabase::LastErrorIsBusy() const {
    const int primary = sqlite3_errcode(connection) & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace engine
