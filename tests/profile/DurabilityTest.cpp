// A gold change, a purchase and a level-up are on disk when the call returns: a writer killed right
// after one loses nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/Preferences.h"
#include "platform/World.h"
#include "profile/PlayerInfo.h"

namespace fs = std::filesystem;
using platform::Preferences;
using platform::World;

namespace {
fs::path storeFile(const std::string& name) {
    return fs::temp_directory_path() / ("ginrummy-durable-" + std::to_string(::getpid()) + "-" + name) /
           Preferences::kFileName;
}

// Runs the change in a child process with its own world on the store, then kills it with SIGKILL (no
// destructor, no save) right after the call returns.
void changeAndGetKilled(const fs::path& file, const std::function<void(PlayerInfo&)>& change) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        World world(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
        world.setPreferences(std::make_unique<Preferences>(file));
        change(*PlayerInfo::Instance());
        ::kill(::getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}
}  // namespace

TEST(Durability, AWriterKilledRightAfterAChangeLosesNothing) {
    struct Case {
        const char* what;  // also the store's folder
        std::function<void(PlayerInfo&)> change;
        std::function<void(PlayerInfo&)> check;
    };
    const Case cases[] = {
        {"gold", [](PlayerInfo& p) { p.addCoin(250); },
         [](PlayerInfo& p) {
             EXPECT_EQ(p.Coin(), 1250);
             EXPECT_EQ(p.MaxGold(), 1250);
         }},
        {"purchase",
         [](PlayerInfo& p) {
             p.minusCoin(PlayerInfo::getCost(3));
             p.unlockItem(TypeItem::CARD_BACK, 3);
             p.chooseItem(TypeItem::CARD_BACK, 3);
         },
         [](PlayerInfo& p) {
             EXPECT_EQ(p.Coin(), 1000 - 5000);
             EXPECT_TRUE(p.isUnlock(TypeItem::CARD_BACK, 3));
             EXPECT_TRUE(p.isChoose(TypeItem::CARD_BACK, 3));
             EXPECT_FALSE(p.isChoose(TypeItem::CARD_BACK, 1));
         }},
        {"level-up", [](PlayerInfo& p) { p.addExp(130); },
         [](PlayerInfo& p) {
             EXPECT_EQ(p.Level(), 2);
             EXPECT_EQ(p.Exp(), 30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path file = storeFile(c.what);
        fs::remove_all(file.parent_path());
        changeAndGetKilled(file, c.change);
        // A new run: a new world on the same file.
        World world(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
        world.setPreferences(std::make_unique<Preferences>(file));
        c.check(*PlayerInfo::Instance());
        world.setPreferences(nullptr);
        fs::remove_all(file.parent_path());
    }
}
