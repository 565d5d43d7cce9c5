#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Boot.h"
#include "GeneratedArt.h"
#include "MyTrellisClassRegistry.h"
#include "MyTrellisManager.h"
#include "ScreenStates.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/services/AudioSystem.h"
#include "platform/services/HeadlessAudioBackend.h"
#include "profile/PlayerInfo.h"

// The game booted as the program boots it, headless, on a data folder of its own, with the menus'
// templates placed on the screen manager's canvas as the main menu will place them, and a person at it.
struct MenusWorld {
    static constexpr float kFrame = 1.0f / 60.0f;
    // The sounds are generated art: a build without it (the sanitizer build) plays nothing to name.
#ifdef GINRUMMY_GENERATED_ASSETS_DIR
    static constexpr bool kHasSounds = true;
#else
    static constexpr bool kHasSounds = false;
#endif

    std::filesystem::path data;
    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::headless::Driver> driver;
    MyTrellisManager* manager = nullptr;
    PlayerInfo* profile = nullptr;

    // A fresh data folder named after the test, or `folder` to start again on an earlier run's data.
    explicit MenusWorld(std::filesystem::path folder = {}) : data(std::move(folder)) {
        if (data.empty()) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            data = std::filesystem::temp_directory_path() /
                   ("ginrummy_menus_" + std::string(test->name()) + "_" + std::to_string(::getpid()));
            std::filesystem::remove_all(data);
            std::filesystem::create_directories(data);
            ownsData = true;
        }
        boot();
    }
    ~MenusWorld() {
        shutDown();
        if (ownsData) std::filesystem::remove_all(data);
    }

    // Ends the run as the program does (the quit message, then the world goes) and starts a new one on
    // the same data folder.
    void restart() {
        shutDown();
        boot();
    }

    platform::GameObject* place(const std::string& resourcePath) {
        return world->instantiate(resourcePath, manager->Canvas());
    }
    platform::HeadlessAudioBackend* audio() const {
        auto* sound = world->system<platform::AudioSystem>();
        return sound ? sound->backendAs<platform::HeadlessAudioBackend>() : nullptr;
    }
    // Sound effects played since the last call, by clip name ("sfx_win").
    std::vector<std::string> soundsSince(size_t& seen) const {
        std::vector<std::string> names;
        const auto& calls = audio()->calls();
        for (; seen < calls.size(); ++seen)
            if (calls[seen].kind == platform::AudioCall::Kind::Play) names.push_back(calls[seen].clipName);
        return names;
    }

  private:
    // The menus' panels are tried on a plain screen: the game's first screen would deal a table and take
    // its stake, so the table and the menu are plain screens here.
    std::filesystem::path plainScreens() const {
        namespace fs = std::filesystem;
        const fs::path root = data / "plain-screens";
        const fs::path shipped =
            fs::path(GINRUMMY_ASSETS_DIR) / "Settings/Trellis/MyTrellisConfigStageScenes.json";
        nlohmann::json stages = nlohmann::json::parse(std::ifstream(shipped));
        for (nlohmann::json& screen : stages["ListStageScene"][0]["ListScene"])
            if (screen.value("ID", "") == "GameScene" || screen.value("ID", "") == "MenuScene") {
                screen["ScriptName"] = "PlainScreen";
                screen["PrefabName"] = "PlainScreen";
            }
        fs::create_directories(root / "Settings/Trellis");
        fs::create_directories(root / "Prefabs/Trellis/Scenes");
        std::ofstream(root / "Settings/Trellis/MyTrellisConfigStageScenes.json") << stages.dump();
        std::ofstream(root / "Prefabs/Trellis/Scenes/PlainScreen.json")
            << R"({"name": "PlainScreen", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  "components": [{"type": "Image", "sprite": "Sprites/Background/img_bg_green"}]})";
        MyTrellisClassRegistry::instance().addScene<MyTrellisScene>("PlainScreen");
        return root;
    }

    void boot() {
        BootOptions options;
        options.assetRoots = {plainScreens(), GINRUMMY_ASSETS_DIR};
#ifdef GINRUMMY_GENERATED_ASSETS_DIR
        options.assetRoots.push_back(GINRUMMY_GENERATED_ASSETS_DIR);
#endif
        options.dataDir = data;
        BootResult booted = bootGame(std::move(options));
        ASSERT_NE(booted.world, nullptr) << booted.error;
        world = std::move(booted.world);
        driver = std::make_unique<platform::headless::Driver>(*world, kFrame);

        // The boot shows the loading screen, which hands over to the main menu; the tests start there,
        // with no interstitial due yet.
        std::string error;
        ASSERT_TRUE(reachMenu(*driver, error)) << error;
        PlayerInfo::Instance()->resetCountDownInterstitialAds();
        manager = MyTrellisManager::FindInstance();
        ASSERT_NE(manager, nullptr);
        // The parts are tried alone: the menu's own copies of them (same names) are put away.
        if (MyTrellisScene* menu = manager->CurrentScene(); menu && menu->Object())
            menu->Object()->setActive(false);
        if (platform::GameObject* rating = world->findActive("RateMyApp")) rating->setActive(false);
        profile = PlayerInfo::Instance();
    }
    void shutDown() {
        if (!world) return;
        world->sendApplicationQuit();
        driver.reset();
        world.reset();
    }

    bool ownsData = false;
};
