#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace platform {

// The persistent key-value store: int, float and string values under text keys, in one SQLite file.
// Every write is durable when the call returns (WAL journal, synchronous FULL), so a crash right after
// a change loses nothing. A value read with the wrong kind reads as the default.
class Preferences {
  public:
    enum class Kind { Int, Float, String };
    struct Entry {
        std::string key;
        Kind kind;
        std::string text;  // the value as text, for inspection
    };

    // Opens (or creates) the store. A file that is not a readable database is moved aside, kept, and
    // a fresh store is started; `movedAside()` names where it went.
    explicit Preferences(std::filesystem::path file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The store's file under the user's data folder ($XDG_DATA_HOME/ginrummy, else ~/.local/share/ginrummy).
    static std::filesystem::path defaultDataDir();
    static constexpr const char* kFileName = "preferences.sqlite";

    bool isOpen() const { return mDb != nullptr; }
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
    // Writes are durable already; this checkpoints the journal into the main file.
    void save();

    std::vector<Entry> entries() const;

  private:
    bool open();
    bool isReadable();
    void close();
    void moveAside();
    void write(std::string_view key, Kind kind, const void* value);
    struct Row {
        Kind kind;
        std::string text;
        double number = 0;
        long long integer = 0;
    };
    std::optional<Row> read(std::string_view key) const;

    std::filesystem::path mFile;
    std::optional<std::filesystem::path> mMovedAside;
    sqlite3* mDb = nullptr;
};

}  // namespace platform
