// The game booted as the program boots it, with stand-ins for the screens and dialogs other parts of the
// app supply (the main menu, the game screen, the notice, the settings and how-to-play dialogs) wherever
// the shipped configuration does not have them yet. A stand-in records nothing: the tests read the screen
// manager and what is shown, as a player would see it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Boot.h"
#include "MyTrellisClassRegistry.h"
#include "MyTrellisManager.h"
#include "ScreenStates.h"
#include "platform/headless/Driver.h"
#include "profile/PlayerInfo.h"

class MenusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // The process id and test name keep tests running at the same time out of each other's
        // folders.
        mScratch =
            fs::temp_directory_path() / ("ginrummy_menus_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mScratch);
        fs::create_directories(mScratch / "data");
        // Must come before bootGame, which is given the folder these files go into.
        writeStandIns();
        MyTrellisClassRegistry::instance().addScene<MyTrellisScene>("StandInScene");
        MyTrellisClassRegistry::instance().addPopup<MyTrellisPopup>("StandInPopup");
        BootOptions options;
        options.assetRoots = {mScratch / "assets", GINRUMMY_ASSETS_DIR};
#ifdef GINRUMMY_GENERATED_ASSETS_DIR
        options.assetRoots.push_back(GINRUMMY_GENERATED_ASSETS_DIR);
#endif
        options.dataDir = mScratch / "data";
        BootResult booted = bootGame(std::move(options));
        // A failure here leaves driver null; GoogleTest then skips the test body but still runs
        // TearDown, which copes with null pointers.
        ASSERT_NE(booted.world, nullptr) << booted.error;
        world = std::move(booted.world);
        driver = std::make_unique<platform::headless::Driver>(*world);

        // The boot shows the loading screen, which hands over to the main menu; the tests start there,
        // with no interstitial due yet.
        std::string error;
        ASSERT_TRUE(reachMenu(*driver, error)) << error;
        PlayerInfo::Instance()->resetCountDownInterstitialAds();
    }
    void TearDown() override {
        driver.reset();
        world.reset();
        std::filesystem::remove_all(mScratch);
    }

    MyTrellisManager* manager() const {
        return MyTrellisManager::FindInstance();
    }
    PlayerInfo& profile() const {
        return *PlayerInfo::Instance();
    }
    double now() const {
        return world->time().time;
    }

    // Shows the screen and runs frames until it is current and updated.
    bool show(ESceneID id) {
        manager()->ShowScene(id);
        return runUntilCurrent(id);
    }
    bool runUntilCurrent(ESceneID id, int maxFrames = 300) {
        return driver->runUntil(
            [&] {
                MyTrellisScene* scene = manager()->CurrentScene();
                // Being current is not enough: the scene must also have reached the Update state.
                // The null check covers frames with no current scene.
                return scene && scene->ID() == id && scene->State() == EBaseState::Update;
            },
            maxFrames);
    }
    bool runUntilPopupsSettle() {
        // An empty list counts as settled, so true does not prove that a popup opened.
        return driver->runUntil([&] {
            for (MyTrellisPopup* popup : manager()->OpenPopups())
                if (popup->State() != EBaseState::Update) return false;
            return true;
        });
    }
    // The overlay goes a frame after the last popup.
    bool runUntilNoPopup() {
        bool closed = driver->runUntil([&] { return manager()->OpenPopups().empty(); });
        driver->step(2);
        return closed;
    }
    MyTrellisPopup* topmost() const {
        return manager()->TopmostPopup();
    }
    // Balance set to exactly `coin`.
    void setCoin(int coin) {
        // Coin() is read afresh for the second test. From 1000 to 40, minusCoin(960) runs and
        // addCoin is skipped; an equal balance calls neither.
        if (profile().Coin() > coin) profile().minusCoin(profile().Coin() - coin);
        if (profile().Coin() < coin) profile().addCoin(coin - profile().Coin());
    }
    void reachLevel(int level) {
        // One call gains a single level however large the experience, hence the loop. It stops
        // after 100 calls even if short of the level, and never lowers a level already passed.
        for (int step = 0; step < 100 && profile().Level() < level; ++step)
            profile().addExp(1000000);
    }

    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::headless::Driver> driver;

  private:
    void writeStandIns() {
        namespace fs = std::filesystem;
        const fs::path assets = mScratch / "assets";
        const fs::path shipped = fs::path(GINRUMMY_ASSETS_DIR) / "Settings/Trellis";
        nlohmann::json stages =
            nlohmann::json::parse(std::ifstream(shipped / "MyTrellisConfigStageScenes.json"));
        nlohmann::json popups = nlohmann::json::parse(std::ifstream(shipped / "MyTrellisConfigPopups.json"));
        // A reference into stages, so entries pushed here are in the document written at the end.
        // Only the first stage is examined.
        nlohmann::json& screens = stages["ListStageScene"][0]["ListScene"];
        for (const char* id : {"MenuScene", "GameScene"}) {
            bool configured = false;
            for (const nlohmann::json& screen : screens)
                configured |= screen.value("ID", "") == id;
            if (configured) continue;
            // For example "StandInMenuScene": PrefabName, the template's file name and its inner
            // name all come from this string and must agree.
            std::string prefab = std::string("StandIn") + id;
            screens.push_back({{"ID", id},
                               {"ScriptName", "StandInScene"},
                               {"PrefabName", prefab},
                               {"FadeInDuration", 0.5},
                               {"FadeOutDuration", 0.5}});
            // The extra braces around components make an array of one object; with one level
            // fewer, the JSON library would build a bare object.
            writeJson(assets / "Prefabs/Trellis/Scenes" / (prefab + ".json"),
                      {{"name", prefab},
                       {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                       {"components", {{{"type", "Image"}, {"sprite", "Sprites/UI/blank"}}}}});
        }
        nlohmann::json& dialogs = popups["ListPopup"];
        for (const char* id : {"DialogCantPlay", "DialogSetting", "DialogHowToPlay"}) {
            bool configured = false;
            for (const nlohmann::json& popup : dialogs)
                configured |= popup.value("ID", "") == id;
            if (configured) continue;
            std::string prefab = std::string("StandIn") + id;
            dialogs.push_back({{"ID", id}, {"ScriptName", "StandInPopup"}, {"PrefabName", prefab}});
            writeJson(assets / "Prefabs/Trellis/Popups" / (prefab + ".json"),
                      {{"name", prefab},
                       {"rect", {{"size", {800, 400}}}},
                       {"components", {{{"type", "Image"}, {"sprite", "Sprites/UI/panel_dialog"}}}},
                       {"children",
                        {{{"name", "Body"},
                          {"rect", {{"size", {700, 200}}}},
                          {"components", {{{"type", "Text"}}}}}}}});
        }
        // Both files are written whole, even with nothing added.
        writeJson(assets / "Settings/Trellis/MyTrellisConfigStageScenes.json", stages);
        writeJson(assets / "Settings/Trellis/MyTrellisConfigPopups.json", popups);
    }
    static void writeJson(const std::filesystem::path& file, const nlohmann::json& json) {
        // An ofstream does not create missing folders; folders that already exist are no error.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json.dump(1);
    }

    std::filesystem::path mScratch;
};
