#include "platform/Preferences.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>

#include "platform/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
// Finalizes its statement on every path out of a function.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &handle, nullptr);
    }
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return handle != nullptr; }
    void bindText(int index, std::string_view text) {
        sqlite3_bind_text(handle, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
};

int kindCode(Preferences::Kind kind) {
    return static_cast<int>(kind);
}

void logError(std::string_view method, std::string_view text) {
    log::error(log::message("Preferences", method, text));
}
}  // namespace

fs::path Preferences::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "ginrummy";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/ginrummy";
    return fs::current_path() / ".ginrummy";
}

Preferences::Preferences(fs::path file) : mFile(std::move(file)) {
    std::error_code error;
    if (mFile.has_parent_path()) fs::create_directories(mFile.parent_path(), error);
    if (open() && isReadable()) return;
    close();
    if (fs::exists(mFile, error)) moveAside();
    if (!open() || !isReadable()) {
        close();
        logError("Open",
                 "Could not open the preference store \"" + mFile.string() + "\"; settings will not be kept");
    }
}

Preferences::~Preferences() {
    close();
}

bool Preferences::open() {
    if (sqlite3_open_v2(mFile.c_str(), &mDb,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_busy_timeout(mDb, 2000);
    return true;
}

// Sets the journal up and makes sure the file really is our database.
bool Preferences::isReadable() {
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
    if (sqlite3_exec(mDb, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    Statement check(mDb, "SELECT count(*) FROM prefs");
    return check && sqlite3_step(check.handle) == SQLITE_ROW;
}

void Preferences::close() {
    if (mDb) sqlite3_close_v2(mDb);
    mDb = nullptr;
}

void Preferences::moveAside() {
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    fs::path target = mFile;
    target += ".unreadable-" + std::to_string(stamp.count());
    std::error_code error;
    fs::rename(mFile, target, error);
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = mFile;
        side += suffix;
        if (fs::exists(side, error)) {
            fs::path sideTarget = target;
            sideTarget += suffix;
            fs::rename(side, sideTarget, error);
        }
    }
    mMovedAside = target;
    log::error(log::message("Preferences", "Open",
                            "The preference store \"" + mFile.string() +
                                "\" was not readable; it was kept as \"" + target.string() +
                                "\" and the game starts with default settings"));
}

void Preferences::write(std::string_view key, Kind kind, const void* value) {
    Statement statement(mDb,
                        "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    if (!statement) return;
    statement.bindText(1, key);
    sqlite3_bind_int(statement.handle, 2, kindCode(kind));
    switch (kind) {
        case Kind::Int:
            sqlite3_bind_int64(statement.handle, 3, *static_cast<const int*>(value));
            break;
        case Kind::Float:
            sqlite3_bind_double(statement.handle, 3, *static_cast<const float*>(value));
            break;
        case Kind::String:
            statement.bindText(3, *static_cast<const std::string_view*>(value));
            break;
    }
    if (sqlite3_step(statement.handle) != SQLITE_DONE)
        logError("Set", "Could not store \"" + std::string(key) + "\": " + sqlite3_errmsg(mDb));
}

std::optional<Preferences::Row> Preferences::read(std::string_view key) const {
    Statement statement(mDb, "SELECT kind, value FROM prefs WHERE key = ?1");
    if (!statement) return std::nullopt;
    statement.bindText(1, key);
    if (sqlite3_step(statement.handle) != SQLITE_ROW) return std::nullopt;
    Row row;
    row.kind = static_cast<Kind>(sqlite3_column_int(statement.handle, 0));
    row.integer = sqlite3_column_int64(statement.handle, 1);
    row.number = sqlite3_column_double(statement.handle, 1);
    if (const unsigned char* text = sqlite3_column_text(statement.handle, 1))
        row.text = reinterpret_cast<const char*>(text);
    return row;
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    auto row = read(key);
    return row && row->kind == Kind::Int ? static_cast<int>(row->integer) : defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
    auto row = read(key);
    return row && row->kind == Kind::Float ? static_cast<float>(row->number) : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
    auto row = read(key);
    return row && row->kind == Kind::String ? row->text : std::string(defaultValue);
}

void Preferences::setInt(std::string_view key, int value) {
    write(key, Kind::Int, &value);
}
void Preferences::setFloat(std::string_view key, float value) {
    write(key, Kind::Float, &value);
}
void Preferences::setString(std::string_view key, std::string_view value) {
    write(key, Kind::String, &value);
}

bool Preferences::hasKey(std::string_view key) const {
    return read(key).has_value();
}

void Preferences::deleteKey(std::string_view key) {
    Statement statement(mDb, "DELETE FROM prefs WHERE key = ?1");
    if (!statement) return;
    statement.bindText(1, key);
    sqlite3_step(statement.handle);
}

void Preferences::deleteAll() {
    if (mDb) sqlite3_exec(mDb, "DELETE FROM prefs", nullptr, nullptr, nullptr);
}

void Preferences::save() {
    if (mDb) sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::vector<Preferences::Entry> Preferences::entries() const {
    std::vector<Entry> result;
    Statement statement(mDb, "SELECT key, kind, value FROM prefs ORDER BY key");
    if (!statement) return result;
    while (sqlite3_step(statement.handle) == SQLITE_ROW) {
        Entry entry;
        entry.key = reinterpret_cast<const char*>(sqlite3_column_text(statement.handle, 0));
        entry.kind = static_cast<Kind>(sqlite3_column_int(statement.handle, 1));
        if (const unsigned char* text = sqlite3_column_text(statement.handle, 2))
            entry.text = reinterpret_cast<const char*>(text);
        result.push_back(std::move(entry));
    }
    return result;
}

}  // namespace platform
