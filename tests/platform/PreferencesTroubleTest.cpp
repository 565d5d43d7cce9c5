/*
 * Puts the preference store under trouble from outside: locks held by another process, a full
 * disk, missing permissions, damaged or foreign files and several starts at once. A damaged file
 * has to be moved aside and replaced, while one that is merely blocked stays where it is and
 * changes are held in memory until a save goes through. Locks, limits and reduced rights are set
 * up in Child processes, which return an empty text for success; Gates keep the two sides in step.
 * Reopening the file with a second Preferences then shows what really reached the disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "StoreFolder.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

using namespace platform;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
struct Trouble : StoreFolder {
    // A store holding one value, closed, so its journal is folded into the file.
    void makeStore(int coins = 1000) {
        Preferences store(file);
        ASSERT_TRUE(store.isOpen());
        store.setInt("COIN", coins);
    }
    // Every file in the folder whose name says it was moved aside.
    std::vector<fs::path> keptCopies() const {
        // directory_iterator throws when the folder is missing, so it must exist before this is
        // called.
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
                kept.push_back(entry.path());
        return kept;
    }
};

void runSql(const fs::path& file, const char* sql) {
    // Opening creates the file if it is missing, so a store of a foreign shape can be built from
    // nothing.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Another program holding the store's lock: exclusive locking keeps readers out until it closes.
std::string holdLock(const fs::path& file, Gate& locked, const std::function<void()>& whileHeld) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return "the locker could not open the store";
    sqlite3_busy_timeout(db, 5000);
    // The update stays uncommitted while the lock is held. A store that later reads 1500 has
    // therefore waited for the commit instead of reading around the lock.
    int code = sqlite3_exec(db,
                            "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                            "UPDATE prefs SET value = 1500 WHERE key = 'COIN'",
                            nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return std::string("the locker could not lock: ") + sqlite3_errmsg(db);
    // Opened only once the lock is really held; the test would otherwise race the locker to the
    // file.
    locked.open();
    whileHeld();
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return "";
}

// Stands in for a full disk: files cannot grow past `bytes`, and the write fails instead of the
// process being killed.
void limitFileSize(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The hard limit is left as it is and only the soft one moves, so the process can raise it
    // again later without special rights. Infinity becomes the hard limit, as the soft one may not
    // exceed it. The limit binds the whole process, which is why a Child calls this.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes == RLIM_INFINITY ? limit.rlim_max : bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Permission bits bind root too once it gives up its rights: the child runs as "nobody".
void dropRoot() {
    if (::geteuid() != 0) return;
    // The group goes first, because after setuid the process may no longer change it. If either
    // call fails the child exits at once, since root ignores the permission bits under test.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(4);
}
}  // namespace

TEST_F(Trouble, ALockHeldForSeveralSecondsIsWaitedForNotTakenForDamage) {
    makeStore();
    Gate locked;
    // Three seconds is shorter than the default wait, so the constructor below returns with the
    // store fully usable.
    Child locker([&] { return holdLock(file, locked, [] { std::this_thread::sleep_for(3s); }); });
    ASSERT_TRUE(locked.pass());
    {
        LogCapture capture;
        Preferences store(file);
        EXPECT_FALSE(store.movedAside().has_value());
        EXPECT_TRUE(store.canSaveNow());
        EXPECT_EQ(store.getInt("COIN"), 1500);  // the other program's change, read once it let go
        store.setInt("MatchPoint", 250);
        EXPECT_TRUE(capture.entries().empty());
    }
    EXPECT_EQ(locker.finish(), "");
    EXPECT_TRUE(keptCopies().empty());
    Preferences again(file);
    EXPECT_EQ(again.getInt("MatchPoint"), 250);
    EXPECT_EQ(again.getInt("COIN"), 1500);
}

TEST_F(Trouble, ALockHeldPastTheWaitKeepsChangesInMemoryUntilItIsReleased) {
    makeStore();
    Gate locked;
    Gate release;
    Child locker([&] { return holdLock(file, locked, [&] { release.pass(); }); });
    ASSERT_TRUE(locked.pass());
    LogCapture capture;
    {
        Preferences store(file, 200ms);
        EXPECT_FALSE(store.movedAside().has_value());
        EXPECT_FALSE(store.canSaveNow());
        store.setInt("COIN", 7);
        store.setString("PlayerName", "Ann");
        // The deletion has to be remembered along with the values: it must hide PlayerName now and
        // still be applied at the save. That leaves COIN and MySFX_Volume as the two entries.
        store.deleteKey("PlayerName");
        store.setFloat("MySFX_Volume", 0.5f);
        EXPECT_EQ(store.getInt("COIN"), 7);
        EXPECT_FALSE(store.hasKey("PlayerName"));
        EXPECT_FLOAT_EQ(store.getFloat("MySFX_Volume"), 0.5f);
        ASSERT_EQ(store.entries().size(), 2u);
        EXPECT_EQ(store.entries()[0].key, "COIN");
        EXPECT_EQ(store.entries()[0].text, "7");
        EXPECT_TRUE(store.hasUnsavedChanges());
        // One line for the whole stretch, not one per change.
        EXPECT_EQ(capture.lines(LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(capture.contains(LogLevel::Warning, "cannot be saved now"));
        EXPECT_TRUE(capture.lines(LogLevel::Error).empty());

        release.open();
        // Waits until the locker has committed its 1500 and closed, so that save() meets a free
        // file. The 7 held in memory is then written over the 1500.
        EXPECT_EQ(locker.finish(), "");
        store.save();
        EXPECT_TRUE(store.canSaveNow());
        EXPECT_FALSE(store.hasUnsavedChanges());
        EXPECT_TRUE(capture.contains(LogLevel::Info, "takes changes again"));
    }
    EXPECT_TRUE(keptCopies().empty());
    Preferences again(file);
    EXPECT_EQ(again.getInt("COIN"), 7);
    EXPECT_FLOAT_EQ(again.getFloat("MySFX_Volume"), 0.5f);
    EXPECT_FALSE(again.hasKey("PlayerName"));
}

TEST_F(Trouble, AFullDiskKeepsTheFileAndTheSessionsValues) {
    makeStore();
    const std::string big(20000, 'g');
    Child player([&] {
        ChildChecks check;
        LogCapture capture;
        limitFileSize(0);  // nothing can grow: not even the journal's index
        {
            Preferences store(file);
            check.expect(!store.movedAside(), "a start on a full disk moved the store aside");
            check.expect(fs::exists(file), "a start on a full disk lost the store");
            store.setInt("COIN", 1200);
            check.expect(store.getInt("COIN") == 1200,
                         "a change on a full disk was not kept for the session");
            check.expect(!store.canSaveNow(), "the store claims to save on a full disk");

            limitFileSize(64 * 1024);  // room for the index and a few pages, then full again
            store.save();
            check.expect(store.canSaveNow(), "room on the disk did not let the change through");
            // Six values of 20000 bytes need about 120000, well over the 65536 allowed, so the
            // later ones stay in memory.
            for (int i = 0; i < 6; ++i)
                store.setString("Big" + std::to_string(i), big);
            check.expect(store.getString("Big5") == big, "a change that filled the disk was not kept");
            check.expect(store.hasUnsavedChanges(), "the disk never filled: the test proves nothing");
            // The first stretch begins at limit 0 and ends with the save above; the second begins
            // when the big values fill the 64 KiB.
            check.expect(capture.lines(LogLevel::Warning).size() == 2, "not one line per full stretch");
            check.expect(capture.lines(LogLevel::Error).empty(), "a full disk was reported as damage");

            // Must be raised before the store leaves its scope, or the closing write would fail as
            // well.
            limitFileSize(RLIM_INFINITY);
        }  // closing writes the rest through
        return check.report(capture);
    });
    EXPECT_EQ(player.finish(), "");
    EXPECT_TRUE(keptCopies().empty());
    EXPECT_NE(fileBytes(file), "");
    Preferences store(file);
    EXPECT_EQ(store.getInt("COIN"), 1200);
    EXPECT_EQ(store.getString("Big5"), big);
    EXPECT_EQ(store.entries().size(), 7u);
}

// `what` ends up in the test's name, so it must be unique and free of spaces and punctuation; the
// modes are permission bits.
struct ReadOnlyCase {
    const char* what;
    mode_t folder;
    mode_t file;
};

class ReadOnlyStore : public Trouble, public ::testing::WithParamInterface<ReadOnlyCase> {};

// Each case proves the store is read, changes are kept for the session, and they are written through
// once the folder and the file take writes again.
TEST_P(ReadOnlyStore, OpensForReadingAndSavesOnceWritable) {
    makeStore();
    ASSERT_EQ(::chmod(file.c_str(), GetParam().file), 0);
    ASSERT_EQ(::chmod(dir.c_str(), GetParam().folder), 0);
    const std::string before = fileBytes(file);
    Gate checked;
    Gate writable;
    // The child checks the read-only state and opens `checked`; the parent compares the bytes,
    // restores the permissions and opens `writable`; only then does the child save. The same store
    // object has to notice that writing works again, without being reopened.
    Child player([&] {
        // Must come before the store is opened, and only in the child: the parent keeps its rights
        // for the later chmod.
        dropRoot();
        ChildChecks check;
        LogCapture capture;
        Preferences store(file);
        check.expect(!store.movedAside(), "a read-only store was moved aside");
        check.expect(store.isReadOnly(), "the store did not open for reading");
        check.expect(store.getInt("COIN") == 1000, "the stored value was not read");
        store.setInt("COIN", 5);
        store.setInt("LEVEL", 2);
        check.expect(store.getInt("COIN") == 5, "the session's change was not kept");
        check.expect(!store.canSaveNow(), "a read-only store claims to save");
        check.expect(capture.lines(LogLevel::Warning).size() == 1 &&
                         capture.contains(LogLevel::Warning, "cannot be saved now"),
                     "not one line saying changes cannot be saved");
        check.expect(capture.lines(LogLevel::Error).empty(), "a read-only store was reported as damage");
        checked.open();
        writable.pass();
        store.save();
        check.expect(store.canSaveNow() && !store.hasUnsavedChanges(),
                     "the changes were not written through");
        return check.report(capture);
    });
    ASSERT_TRUE(checked.pass());
    EXPECT_EQ(fileBytes(file), before);  // nothing written meanwhile
    ::chmod(dir.c_str(), 0777);
    ::chmod(file.c_str(), 0666);
    writable.open();
    EXPECT_EQ(player.finish(), "");
    EXPECT_TRUE(keptCopies().empty());
    Preferences store(file);
    EXPECT_EQ(store.getInt("COIN"), 5);
    EXPECT_EQ(store.getInt("LEVEL"), 2);
}

// Writing needs the file itself and also the folder, where the database creates its journal files,
// so each is closed alone and then both.
INSTANTIATE_TEST_SUITE_P(Trouble, ReadOnlyStore,
                         ::testing::Values(ReadOnlyCase{"Folder", 0555, 0666},
                                           ReadOnlyCase{"File", 0777, 0444},
                                           ReadOnlyCase{"FolderAndFile", 0555, 0444}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Trouble, AnUnreadableStoreThatCannotBeKeptIsLeftUntouched) {
    fs::create_directories(dir);
    const std::string garbage = "not a database, and the folder does not let it be moved";
    writeBytes(file, garbage);
    // Moving a file needs write permission on its folder, so this makes keeping a copy impossible
    // while the file stays readable.
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    Child player([&] {
        dropRoot();
        ChildChecks check;
        LogCapture capture;
        Preferences store(file);
        check.expect(!store.movedAside(), "a copy that was never made is named");
        check.expect(capture.lines(LogLevel::Error).size() == 1 &&
                         capture.contains(LogLevel::Error, "could not be kept aside") &&
                         !capture.contains("it was kept as"),
                     "the message does not say the store could not be kept");
        check.expect(store.getInt("COIN", 1000) == 1000, "the defaults are not used");
        store.setInt("COIN", 3);
        check.expect(store.getInt("COIN") == 3, "the session's change was not kept");
        return check.report(capture);
    });
    EXPECT_EQ(player.finish(), "");
    EXPECT_EQ(fileBytes(file), garbage);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(Trouble, AZeroedTablePageIsTakenForDamage) {
    makeStore();
    std::string bytes = fileBytes(file);
    ASSERT_GE(bytes.size(), 3 * 4096u);                  // the schema, the table and its key index
    // Clears the second page, bytes 4096 to 8191. The header in the first page stays valid, so the
    // damage shows only when the table is looked at, not from the file's beginning.
    bytes.replace(4096, 4096, std::string(4096, '\0'));  // as `dd bs=4096 seek=1 count=1` does
    writeBytes(file, bytes);

    LogCapture capture;
    {
        Preferences store(file);
        ASSERT_TRUE(store.movedAside().has_value());
        EXPECT_EQ(fileBytes(*store.movedAside()), bytes);
        EXPECT_TRUE(capture.contains(LogLevel::Error, "was not readable; it was kept as"));
        EXPECT_EQ(store.getInt("COIN", 1000), 1000);
        store.setInt("COIN", 2000);
    }
    EXPECT_EQ(Preferences(file).getInt("COIN"), 2000);
}

// Each statement gives a database that opens normally but holds a wrong `prefs`, so the store must
// compare the table's shape and not just open the file.
struct ShapeCase {
    const char* what;
    const char* sql;
};

class WrongShape : public Trouble, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(WrongShape, IsMovedAsideAndAFreshStoreWorks) {
    fs::create_directories(dir);
    runSql(file, GetParam().sql);
    LogCapture capture;
    {
        Preferences store(file);
        ASSERT_TRUE(store.movedAside().has_value());
        EXPECT_TRUE(fs::exists(*store.movedAside()));
        EXPECT_EQ(capture.lines(LogLevel::Error).size(), 1u);
        store.setInt("COIN", 9);
    }
    EXPECT_EQ(Preferences(file).getInt("COIN"), 9);
}

// The view has the expected column names but takes no writes, since a view in SQLite is read-only.
INSTANTIATE_TEST_SUITE_P(
    Trouble, WrongShape,
    ::testing::Values(ShapeCase{"NoKindColumn", "CREATE TABLE prefs (key TEXT PRIMARY KEY, value)"},
                      ShapeCase{"OtherNames",
                                "CREATE TABLE prefs (name TEXT PRIMARY KEY, kind INTEGER, value)"},
                      // every upsert on it would fail
                      ShapeCase{"KeyNotPrimary", "CREATE TABLE prefs (key TEXT, kind INTEGER, value)"},
                      ShapeCase{"AView", "CREATE VIEW prefs AS SELECT 'COIN' AS key, 0 AS kind, 1 AS value"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Trouble, TwoStartsInOneSecondKeepBothDamagedCopies) {
    fs::create_directories(dir);
    // Copies kept earlier under every name these starts could pick for the moment.
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::vector<fs::path> earlier;
    // Takes seven names, from one second back to five ahead, so that a tick of the clock during
    // the test does not free one. A start must then find another name rather than overwrite.
    for (auto second = now - 1; second <= now + 5; ++second) {
        fs::path kept = file;
        kept += ".unreadable-" + std::to_string(second);
        writeBytes(kept, "kept at " + std::to_string(second));
        earlier.push_back(kept);
    }
    std::vector<fs::path> kept;
    for (const char* garbage : {"the first damaged store", "the second damaged store"}) {
        writeBytes(file, garbage);
        Preferences store(file);
        ASSERT_TRUE(store.movedAside().has_value());
        EXPECT_EQ(fileBytes(*store.movedAside()), garbage);
        kept.push_back(*store.movedAside());
    }
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_EQ(fileBytes(kept[0]), "the first damaged store");
    // The text after the last dash is the second in the name, and each earlier copy must still
    // hold the same number.
    for (const fs::path& path : earlier)
        EXPECT_EQ(fileBytes(path), "kept at " + path.string().substr(path.string().rfind('-') + 1));
}

TEST_F(Trouble, CopiesStartedTogetherOnAFreshFolderShareTheStore) {
    constexpr int kTrials = 20;
    constexpr int kCopies = 4;
    for (int trial = 0; trial < kTrials; ++trial) {
        // Makes each trial start with no folder, so creating folder, file and table is part of the
        // race.
        fs::remove_all(dir);
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<std::unique_ptr<Child>> copies;
        for (int copy = 0; copy < kCopies; ++copy) {
            // Each child closes its own write end first; read() returns only when no process holds
            // one, so a forgotten end would leave the copies waiting. `copy` is captured by value
            // to give each child its own number.
            copies.push_back(std::make_unique<Child>([&, copy] {
                ::close(start[1]);
                char byte;
                (void)::read(start[0], &byte, 1);  // all copies start when the pipe closes
                ChildChecks check;
                LogCapture capture;
                Preferences store(file);
                // Keys such as copy2-3 belong to one process, so a lost write shows as fewer than
                // 4 * 5 = 20 entries.
                for (int i = 0; i < 5; ++i)
                    store.setInt("copy" + std::to_string(copy) + "-" + std::to_string(i), i);
                check.expect(!store.movedAside(), "a copy moved the store aside");
                check.expect(store.canSaveNow(), "a copy could not save");
                for (const LogEntry& line : capture.entries())
                    check.expect(false, line.text);
                return check.report(capture);
            }));
        }
        ::close(start[0]);
        ::close(start[1]);
        for (auto& copy : copies)
            EXPECT_EQ(copy->finish(), "") << "trial " << trial;
        EXPECT_TRUE(keptCopies().empty()) << "trial " << trial;
        Preferences store(file);
        EXPECT_EQ(store.entries().size(), static_cast<size_t>(kCopies * 5)) << "trial " << trial;
        if (HasFailure()) break;
    }
}
