#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "StoreFolder.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

using namespace platform;
namespace fs = std::filesystem;

using Store = StoreFolder;

TEST_F(Store, ValuesKeepTheirKindAndSurviveReopening) {
    {
        Preferences store(file);
        ASSERT_TRUE(store.isOpen());
        EXPECT_EQ(store.getInt("COIN", 1000), 1000);  // default while missing
        EXPECT_FALSE(store.hasKey("COIN"));
        store.setInt("COIN", 2500);
        store.setFloat("MySFX_Volume", 0.25f);
        store.setString("PlayerName", "Ann \"the shark\" O'Neil");
        store.setString("TimeBonus", "1234567890.12345");
        store.setInt("COIN", 2600);  // overwrite
    }
    Preferences store(file);
    EXPECT_EQ(store.getInt("COIN"), 2600);
    EXPECT_FLOAT_EQ(store.getFloat("MySFX_Volume", 1), 0.25f);
    EXPECT_EQ(store.getString("PlayerName"), "Ann \"the shark\" O'Neil");
    EXPECT_TRUE(store.hasKey("TimeBonus"));
    // Reading with the wrong kind gives the default, as the game expects.
    EXPECT_EQ(store.getInt("PlayerName", -1), -1);
    EXPECT_EQ(store.getString("COIN", "none"), "none");
    store.deleteKey("COIN");
    EXPECT_FALSE(store.hasKey("COIN"));
    store.deleteAll();
    EXPECT_TRUE(store.entries().empty());
}

// A copy of the game that reads a value over and over sees each change another copy writes, and its
// reads hold no lock that keeps the other from writing or folding the journal into the file.
TEST_F(Store, EveryReadSeesWhatAnotherCopyWroteLast) {
    Preferences reader(file);
    Preferences writer(file);
    ASSERT_TRUE(reader.isOpen() && writer.isOpen());
    EXPECT_EQ(reader.getInt("COIN", -1), -1);
    for (int coin : {100, 250, 90}) {
        writer.setInt("COIN", coin);
        EXPECT_FALSE(writer.hasUnsavedChanges());
        EXPECT_EQ(reader.getInt("COIN", -1), coin);
        EXPECT_EQ(reader.getString("COIN", "an int"), "an int");
    }
    writer.setString("PlayerName", "Ann");
    writer.save();
    EXPECT_FALSE(writer.hasUnsavedChanges());
    EXPECT_EQ(reader.getString("PlayerName"), "Ann");
    writer.deleteKey("COIN");
    EXPECT_FALSE(reader.hasKey("COIN"));
}

TEST_F(Store, KeysAndValuesAreDataNotSql) {
    Preferences store(file);
    const std::string nasty = "x'); DROP TABLE prefs; --";
    store.setString(nasty, nasty);
    store.setInt("COIN", 5);
    EXPECT_EQ(store.getString(nasty), nasty);
    EXPECT_EQ(store.getInt("COIN"), 5);
    EXPECT_EQ(store.entries().size(), 2u);
}

TEST_F(Store, AWriterKilledRightAfterAChangeLosesNothing) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences store(file);
        for (int i = 0; i < 20; ++i)
            store.setInt("COIN", 1000 + i);
        store.setString("PlayerName", "Killed");
        ::kill(::getpid(), SIGKILL);  // no destructor, no save, no flush
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    Preferences store(file);
    EXPECT_EQ(store.getInt("COIN"), 1019);
    EXPECT_EQ(store.getString("PlayerName"), "Killed");
}

// The observer hears of a change before it is written and again once the file holds it, so a journal
// kept from it always knows what a killed process left in the store.
TEST_F(Store, TheWriteObserverHearsOfEachChangeBeforeAndAfterTheFileHoldsIt) {
    Preferences store(file);
    std::vector<std::string> heard;
    store.setWriteObserver([&](std::string_view key, std::string_view value, bool written) {
        Preferences reader(file);  // what another process would find now
        heard.push_back(std::string(written ? "written " : "writing ") + std::string(key) + "=" +
                        std::string(value) + " (file " + std::to_string(reader.getInt("COIN", -1)) + ")");
    });
    store.setInt("COIN", 700);
    store.setInt("COIN", 650);
    store.deleteKey("COIN");
    EXPECT_EQ(heard, (std::vector<std::string>{"writing COIN=700 (file -1)", "written COIN=700 (file 700)",
                                               "writing COIN=650 (file 700)", "written COIN=650 (file 650)",
                                               "writing COIN= (file 650)", "written COIN= (file -1)"}));
}

TEST_F(Store, AnUnreadableFileIsMovedAsideAndTheGameStartsFresh) {
    fs::create_directories(dir);
    {
        std::ofstream garbage(file, std::ios::binary);
        garbage << "this is not a database, just some bytes that happen to be here.....";
    }
    LogCapture capture;
    Preferences store(file);
    ASSERT_TRUE(store.isOpen());
    ASSERT_TRUE(store.movedAside().has_value());
    EXPECT_TRUE(fs::exists(*store.movedAside()));  // kept, never deleted
    EXPECT_EQ(capture.lines(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "was not readable; it was kept as"));
    EXPECT_EQ(store.getInt("COIN", 1000), 1000);
    store.setInt("COIN", 1);
    EXPECT_EQ(Preferences(file).getInt("COIN"), 1);
}

TEST(StoreLocation, FollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    std::string previous = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Preferences::defaultDataDir(), fs::path("/tmp/xdg-test/ginrummy"));
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", ::getenv("HOME") ? ::getenv("HOME") : "/root", 1);
    EXPECT_EQ(Preferences::defaultDataDir(), fs::path(::getenv("HOME")) / ".local/share/ginrummy");
    if (saved) ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
}
