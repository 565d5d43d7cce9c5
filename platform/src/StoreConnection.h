#pragma once

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

// Opening and checking the preference store's file, apart from what the store does with it.
namespace platform::store {

// Finalizes its statement on every path out of a function.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    int prepared = SQLITE_MISUSE;
    Statement(sqlite3* db, const char* sql) {
        if (db) prepared = sqlite3_prepare_v2(db, sql, -1, &handle, nullptr);
    }
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return handle != nullptr; }
    void bindText(int index, std::string_view text) {
        sqlite3_bind_text(handle, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    std::string columnText(int column) {
        const unsigned char* text = sqlite3_column_text(handle, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }
};

// Busy and locked mean another connection holds the store for now; nothing is wrong with it.
bool isBusy(int code);
// The file is not a readable database.
bool isCorrupt(int code);
// The file or its folder refuses writes (or the file cannot be created): reading may still work.
bool refusesWrites(int code);

int execute(sqlite3* db, const char* sql);
std::filesystem::path withSuffix(std::filesystem::path path, std::string_view suffix);

// A connection's verdict on the file it opened.
struct Connection {
    sqlite3* db = nullptr;  // null unless the store is ready
    int code = SQLITE_OK;   // the first failure, SQLITE_OK when the store is ready
    std::string reason;     // what was wrong, for the log
    bool corrupt = false;   // the file is not a readable store (the code alone cannot say: a wrong shape)
};

// Opens the store for writing (switching it to the shared journal, creating the table) or for reading,
// checks every page and the table's shape, and waits up to `wait` for other copies of the game.
Connection openConnection(const std::filesystem::path& file, bool writable, std::chrono::milliseconds wait);

}  // namespace platform::store
