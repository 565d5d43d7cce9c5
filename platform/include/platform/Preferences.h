#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The persistent key-value store: int, float and string values under text keys, in one SQLite file.
// Every write is durable when the call returns (WAL journal, synchronous FULL), so a crash right after
// a change loses nothing. A value read with the wrong kind reads as the default. Several copies of the
// game may share one store.
//
// Only a file that really is not a readable store (not a database, a damaged page, a `prefs` table of
// the wrong shape) is moved aside, under a name no other kept copy has. A store that is busy, read-only
// or cannot be written (a full disk, an I/O error) stays where it is: the session's changes are kept in
// memory, where reads see them, one line says that changes cannot be saved now, and the next write or
// save() writes them through once the store takes writes again.
class Preferences {
  public:
    enum class Kind { Int, Float, String };
    struct Entry {
        std::string key;
        Kind kind;
        std::string text;  // the value as text, for inspection
    };

    // How long an open or a write waits for another copy of the game to let go of the store.
    static constexpr std::chrono::milliseconds kBusyWait{20000};

    // Opens (or creates) the store. A file that is not a readable store is moved aside, kept, and a
    // fresh store is started; `movedAside()` names where it went. One that cannot be moved is left
    // untouched, and the session runs on defaults without writing.
    explicit Preferences(std::filesystem::path file, std::chrono::milliseconds busyWait = kBusyWait);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The store's file under the user's data folder ($XDG_DATA_HOME/ginrummy, else ~/.local/share/ginrummy).
    static std::filesystem::path defaultDataDir();
    static constexpr const char* kFileName = "preferences.sqlite";

    bool isOpen() const { return mDb != nullptr; }
    // Open for reading only: the file or its folder does not take writes.
    bool isReadOnly() const { return mDb != nullptr && !mWritable; }
    // False while changes cannot reach the file (busy, read-only, full, or an unreadable file left alone).
    bool canSaveNow() const { return mDb != nullptr && mWritable && !mPaused && !mDetached; }
    bool hasUnsavedChanges() const { return mPendingClear || !mPending.empty(); }
    const std::filesystem::path& file() const { return mFile; }
    const std::optional<std::filesystem::path>& movedAside() const { return mMovedAside; }

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Writes are durable already; this writes through changes that are waiting and checkpoints the
    // journal into the main file.
    void save();

    std::vector<Entry> entries() const;

    // Told of every change of a key twice: before it goes to the file (`written` false), and once the file
    // holds it (`written` true; not said of a change left waiting in memory). A crash test journals these
    // to know what the store must hold after the process is killed. The value is "" for a deleted key.
    using WriteObserver = std::function<void(std::string_view key, std::string_view value, bool written)>;
    void setWriteObserver(WriteObserver observer) { mWriteObserver = std::move(observer); }

  private:
    struct Row {
        Kind kind;
        std::string text;
        double number = 0;
        long long integer = 0;
    };
    enum class Kept { Yes, Gone, No };

    bool connect(std::chrono::milliseconds wait, std::string& reason, bool& corrupt);
    Kept keepAside(std::string& reason);
    bool flush(std::string_view method);
    std::chrono::milliseconds currentWait() const;
    int writePending(std::string& reason);
    void pause(std::string_view method, std::string_view reason);
    void close();
    void change(std::string_view key, std::optional<Row> row);
    std::optional<Row> read(std::string_view key) const;
    std::optional<Row> readStored(std::string_view key) const;

    std::filesystem::path mFile;
    std::chrono::milliseconds mBusyWait;
    std::optional<std::filesystem::path> mMovedAside;
    sqlite3* mDb = nullptr;
    mutable sqlite3_stmt* mReadStatement = nullptr;  // prepared on the first read, gone with the connection
    bool mWritable = false;                          // the connection takes writes
    bool mPaused = false;                            // a line has said that changes cannot be saved now
    bool mDetached = false;  // unreadable and could not be kept aside: the file is never written
    // Changes the store has not taken yet, newest per key; an empty value is a deleted key.
    std::map<std::string, std::optional<Row>, std::less<>> mPending;
    bool mPendingClear = false;  // deleteAll() waits to be written before mPending
    WriteObserver mWriteObserver;
};

}  // namespace platform
