#pragma once

// The game booted as the program boots it, on a store of its own, with the card table on screen (reached
// from the main menu by Play and a variant); the test acts through the headless driver as a player would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BaseGameRule.h"
#include "Boot.h"
#include "GameBoot.h"
#include "GameScene.h"
#include "MyTrellisManager.h"
#include "ScreenStates.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "profile/PlayerInfo.h"

struct TableScreen : ::testing::Test {
    static constexpr float kFrame = 1.0f / 30;
    std::filesystem::path data;
    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::headless::Driver> driver;
    MyTrellisManager* manager = nullptr;

    void SetUp() override {
        static int folders = 0;
        data = std::filesystem::temp_directory_path() /
               ("ginrummy_table_" + std::to_string(::getpid()) + "_" + std::to_string(++folders));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        // The server asks for five minutes between interstitials.
        std::ofstream(data / "remote_config.json") << R"({"admob_interstitial": 300})";
        BootOptions options = gameBootOptions(data);
        options.world.seed = 5;
        BootResult booted = bootGame(std::move(options));
        ASSERT_NE(booted.world, nullptr) << booted.error;
        world = std::move(booted.world);
        driver = std::make_unique<platform::headless::Driver>(*world, kFrame);
        manager = MyTrellisManager::FindInstance();
        std::string error;
        ASSERT_TRUE(reachMenu(*driver, error)) << error;
        // The menu started the advertising: the first table finds no interstitial due (as after one
        // shown), so each test starts at a dealt table.
        profile().resetCountDownInterstitialAds();
        ASSERT_TRUE(playAgain());
        ASSERT_TRUE(waitForDeal());
    }
    void TearDown() override {
        driver.reset();
        world.reset();
        std::filesystem::remove_all(data);
    }

    GameScene* screen() const { return dynamic_cast<GameScene*>(manager->GetScene(ESceneID::GameScene)); }
    BaseGameRule* rule() const { return screen() ? screen()->mGameRule.get() : nullptr; }
    PlayerInfo& profile() const { return *PlayerInfo::Instance(); }
    BasePlayer* human() const { return rule() ? rule()->mPlayer1.get() : nullptr; }

    bool tableShown() const {
        return manager->CurrentScene() == screen() && screen()->State() == EBaseState::Update &&
               manager->NextScene() == screen();
    }
    // The table is on screen and its round dealt (31 cards left on the stock).
    bool waitForDeal(int frames = 600) {
        return driver->runUntil(
            [&] {
                return tableShown() && rule() && !rule()->IsDealing() &&
                       driver->textOf("GameScene/imgCardShadowOnboard/txtNumberCard") == "31";
            },
            frames);
    }
    bool popupShown(EPopupID id) const {
        MyTrellisPopup* popup = manager->TopmostPopup();
        return popup && popup->ID() == id && popup->State() == EBaseState::Update;
    }
    // From the main menu: Play, then the button of the profile's variant in the game setup dialog.
    bool playAgain() {
        std::string error;
        bool played = playFromMenu(*driver, profile().PlayerInPlayGameType, error);
        EXPECT_TRUE(played) << error << " (gold " << profile().Coin() << ")";
        return played;
    }
    // The back button, then "back" in the pause dialog, then Play again from the menu; true once the old
    // table's controller is gone and the next table was asked for.
    bool leaveThroughThePauseDialog() {
        platform::Ref<BaseGameRule> old = rule();
        if (!driver->tap("GameScene/btnBack")) return false;
        if (!driver->runUntil([&] { return popupShown(EPopupID::DialogEsc); })) return false;
        if (!driver->tap("DialogEsc/Frame/btnBack")) return false;
        return driver->runUntil([&] { return !old; }) && playAgain();
    }
};
