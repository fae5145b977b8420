// SqliteFile: a second connection to a store's file, for looking at what really reached the disk
// and for planting rows the game did not write.
#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <string>

class SqliteFile {
public:
    explicit SqliteFile(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~SqliteFile() { sqlite3_close(connection); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    bool Execute(const std::string& sql) {
        return sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The first column of the first row as text; "" without a row, "error" when the query fails.
    std::string Query(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return "error";
        std::string result;
        int code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "NULL";
        } else if (code != SQLITE_DONE) {
            result = "error";
        }
        sqlite3_finalize(statement);
        return result;
    }

    int RowCount() { return std::stoi(Query("SELECT count(*) FROM prefs")); }

private:
    sqlite3* connection = nullptr;
};
