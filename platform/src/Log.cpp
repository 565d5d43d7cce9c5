/*
 * Sends each log line either to the active LogCapture or to stderr. The logging calls all end in
 * write, which picks the target under gLogMutex; the once-only variants first record the text in a
 * shared set and stay silent if it is already there. A capture installs itself when constructed
 * and puts the previous one back when destroyed, so nested captures must end in the reverse order
 * of their start.
 */
#include "platform/Log.h"

#include <cstdio>
#include <set>
#include <string>

namespace platform {

namespace {
std::mutex gLogMutex;
// Not owned, and guarded by gLogMutex; null means lines go to the terminal.
LogCapture* gCapture = nullptr;
LogLevel gTerminalLevel = LogLevel::Info;        // guarded by gLogMutex
std::set<std::string, std::less<>> gWarnedOnce;  // guarded by gLogMutex

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}
}  // namespace

void log::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(gLogMutex);
    if (gCapture) {
        // The lock order is gLogMutex, then mMutex. The capture's readers take only mMutex, so
        // they cannot deadlock with a writer. Captured lines skip the terminal level check below.
        std::lock_guard captureLock(gCapture->mMutex);
        gCapture->mEntries.push_back({level, std::string(text)});
        return;
    }
    if (level < gTerminalLevel) return;
    // The precision bounds the print, since a string_view need not end in a null character.
    std::fprintf(stderr, "%s: %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

void log::setTerminalLevel(LogLevel level) {
    std::lock_guard lock(gLogMutex);
    gTerminalLevel = level;
}

bool log::warningOnce(std::string_view text) {
    {
        // The lock must end with this block: write locks the same mutex, which is not recursive.
        std::lock_guard lock(gLogMutex);
        if (!gWarnedOnce.emplace(text).second) return false;
    }
    write(LogLevel::Warning, text);
    return true;
}

bool log::errorOnce(std::string_view text) {
    {
        std::lock_guard lock(gLogMutex);
        // The set is shared with warningOnce, so a text already given as a warning is not repeated
        // as an error.
        if (!gWarnedOnce.emplace(text).second) return false;
    }
    write(LogLevel::Error, text);
    return true;
}

void log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void log::warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void log::error(std::string_view text) {
    write(LogLevel::Error, text);
}

std::string log::message(std::string_view className, std::string_view method, std::string_view text) {
    std::string result;
    result.reserve(className.size() + method.size() + text.size() + 6);
    result += '[';
    result += className;
    result += "] ";
    result += method;
    result += "(): ";
    result += text;
    return result;
}

LogCapture::LogCapture() {
    std::lock_guard lock(gLogMutex);
    mPrevious = gCapture;
    gCapture = this;
    // Texts logged once before the capture began can then appear in it again.
    gWarnedOnce.clear();
}

LogCapture::~LogCapture() {
    std::lock_guard lock(gLogMutex);
    gCapture = mPrevious;
}

std::vector<LogEntry> LogCapture::entries() const {
    // Returns a copy, so the caller can walk it while other threads log.
    std::lock_guard lock(mMutex);
    return mEntries;
}

std::vector<std::string> LogCapture::lines(LogLevel level) const {
    std::lock_guard lock(mMutex);
    std::vector<std::string> result;
    for (const auto& entry : mEntries)
        if (entry.level == level) result.push_back(entry.text);
    return result;
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mMutex);
    for (const auto& entry : mEntries)
        if (entry.level == level && entry.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(std::string_view fragment) const {
    std::lock_guard lock(mMutex);
    for (const auto& entry : mEntries)
        if (entry.text.find(fragment) != std::string::npos) return true;
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(mMutex);
    mEntries.clear();
}

}  // namespace platform
