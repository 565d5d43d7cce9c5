// The boot function as the program, the tests and the autoplay call it: it reaches its first screen
// headless, and refuses a world it cannot run with one clear reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Boot.h"
#include "GameBoot.h"
#include "GeneratedArt.h"
#include "MyTrellisClassRegistry.h"
#include "MyTrellisManager.h"
#include "ScreenStates.h"
#include "platform/Log.h"
#include "platform/headless/Driver.h"
#include "profile/PlayerInfo.h"

namespace fs = std::filesystem;

namespace {

fs::path scratchFolder(const std::string& name) {
    fs::path folder =
        fs::temp_directory_path() / ("ginrummy_boot_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

BootOptions optionsFor(const fs::path& data) {
    return gameBootOptions(data);
}

}  // namespace

TEST(Boot, TheLoadingScreenIsTheFirstScreenAndTheMainMenuFollows) {
    fs::path data = scratchFolder("first");
    platform::LogCapture logs;
    BootResult booted = bootGame(optionsFor(data));
    ASSERT_NE(booted.world, nullptr) << booted.error;
    platform::headless::Driver driver(*booted.world);
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentScene()->ID(), ESceneID::LoadingScene);
    std::string error;
    ASSERT_TRUE(reachMenu(driver, error)) << error;
    // A fresh profile: 1000 gold, shown as the menu shows gold.
    EXPECT_EQ(PlayerInfo::Instance()->Coin(), 1000);
    EXPECT_EQ(driver.textOf("MenuScene/pnlCoin/txtTotalCoin"), "1k");
    EXPECT_TRUE(dataErrors(logs).empty()) << dataErrors(logs).front();
    EXPECT_TRUE(dataWarnings(logs).empty()) << dataWarnings(logs).front();
    booted.world.reset();
    fs::remove_all(data);
}

// Every screen and popup the shipped configuration names is a class the app registers.
TEST(Boot, TheShippedConfigurationNamesOnlyClassesThatExist) {
    fs::path data = scratchFolder("classes");
    platform::LogCapture logs;
    BootResult booted = bootGame(optionsFor(data));
    ASSERT_NE(booted.world, nullptr) << booted.error;
    EXPECT_TRUE(dataErrors(logs).empty()) << dataErrors(logs).front();
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_GE(manager->PopupConfig().size(), 4u);
    for (const auto& [id, record] : manager->PopupConfig())
        EXPECT_TRUE(MyTrellisClassRegistry::instance().containsPopup(record.ScriptName)) << record.ScriptName;
    for (ESceneID id : {ESceneID::LoadingScene, ESceneID::MenuScene, ESceneID::GameScene})
        EXPECT_NE(manager->GetScene(id), nullptr) << ESceneIDName(id);
    booted.world.reset();
    fs::remove_all(data);
}

TEST(Boot, AWorldThatCannotRunIsRefusedWithOneReason) {
    struct Case {
        const char* what;
        const char* popupConfig;  // written over the shipped one; nullptr: no assets at all
        const char* error;
        int status;
    };
    const std::vector<Case> cases = {
        {"no UI configuration", nullptr,
         "the UI configuration \"Settings/Trellis/MyTrellisConfigStageScenes\" is missing", 1},
        {"a broken popup configuration", R"({"ListPopup": [{"ID": "DialogShop"}]})",
         "the UI configuration \"Settings/Trellis/MyTrellisConfigPopups\" is broken: ListPopup[0].ID: no "
         "popup is "
         "called \"DialogShop\"",
         1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fs::path assets = scratchFolder("assets");
        BootOptions options = optionsFor({});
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
        EXPECT_TRUE(dataErrors(logs).empty()) << dataErrors(logs).front();
        fs::remove_all(assets);
    }
}
