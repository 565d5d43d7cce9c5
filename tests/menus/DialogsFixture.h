// The game booted as the program boots it, with a preference store of its own and the headless sound
// recorder, for tests that open the dialogs and work them through the driver as a player would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Boot.h"
#include "GameBoot.h"
#include "GeneratedArt.h"
#include "MyTrellisManager.h"
#include "ScreenStates.h"
#include "platform/Log.h"
#include "platform/headless/Driver.h"
#include "platform/services/AudioSystem.h"
#include "platform/services/HeadlessAudioBackend.h"
#include "profile/PlayerInfo.h"

class DialogsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mData = std::filesystem::temp_directory_path() /
                ("ginrummy_menus_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mData);
        std::filesystem::create_directories(mData);
        BootOptions options = gameBootOptions(mData);
        platform::LogCapture logs;
        BootResult booted = bootGame(std::move(options));
        ASSERT_NE(booted.world, nullptr) << booted.error;
        // A configuration naming a class nobody registered says so at every start.
        ASSERT_TRUE(dataErrors(logs).empty()) << dataErrors(logs).front();
        world = std::move(booted.world);
        driver = std::make_unique<platform::headless::Driver>(*world);

        // The boot shows the loading screen, which hands over to the main menu; the tests start there,
        // with no interstitial due yet.
        std::string error;
        ASSERT_TRUE(reachMenu(*driver, error)) << error;
        PlayerInfo::Instance()->resetCountDownInterstitialAds();
        audio = world->system<platform::AudioSystem>()->backendAs<platform::HeadlessAudioBackend>();
        ASSERT_NE(audio, nullptr);
        showMenuScreen();
    }
    void TearDown() override {
        driver.reset();
        world.reset();
        std::filesystem::remove_all(mData);
    }

    MyTrellisManager* manager() const { return MyTrellisManager::FindInstance(); }

    // Opens the popup and runs frames until its show animation has ended.
    template <class Popup>
    Popup* open(EPopupID id) {
        auto* popup = dynamic_cast<Popup*>(manager()->ShowPopup(id));
        EXPECT_NE(popup, nullptr) << EPopupIDName(id);
        EXPECT_TRUE(driver->runUntil([&] { return popup && popup->State() == EBaseState::Update; }, 120));
        return popup;
    }
    // Runs frames until no popup is open and its object is hidden.
    bool closed(const char* name) {
        return driver->runUntil([&] { return manager()->OpenPopups().empty() && !driver->isActive(name); },
                                120);
    }
    bool isOpen(EPopupID id) const {
        for (MyTrellisPopup* popup : manager()->OpenPopups())
            if (popup->ID() == id && popup->State() == EBaseState::Update) return true;
        return false;
    }

    // The sounds started since the last clearSounds, silent or not (every sound of these dialogs is
    // the click).
    size_t soundsPlayed() const {
        size_t plays = 0;
        for (const platform::AudioCall& call : audio->calls())
            if (call.kind == platform::AudioCall::Kind::Play) ++plays;
        return plays;
    }
    void clearSounds() { audio->clearCalls(); }

    // The dialogs are opened over the main menu, as in the game: the configured menu, or a plain screen
    // standing in for it while the menu is not configured.
    void showMenuScreen() { showScreen(ESceneID::MenuScene); }
    // The table, or a plain screen with the game screen's identifier standing in for it.
    void showGameScreen() { showScreen(ESceneID::GameScene); }

    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::headless::Driver> driver;
    platform::HeadlessAudioBackend* audio = nullptr;

  private:
    void showScreen(ESceneID id) {
        MyTrellisStageScene* stage = manager()->CurrentStageScene();
        ASSERT_NE(stage, nullptr);
        if (!manager()->GetScene(id)) {
            std::string name = "StandIn" + std::string(ESceneIDName(id));
            nlohmann::json tree = {
                {"name", name},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                {"components", {{{"type", "Image"}, {"raycastTarget", false}}}}};
            world->resources().setOverride(MyTrellisManager::SCENE_DIRECTORY + name, tree.dump());
            stage->AddScene(std::make_unique<MyTrellisScene>(id, name, false, false, 0.0f, 0.0f));
        }
        manager()->ShowScene(id);
        ASSERT_TRUE(driver->runUntil(
            [&] {
                MyTrellisScene* scene = manager()->CurrentScene();
                return scene && scene->ID() == id && scene->State() == EBaseState::Update;
            },
            600))
            << ESceneIDName(id);
    }

    std::filesystem::path mData;
};
