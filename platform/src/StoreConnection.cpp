#include "StoreConnection.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

namespace platform::store {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

fs::path withSuffix(fs::path path, std::string_view suffix) {
    path += std::string(suffix);
    return path;
}
bool isBusy(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool isCorrupt(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool refusesWrites(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

int execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

namespace {
// Runs one step again while it reports busy, until the wait is over. The busy handler covers most
// waits, but a few (two connections racing to switch the journal or to create the table) come back
// busy at once.
template <typename Step>
int retryWhileBusy(Clock::time_point deadline, Step step) {
    for (;;) {
        int code = step();
        if (!isBusy(code) || Clock::now() >= deadline) return code;
        std::this_thread::sleep_for(milliseconds(10));
    }
}

// Steps a statement to its first row and hands back the row's first column.
int firstText(sqlite3* db, const char* sql, std::optional<std::string>& text) {
    text.reset();
    Statement statement(db, sql);
    if (!statement) return statement.prepared;
    int code = sqlite3_step(statement.handle);
    if (code == SQLITE_ROW) text = statement.columnText(0);
    return code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code;
}

// The check's report on one line, without its "*** in database main ***" heading.
std::string oneLine(const std::string& report) {
    std::string line;
    size_t start = 0;
    while (start < report.size()) {
        size_t end = std::min(report.find('\n', start), report.size());
        std::string part = report.substr(start, end - start);
        if (!part.empty() && part.rfind("***", 0) != 0) line += (line.empty() ? "" : "; ") + part;
        start = end + 1;
    }
    return line;
}

// Whether `prefs` is a table with our columns; creates it in a writable store that lacks it.
int checkShape(sqlite3* db, bool writable, Clock::time_point deadline, Connection& opened) {
    std::optional<std::string> type;
    auto findTable = [&] {
        return firstText(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", type);
    };
    int code = retryWhileBusy(deadline, findTable);
    if (code == SQLITE_OK && !type && writable) {
        code = retryWhileBusy(deadline, [&] {
            return execute(db,
                           "CREATE TABLE IF NOT EXISTS prefs "
                           "(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
        });
        if (code == SQLITE_OK) code = retryWhileBusy(deadline, findTable);
    }
    if (code != SQLITE_OK || !type) return code;  // a read-only store without the table reads as empty
    if (*type != "table") {
        opened.corrupt = true;
        opened.reason = "\"prefs\" is a " + *type + ", not a table";
        return SQLITE_OK;
    }
    Statement columns(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
    if (!columns) return columns.prepared;
    std::vector<std::string> names;
    bool keyIsPrimary = false;
    while ((code = sqlite3_step(columns.handle)) == SQLITE_ROW) {
        names.push_back(columns.columnText(0));
        if (names.back() == "key") keyIsPrimary = sqlite3_column_int(columns.handle, 1) == 1;
    }
    if (code != SQLITE_DONE) return code;
    if (names != std::vector<std::string>{"key", "kind", "value"} || !keyIsPrimary) {
        opened.corrupt = true;
        opened.reason = "the \"prefs\" table does not have the columns key, kind and value";
    }
    return SQLITE_OK;
}

// Switches a writable store to the shared journal, then checks every page and the table's shape.
int checkStore(sqlite3* db, bool writable, Clock::time_point deadline, Connection& opened) {
    std::optional<std::string> mode;
    int code = SQLITE_OK;
    if (writable) {
        code = retryWhileBusy(deadline, [&] {
            int step = firstText(db, "PRAGMA journal_mode=WAL", mode);
            // Another copy mid-switch leaves the old mode in place: try again while the wait lasts,
            // then go on with the old journal, which works too, only without concurrent readers.
            return step == SQLITE_OK && mode != "wal" && Clock::now() < deadline ? SQLITE_BUSY : step;
        });
        if (code != SQLITE_OK) return code;
    }
    code = execute(db, "PRAGMA synchronous=FULL");
    if (code != SQLITE_OK) return code;
    // Counting rows is not enough: the index answers it without reading the table's pages.
    std::optional<std::string> verdict;
    code = retryWhileBusy(deadline, [&] { return firstText(db, "PRAGMA quick_check", verdict); });
    if (code != SQLITE_OK) return code;
    if (verdict != "ok") {
        opened.corrupt = true;
        opened.reason = oneLine(verdict.value_or("the check gave no answer"));
        return SQLITE_OK;
    }
    return checkShape(db, writable, deadline, opened);
}

// The store's name for reading without locks or side files: nothing else writes a read-only file,
// and a folder that refuses writes could not hold them anyway.
std::string immutableName(const fs::path& file) {
    std::string name = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            name += escaped;
        } else {
            name += c;
        }
    }
    return name + "?immutable=1";
}

}  // namespace

Connection openConnection(const fs::path& file, bool writable, milliseconds wait) {
    Connection opened;
    std::error_code error;
    if (writable) {
        opened.code =
            sqlite3_open_v2(file.c_str(), &opened.db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    } else if (fs::exists(withSuffix(file, "-wal"), error)) {
        // Changes still in the journal: only a reader that takes part in the journal sees them.
        opened.code =
            sqlite3_open_v2(file.c_str(), &opened.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
    } else {
        opened.code =
            sqlite3_open_v2(immutableName(file).c_str(), &opened.db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX, nullptr);
    }
    if (opened.db) {
        sqlite3_extended_result_codes(opened.db, 1);
        sqlite3_busy_timeout(opened.db, static_cast<int>(wait.count()));
    }
    // A file without write permission opens for reading only, without a word.
    if (opened.code == SQLITE_OK && writable && sqlite3_db_readonly(opened.db, "main") == 1)
        opened.code = SQLITE_READONLY;
    if (opened.code == SQLITE_OK) opened.code = checkStore(opened.db, writable, Clock::now() + wait, opened);
    if (opened.code == SQLITE_OK && opened.corrupt) opened.code = SQLITE_CORRUPT;
    if (opened.code != SQLITE_OK) {
        if (!opened.corrupt) {
            opened.corrupt = isCorrupt(opened.code);
            bool told = opened.db && sqlite3_extended_errcode(opened.db) == opened.code;
            opened.reason = told ? sqlite3_errmsg(opened.db) : sqlite3_errstr(opened.code);
        }
        sqlite3_close_v2(opened.db);
        opened.db = nullptr;
    }
    return opened;
}

}  // namespace platform::store
