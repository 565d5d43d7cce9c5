// The level table: the packaged file, its economy, and what happens when it is missing or broken.
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "profile/PlayerInfo.h"

using platform::LogCapture;
using platform::LogLevel;
using platform::World;

// Keeps the shipped file and the table compiled into the program in step: an edit to one needs the
// same edit to the other.
TEST(LevelConfig, ThePackagedTableIsTheBuiltInOne) {
    World world(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
    LogCapture logs;
    auto text = world.resources().loadText(JSObjLevelConfig::kResourcePath);
    ASSERT_TRUE(text.has_value());
    JSObjLevelConfig packaged;
    ASSERT_TRUE(JSObjLevelConfig::read(*text, packaged));
    EXPECT_EQ(packaged.level, JSObjLevelConfig::builtIn().level);
    EXPECT_EQ(PlayerInfo::Instance()->LevelConfig().level, packaged.level);
    // The two tables are equal, so a profile that had fallen back to the built-in one would pass
    // the comparison above. The empty log is what rules that out.
    EXPECT_TRUE(logs.entries().empty());
}

TEST(LevelConfig, TheTableMakesASensibleEconomy) {
    const auto& rows = JSObjLevelConfig::builtIn().level;
    // Stops here on a short table, because rows[0] is read next.
    ASSERT_GE(rows.size(), 32u);
    // A new player can always play the first level's lowest stake.
    EXPECT_LE(rows[0].min_bet, PlayerInfo::kDefaultCoin);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_GT(rows[i].exp_next, 0);
        EXPECT_EQ(rows[i].min_bet % 10, 0);  // the stake slider moves in tens
        EXPECT_EQ(rows[i].max_bet % 10, 0);
        EXPECT_LT(rows[i].min_bet, rows[i].max_bet);
        // The first row has no predecessor, and i - 1 would wrap around for an unsigned zero.
        if (i == 0) continue;
        EXPECT_GT(rows[i].exp_next, rows[i - 1].exp_next);
        EXPECT_GT(rows[i].min_bet, rows[i - 1].min_bet);
        EXPECT_GT(rows[i].max_bet, rows[i - 1].max_bet);
    }
}

// Every failure must end in the same working table, with one error that names its cause.
TEST(LevelConfig, AMissingOrBrokenTableIsLoggedOnceAndTheBuiltInOneIsUsed) {
    std::string flat;  // 32 rows that never let a player leave a level
    for (int i = 0; i < 32; ++i)
        flat += std::string(i ? "," : "") + R"({"exp_next": 0, "min_bet": 10, "max_bet": 20})";
    struct Case {
        const char* what;
        std::string text;  // empty: the file is missing
        const char* logged;
    };
    const Case cases[] = {
        {"missing", "", "Could not find \"Json/LevelConfig\"; the built-in level table is used"},
        {"not JSON", "{\"level\": [", "malformed JSON"},
        {"a member of the wrong type", R"({"level": "many"})", "the built-in table is used"},
        {"too few rows", R"({"level": [{"exp_next": 100, "min_bet": 10, "max_bet": 50}]})", "it has 1 rows"},
        {"no way out of a level", "{\"level\": [" + flat + "]}", "level 1 needs more than 0 experience"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case brings a new profile, so the table is loaded again, and the
        // memory store puts the player back at level 1 for the level-up below.
        World world(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
        world.setPreferences(std::make_unique<platform::Preferences>(":memory:"));
        if (c.text.empty())
            world.resources().hide(JSObjLevelConfig::kResourcePath);
        else
            world.resources().setOverride(JSObjLevelConfig::kResourcePath, c.text);
        // Starts listening before the profile is first asked for, so an error logged while the
        // table loads is caught.
        LogCapture logs;
        PlayerInfo& profile = *PlayerInfo::Instance();
        EXPECT_EQ(profile.getMinBet(1), JSObjLevelConfig::builtIn().level[0].min_bet);
        // Adds exactly what the built-in first row asks for; a broken table left in use would not
        // give level 2 here for the row that needs 0 or the missing one.
        profile.addExp(JSObjLevelConfig::builtIn().level[0].exp_next);
        EXPECT_EQ(profile.Level(), 2);
        EXPECT_EQ(profile.getMaxbet(40), JSObjLevelConfig::builtIn().level.back().max_bet);
        auto errors = logs.lines(LogLevel::Error);
        // Several table lookups ran above, yet one error is allowed: the failure is not reported
        // again per lookup. It also guards errors[0] below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    }
}
