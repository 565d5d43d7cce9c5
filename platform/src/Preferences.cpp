#include "platform/Preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "StoreConnection.h"
#include "platform/Log.h"

namespace platform {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using namespace store;

namespace {
// Once a wait for the store has run out, reads and writes wait only this long: the game must not
// stall on every change while the store stays held.
constexpr milliseconds kRetryWait{100};

int kindCode(Preferences::Kind kind) {
    return static_cast<int>(kind);
}

void logError(std::string_view method, std::string_view text) {
    log::error(log::message("Preferences", method, text));
}

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// Why the store does not take changes, as the log line says it.
std::string describe(int code, std::string_view message) {
    if (isBusy(code)) return "it is in use by another program";
    if (refusesWrites(code))
        return "it is read-only or cannot be opened for writing: " + std::string(message);
    return "it cannot be written: " + std::string(message);
}

// Renames without ever replacing a file that is already there.
int renameKeepingTarget(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without that rename: a hard link never replaces either.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    if (::unlink(from.c_str()) != 0) {
        int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    return 0;
}

std::string formatReal(double value) {
    char* text = sqlite3_mprintf("%!.15g", value);  // as the store itself shows a real
    std::string result = text ? text : "";
    sqlite3_free(text);
    return result;
}
}  // namespace

fs::path Preferences::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "ginrummy";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/ginrummy";
    return fs::current_path() / ".ginrummy";
}

Preferences::Preferences(fs::path file, milliseconds busyWait) : mFile(std::move(file)), mBusyWait(busyWait) {
    std::error_code error;
    if (mFile.has_parent_path()) fs::create_directories(mFile.parent_path(), error);
    // A second round follows a copy moved aside (here or by another copy of the game).
    for (int round = 0; round < 3; ++round) {
        std::string reason;
        bool corrupt = false;
        if (connect(mBusyWait, reason, corrupt)) {
            if (!mWritable) pause("Open", reason);
            return;
        }
        if (!corrupt) {
            pause("Open", reason);
            return;
        }
        if (mMovedAside) break;  // the fresh store is unreadable too: nothing more to move
        std::string why;
        Kept kept = keepAside(why);
        if (kept == Kept::Gone) continue;
        if (kept == Kept::No) {
            mDetached = true;
            logError("Open", "The preference store " + quoted(mFile) + " is not readable (" + reason +
                                 ") and could not be kept aside" + (why.empty() ? "" : " (" + why + ")") +
                                 "; it is left untouched and the game runs on default settings without "
                                 "saving them");
            return;
        }
        std::string keptAs =
            fs::exists(*mMovedAside, error) ? "; it was kept as " + quoted(*mMovedAside) : "";
        logError("Open", "The preference store " + quoted(mFile) + " was not readable" + keptAs +
                             " and the game starts with default settings (" + reason + ")");
    }
    mDetached = true;
    logError("Open", "The preference store " + quoted(mFile) +
                         " is still not readable after it was moved aside; the game runs on default "
                         "settings without saving them");
}

Preferences::~Preferences() {
    flush("Close");
    close();
}

// Opens the store for writing, or for reading when it refuses writes. False when neither works;
// `corrupt` then says whether the file is not a readable store.
bool Preferences::connect(milliseconds wait, std::string& reason, bool& corrupt) {
    Connection opened = openConnection(mFile, true, wait);
    bool writable = true;
    if (!opened.db && !opened.corrupt && refusesWrites(opened.code)) {
        reason = describe(opened.code, opened.reason);
        Connection reading = openConnection(mFile, false, wait);
        if (reading.db || reading.corrupt) {
            opened = reading;
            writable = false;
        }
    }
    if (!opened.db) {
        corrupt = opened.corrupt;
        reason = corrupt ? opened.reason : describe(opened.code, opened.reason);
        return false;
    }
    close();
    mDb = opened.db;
    mWritable = writable;
    return true;
}

// Moves the unreadable file aside under a name no kept copy has. Gone: another copy of the game moved
// it first. No: it could not be kept, and is left as it is.
Preferences::Kept Preferences::keepAside(std::string& reason) {
    int fd = ::open(mFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Kept::Gone;
        reason = std::strerror(errno);
        return Kept::No;
    }
    // Copies starting together take turns; the later ones find the file already replaced.
    auto deadline = Clock::now() + mBusyWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK && Clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(10));
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) != 0 || ::stat(mFile.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
        held.st_dev != named.st_dev) {
        ::close(fd);
        return Kept::Gone;
    }
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::error_code error;
    Kept result = Kept::No;
    for (int counter = 1; counter < 1000 && result == Kept::No; ++counter) {
        fs::path target = withSuffix(mFile, ".unreadable-" + std::to_string(stamp));
        if (counter > 1) target += "-" + std::to_string(counter);
        if (fs::exists(target, error) || fs::exists(withSuffix(target, "-wal"), error)) continue;
        int failure = renameKeepingTarget(mFile, target);
        if (failure == EEXIST) continue;
        if (failure != 0) {
            reason = std::strerror(failure);
            break;
        }
        // The journal belongs to the kept copy: left beside a fresh store it would be read into it.
        fs::path journal = withSuffix(mFile, "-wal");
        if (fs::exists(journal, error)) {
            if (int moved = renameKeepingTarget(journal, withSuffix(target, "-wal")); moved != 0) {
                renameKeepingTarget(target, mFile);
                reason = "its journal could not be moved: " + std::string(std::strerror(moved));
                break;
            }
        }
        if (fs::path shared = withSuffix(mFile, "-shm"); fs::exists(shared, error))
            renameKeepingTarget(shared, withSuffix(target, "-shm"));  // an index the store rebuilds
        mMovedAside = target;
        result = Kept::Yes;
    }
    ::close(fd);
    return result;
}

milliseconds Preferences::currentWait() const {
    return mPaused ? std::min(kRetryWait, mBusyWait) : mBusyWait;
}

void Preferences::close() {
    sqlite3_finalize(mReadStatement);
    mReadStatement = nullptr;
    if (mDb) sqlite3_close_v2(mDb);
    mDb = nullptr;
    mWritable = false;
}

void Preferences::pause(std::string_view method, std::string_view reason) {
    if (mPaused) return;
    mPaused = true;
    if (mDb) sqlite3_busy_timeout(mDb, static_cast<int>(currentWait().count()));
    log::warning(log::message(
        "Preferences", method,
        "The preference store " + quoted(mFile) + " cannot be saved now (" + std::string(reason) +
            "); changes are kept for this session and saved when it takes writes again"));
}

// Writes the waiting changes in one transaction; false when the store does not take them yet.
bool Preferences::flush(std::string_view method) {
    if (mDetached || !hasUnsavedChanges()) return !mDetached;
    if (!mDb || !mWritable) {
        std::string reason;
        bool corrupt = false;
        // Damage found in mid-session is left for the next start: changes stay in memory meanwhile.
        if (!connect(currentWait(), reason, corrupt) || !mWritable) {
            pause(method, corrupt ? "it is not readable: " + reason : reason);
            return false;
        }
    }
    std::string reason;
    int code = writePending(reason);
    if (code != SQLITE_OK) {
        // Even a write that reports damage keeps the file: a full disk or a failing write looks alike.
        pause(method, describe(code, reason));
        return false;
    }
    mPending.clear();
    mPendingClear = false;
    if (mPaused) {
        mPaused = false;
        sqlite3_busy_timeout(mDb, static_cast<int>(currentWait().count()));
        log::info(
            log::message("Preferences", method,
                         "The preference store " + quoted(mFile) + " takes changes again; they are saved"));
    }
    return true;
}

int Preferences::writePending(std::string& reason) {
    int code = execute(mDb, "BEGIN IMMEDIATE");
    if (code == SQLITE_OK && mPendingClear) code = execute(mDb, "DELETE FROM prefs");
    for (auto it = mPending.begin(); code == SQLITE_OK && it != mPending.end(); ++it) {
        const auto& [key, row] = *it;
        if (!row) {
            Statement statement(mDb, "DELETE FROM prefs WHERE key = ?1");
            if (!statement) {
                code = statement.prepared;
                break;
            }
            statement.bindText(1, key);
            if (sqlite3_step(statement.handle) != SQLITE_DONE) code = sqlite3_errcode(mDb);
            continue;
        }
        Statement statement(mDb,
                            "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        if (!statement) {
            code = statement.prepared;
            break;
        }
        statement.bindText(1, key);
        sqlite3_bind_int(statement.handle, 2, kindCode(row->kind));
        switch (row->kind) {
            case Kind::Int:
                sqlite3_bind_int64(statement.handle, 3, row->integer);
                break;
            case Kind::Float:
                sqlite3_bind_double(statement.handle, 3, row->number);
                break;
            case Kind::String:
                statement.bindText(3, row->text);
                break;
        }
        if (sqlite3_step(statement.handle) != SQLITE_DONE) code = sqlite3_errcode(mDb);
    }
    if (code == SQLITE_OK) code = execute(mDb, "COMMIT");
    if (code != SQLITE_OK) {
        reason = sqlite3_errmsg(mDb);
        if (!sqlite3_get_autocommit(mDb)) execute(mDb, "ROLLBACK");
    }
    return code;
}

void Preferences::change(std::string_view key, std::optional<Row> row) {
    auto it = mPending.find(key);
    if (it == mPending.end()) it = mPending.emplace(std::string(key), std::nullopt).first;
    const std::string value = row ? row->text : std::string();
    it->second = std::move(row);
    if (mWriteObserver) mWriteObserver(key, value, false);
    if (flush("Set") && !hasUnsavedChanges() && mWriteObserver) mWriteObserver(key, value, true);
}

std::optional<Preferences::Row> Preferences::read(std::string_view key) const {
    if (auto it = mPending.find(key); it != mPending.end()) return it->second;
    if (mPendingClear) return std::nullopt;
    return readStored(key);
}

std::optional<Preferences::Row> Preferences::readStored(std::string_view key) const {
    // Values are read from the file every time (another copy of the game may have written them); the
    // statement is prepared once, and reset after each read so it holds no read lock between reads.
    if (!mDb) return std::nullopt;
    if (!mReadStatement && sqlite3_prepare_v2(mDb, "SELECT kind, value FROM prefs WHERE key = ?1", -1,
                                              &mReadStatement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(mReadStatement);
        mReadStatement = nullptr;
        return std::nullopt;
    }
    sqlite3_stmt* statement = mReadStatement;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<Row> row;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        row.emplace();
        row->kind = static_cast<Kind>(sqlite3_column_int(statement, 0));
        row->integer = sqlite3_column_int64(statement, 1);
        row->number = sqlite3_column_double(statement, 1);
        const unsigned char* text = sqlite3_column_text(statement, 1);
        row->text = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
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
    change(key, Row{Kind::Int, std::to_string(value), static_cast<double>(value), value});
}
void Preferences::setFloat(std::string_view key, float value) {
    change(key, Row{Kind::Float, formatReal(value), value, static_cast<long long>(value)});
}
void Preferences::setString(std::string_view key, std::string_view value) {
    change(key, Row{Kind::String, std::string(value)});
}

bool Preferences::hasKey(std::string_view key) const {
    return read(key).has_value();
}

void Preferences::deleteKey(std::string_view key) {
    change(key, std::nullopt);
}

void Preferences::deleteAll() {
    mPending.clear();
    mPendingClear = true;
    flush("Delete");
}

void Preferences::save() {
    if (flush("Save") && mDb && mWritable)
        sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::vector<Preferences::Entry> Preferences::entries() const {
    std::map<std::string, Entry, std::less<>> merged;
    Statement statement(mPendingClear ? nullptr : mDb, "SELECT key, kind, value FROM prefs ORDER BY key");
    while (statement && sqlite3_step(statement.handle) == SQLITE_ROW) {
        Entry entry;
        entry.key = statement.columnText(0);
        entry.kind = static_cast<Kind>(sqlite3_column_int(statement.handle, 1));
        entry.text = statement.columnText(2);
        merged[entry.key] = std::move(entry);
    }
    for (const auto& [key, row] : mPending) {
        if (row)
            merged[key] = Entry{key, row->kind, row->text};
        else
            merged.erase(key);
    }
    std::vector<Entry> result;
    for (auto& [key, entry] : merged)
        result.push_back(std::move(entry));
    return result;
}

}  // namespace platform
