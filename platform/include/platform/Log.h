#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Writes to stderr unless a capture is active. Safe from any thread (ad and config callbacks log too).
namespace log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);
// The least level written to the terminal (a capture still records every line). Info by default; the
// program shows warnings and errors only unless asked to be verbose.
void setTerminalLevel(LogLevel level);
// A warning about something that stays broken (a file that cannot be read): written the first time this
// exact text comes, dropped after, so a picture drawn every frame is reported once. True when written.
bool warningOnce(std::string_view text);
// The same for an error: a damaged file that several readers read is reported by the first.
bool errorOnce(std::string_view text);

// The game's message form: "[Class] Method(): text".
std::string message(std::string_view className, std::string_view method, std::string_view text);
}  // namespace log

// While alive, records every log line instead of printing it; tests read the lines by level. A capture
// starts with a clean memory of the lines said once, so it hears each of them again.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    std::vector<std::string> lines(LogLevel level) const;
    // True when some line of that level contains the fragment.
    bool contains(LogLevel level, std::string_view fragment) const;
    bool contains(std::string_view fragment) const;
    void clear();

  private:
    friend void log::write(LogLevel, std::string_view);
    mutable std::mutex mMutex;
    std::vector<LogEntry> mEntries;
    LogCapture* mPrevious = nullptr;
};

}  // namespace platform
