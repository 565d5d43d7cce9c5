/*
 * Loads text, JSON, sprites and materials through Resources and turns JSON text into typed records
 * with readRecord(). Each test that needs assets builds its own Resources on the test asset
 * folder, so cached entries, overrides and hidden paths do not carry over to the next. Failures
 * come back as an empty optional, a null pointer, an empty list or false. Where the log matters, a
 * LogCapture is created before the failing call and its lines are compared afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"

using namespace platform;

namespace {
struct LevelRow {
    int exp_next = 0;
    int min_bet = 0;
    int max_bet = 0;
    // The macro uses the member names as JSON keys, so renaming a member changes which key it
    // reads. A key that is absent takes its value from a default-constructed LevelRow.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LevelRow, exp_next, min_bet, max_bet)
};
struct LevelConfig {
    std::vector<LevelRow> level;
    std::string title = "untitled";
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LevelConfig, level, title)
};
}  // namespace

TEST(Resources, FilesLoadByPathWithoutExtensionAndAreCached) {
    Resources resources(TEST_ASSETS_DIR);
    auto text = resources.loadText("Json/Sample");
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("\"level\""), std::string::npos);
    auto first = resources.loadJson("Json/Sample");
    auto second = resources.loadJson("Json/Sample");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first.get(), second.get());  // the cache answers the second time
    resources.unload("Json/Sample");
    // The old document is still held by `first`, so a new one cannot reuse its address: differing
    // pointers prove that unload() led to a fresh load.
    EXPECT_NE(resources.loadJson("Json/Sample").get(), first.get());
    EXPECT_EQ(resources.list("Json", Resources::textExtensions()), (std::vector<std::string>{"Json/Sample"}));
}

TEST(Resources, MissingOrEscapingPathsReturnNothingAndAreLogged) {
    Resources resources(TEST_ASSETS_DIR);
    LogCapture capture;
    EXPECT_FALSE(resources.loadText("Json/Missing").has_value());
    EXPECT_TRUE(
        capture.contains(LogLevel::Error, "[Resources] LoadText(): Could not find file \"Json/Missing\""));
    EXPECT_FALSE(resources.loadText("../platform/CMakeLists").has_value());
    EXPECT_FALSE(resources.loadText("/etc/passwd").has_value());
    // The file exists, as other tests load it; hiding makes it fail like a missing one, with the
    // same error. Nothing was loaded from this path before, so the test does not cover hiding a
    // cached entry.
    resources.hide("Json/Sample");
    EXPECT_EQ(resources.loadJson("Json/Sample"), nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "LoadJson(): Could not find file \"Json/Sample\""));
}

TEST(Resources, OverridesStandInForFiles) {
    Resources resources(TEST_ASSETS_DIR);
    // This path also has a real file with three levels, so the empty list read back shows that the
    // override wins over the file.
    resources.setOverride("Json/Sample", R"({"level": []})");
    EXPECT_TRUE(resources.loadJson("Json/Sample")->at("level").empty());
    resources.setOverride("Configs/localization", "KEY,English");
    EXPECT_EQ(resources.loadText("Configs/localization"), "KEY,English");
}

TEST(JsonRecord, FillsByMemberNameKeepingDefaults) {
    Resources resources(TEST_ASSETS_DIR);
    LevelConfig config;
    ASSERT_TRUE(readRecord(*resources.loadText("Json/Sample"), config));
    ASSERT_EQ(config.level.size(), 3u);
    EXPECT_EQ(config.level[1].exp_next, 200);
    EXPECT_EQ(config.level[1].min_bet, 0);  // missing member: default
    EXPECT_EQ(config.title, "untitled");
}

TEST(JsonRecord, MalformedTextLogsAndLeavesTheRecordUnchanged) {
    LevelConfig config;
    config.title = "kept";
    LogCapture capture;
    // The first text is cut off and does not parse; the second parses but holds a string where a
    // list belongs. Each failure logs one error, which makes the two lines counted below.
    EXPECT_FALSE(readRecord("{\"level\": [", config, "Json/LevelConfig"));
    EXPECT_FALSE(readRecord(R"({"level": "not a list"})", config, "Json/LevelConfig"));
    EXPECT_EQ(config.title, "kept");
    EXPECT_EQ(capture.lines(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Could not read Json/LevelConfig"));
}

TEST(JsonRecord, AWholeNumberBeyondAnIntIsRefusedNotConverted) {
    // Converting 1e12 into an int member is undefined; a large integer would silently wrap.
    for (const char* text : {R"({"level": [{"exp_next": 1}, {"exp_next": 1e12}]})",
                             R"({"level": [{"exp_next": 1}, {"exp_next": 4294967297}]})",
                             R"({"level": [{"exp_next": 1}, {"exp_next": -3e9}]})"}) {
        SCOPED_TRACE(text);
        LevelConfig config;
        config.title = "kept";
        LogCapture capture;
        EXPECT_FALSE(readRecord(text, config, "Json/LevelConfig"));
        // The first row, with exp_next 1, is valid, yet it must not stay behind when the second
        // fails: a refused read leaves no partial list. For the second text a wrap would have been
        // hard to notice, as 4294967297 is 2^32 + 1 and would become a plausible 1.
        EXPECT_TRUE(config.level.empty());
        EXPECT_EQ(capture.lines(LogLevel::Error),
                  (std::vector<std::string>{"[JsonRecord] ReadRecord(): Could not read Json/LevelConfig: "
                                            "\"level[1].exp_next\" is out of range"}));
    }
    LevelConfig config;  // the extremes of an int are taken
    ASSERT_TRUE(readRecord(R"({"level": [{"exp_next": 2147483647, "min_bet": -2147483648}]})", config));
    EXPECT_EQ(config.level[0].exp_next, 2147483647);
    EXPECT_EQ(config.level[0].min_bet, -2147483648);
}

TEST(Resources, SpritesTexturesAndMaterials) {
    Resources resources(TEST_ASSETS_DIR);
    auto sprite = resources.loadSprite("Sprites/Avatar/img_avatar_1");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "img_avatar_1");
    EXPECT_EQ(sprite->size(), Vec2(4, 6));
    EXPECT_EQ(resources.loadSprite("Sprites/Avatar/img_avatar_1").get(), sprite.get());  // cached
    EXPECT_EQ(resources.loadSprite("Sprites/Avatar/img_avatar_9"), nullptr);
    EXPECT_EQ(resources.loadSprite("Sprites/broken"), nullptr);  // not a picture

    auto all = resources.loadAllSprites("Sprites/Avatar");
    ASSERT_EQ(all.size(), 2u);
    // Index 1 being the second avatar relies on the list coming back in name order. The next call
    // shows that the path of a single picture also works and gives a list of one.
    EXPECT_EQ(all[1]->name, "img_avatar_2");
    EXPECT_EQ(resources.loadAllSprites("Sprites/Avatar/img_avatar_2").size(), 1u);
    EXPECT_TRUE(resources.loadAllSprites("Sprites/Nothing").empty());

    auto darkening = resources.loadMaterial("Materials/MyDarkening");
    ASSERT_NE(darkening, nullptr);
    EXPECT_EQ(darkening->effect, DrawEffect::Darken);
    EXPECT_EQ(resources.loadMaterial("Materials/MyGrayscale")->effect, DrawEffect::Grayscale);
    EXPECT_EQ(resources.loadMaterial("Materials/Missing"), nullptr);
}

TEST(Resources, OnlyJsonNamingAKnownEffectIsAMaterial) {
    Resources resources(TEST_ASSETS_DIR);
    LogCapture capture;
    EXPECT_EQ(resources.loadMaterial("Json/Sample"), nullptr);  // data, not a material: quiet
    resources.setOverride("Materials/Plain", R"({"effect": "None"})");
    ASSERT_NE(resources.loadMaterial("Materials/Plain"), nullptr);
    EXPECT_EQ(resources.loadMaterial("Materials/Plain")->effect, DrawEffect::None);
    resources.setOverride("Materials/Sepia", R"({"effect": "Sepia"})");
    EXPECT_EQ(resources.loadMaterial("Materials/Sepia"), nullptr);
    resources.setOverride("Materials/Numbered", R"({"effect": 2})");
    EXPECT_EQ(resources.loadMaterial("Materials/Numbered"), nullptr);
    // Comparing the whole list also proves what stayed quiet: the numeric effect is refused
    // without a warning, as is the sample data file. Only a textual effect name that is not known
    // gets a line.
    EXPECT_EQ(capture.lines(LogLevel::Warning),
              (std::vector<std::string>{
                  "[Resources] LoadMaterial(): Unknown effect \"Sepia\" in \"Materials/Sepia\""}));
    EXPECT_TRUE(capture.lines(LogLevel::Error).empty());
}
