// The boot function as the program, the tests and the autoplay call it: it reaches its first screen
// headless, and refuses a world it cannot run with one clear reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Boot.h"
#include "GeneratedArt.h"
#include "MyTrellisManager.h"
#include "platform/Log.h"
#include "platform/headless/Driver.h"

namespace fs = std::filesystem;

namespace {

fs::path scratchFolder(const std::string& name) {
    fs::path folder =
        fs::temp_directory_path() / ("ginrummy_boot_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

BootOptions optionsFor(const std::string& screen, const fs::path& data) {
    BootOptions options;
    options.assetRoots = {GINRUMMY_ASSETS_DIR};
#ifdef GINRUMMY_GENERATED_ASSETS_DIR
    options.assetRoots.push_back(GINRUMMY_GENERATED_ASSETS_DIR);  // as the program reads them
#endif
    options.dataDir = data;
    options.screen = screen;
    return options;
}

}  // namespace

TEST(Boot, ThePopupScreenOpensItsTwoButtonPopupDimmedOverTheScreen) {
    fs::path data = scratchFolder("popup");
    platform::LogCapture logs;
    BootResult booted = bootGame(optionsFor("popup", data));
    ASSERT_NE(booted.world, nullptr) << booted.error;
    EXPECT_TRUE(logs.lines(platform::LogLevel::Error).empty())
        << logs.lines(platform::LogLevel::Error).front();
    EXPECT_TRUE(dataWarnings(logs).empty()) << dataWarnings(logs).front();

    platform::headless::Driver driver(*booted.world);
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentStageScene()->State(), EStageSceneState::Update);
    MyTrellisPopup* popup = manager->TopmostPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ID(), EPopupID::Dialog2ButtonsPopup);
    EXPECT_EQ(popup->State(), EBaseState::Update);  // fully shown before the first picture
    EXPECT_EQ(manager->PopupOverlayOwner(), popup);
    EXPECT_EQ(driver.textOf("Dialog2ButtonsPopup/Container/Title"), "Leave the table?");
    EXPECT_EQ(driver.textOf("ButtonRight/Text"), "Stay");
    EXPECT_FALSE(driver.canTap("PopupScreen/btnBehind"));  // dimmed and out of reach

    ASSERT_TRUE(driver.tap("ButtonRight"));
    ASSERT_TRUE(driver.runUntil([&] { return manager->OpenPopups().empty(); }));
    driver.step(2);
    EXPECT_EQ(manager->PopupOverlayOwner(), nullptr);
    EXPECT_TRUE(driver.canTap("PopupScreen/btnBehind"));
    booted.world.reset();
    fs::remove_all(data);
}

TEST(Boot, TheTableScreenIsTheDefault) {
    fs::path data = scratchFolder("table");
    BootResult booted = bootGame(optionsFor(BootOptions().screen, data));
    ASSERT_NE(booted.world, nullptr) << booted.error;
    EXPECT_NE(booted.world->findRoot("TestTable"), nullptr);
    EXPECT_NE(MyTrellisManager::FindInstance(), nullptr);  // the framework runs beneath it
    booted.world.reset();
    fs::remove_all(data);
}

TEST(Boot, AWorldThatCannotRunIsRefusedWithOneReason) {
    struct Case {
        const char* what;
        const char* popupConfig;  // written over the shipped one; nullptr: no assets at all
        const char* screen;
        const char* error;
        int status;
    };
    const std::vector<Case> cases = {
        {"no UI configuration", nullptr, "table",
         "the UI configuration \"Settings/Trellis/MyTrellisConfigStageScenes\" is missing", 1},
        {"a broken popup configuration", R"({"ListPopup": [{"ID": "DialogShop"}]})", "table",
         "the UI configuration \"Settings/Trellis/MyTrellisConfigPopups\" is broken: ListPopup[0].ID: no "
         "popup is "
         "called \"DialogShop\"",
         1},
        {"a screen nobody built", R"({"ListPopup": []})", "lobby",
         "no screen named \"lobby\" (there is: table, popup)", 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fs::path assets = scratchFolder("assets");
        BootOptions options = optionsFor(test.screen, {});
        if (test.popupConfig) {
            fs::create_directories(assets / "Settings/Trellis");
            std::ofstream(assets / "Settings/Trellis/MyTrellisConfigPopups.json") << test.popupConfig;
            options.assetRoots = {assets, GINRUMMY_ASSETS_DIR};
        } else {
            options.assetRoots = {assets};
        }
        platform::LogCapture logs;
        BootResult booted = bootGame(std::move(options));
        EXPECT_EQ(booted.world, nullptr);
        EXPECT_EQ(booted.error, test.error);
        EXPECT_EQ(booted.exitStatus, test.status);
        // The reason is the one message: nothing else was said on the way.
        EXPECT_TRUE(logs.lines(platform::LogLevel::Error).empty())
            << logs.lines(platform::LogLevel::Error).front();
        fs::remove_all(assets);
    }
}
