#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "Boot.h"
#include "GameBoot.h"
#include "platform/Preferences.h"
#include "platform/WindowMode.h"
#include "platform/headless/Driver.h"
#include "platform/services/AdPlacement.h"
#include "platform/services/HouseAdCard.h"
#include "profile/DesktopProfile.h"
#include "profile/PlayerInfo.h"
#include "services/AdvertisingManager.h"
#include "services/CloudkeepManager.h"

namespace fs = std::filesystem;

namespace {
constexpr float kFrame = 0.25f;

fs::path dataFolderWithServerValues() {
    fs::path folder = fs::temp_directory_path() / ("ginrummy_wiring_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "remote_config.json")
        << R"({"admob_interstitial": 300, "admob_video_rewarded": 45})";
    return folder;
}
}  // namespace

// The booted game joins the profile and the online managers: the profile's countdowns take the server's
// intervals once the fetch succeeded, and the interstitial gate reads and restarts the profile's countdown.
TEST(GameWiring, TheServersIntervalReachesTheProfileAndTheGateFollowsIt) {
    fs::path data = dataFolderWithServerValues();
    BootOptions options = gameBootOptions(data);
    BootResult booted = bootGame(std::move(options));
    ASSERT_NE(booted.world, nullptr) << booted.error;
    platform::World& world = *booted.world;
    platform::headless::Driver driver(world, kFrame);
    PlayerInfo& profile = *PlayerInfo::Instance();

    // The menu, built at the boot, started the fetch: once it succeeded the countdown takes the server's
    // interval.
    driver.advance(2.0);
    ASSERT_TRUE(CloudkeepManager::fetchSucceeded());
    profile.resetCountDownInterstitialAds();
    EXPECT_NEAR(profile.TimeCountDownInterstitial(), 300.0f, 1.0f);

    AdvertisingManager::Init();
    AdvertisingManager::InitInterstitial();
    AdvertisingManager::LoadInterstitial();
    driver.advance(1.5);
    ASSERT_TRUE(AdvertisingManager::interstitial()->isLoaded());

    // The profile's countdown still runs: the game goes on at once, and nothing is shown.
    int runs = 0;
    AdvertisingManager::ShowInterstitialGate([&] { ++runs; });
    driver.step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(world.findActive("CanvasHouseAd"), nullptr);

    // Five minutes on, the gate shows the ad, restarts the profile's countdown and waits for the close.
    world.wallClock().advance(std::chrono::seconds(301));
    EXPECT_EQ(profile.TimeCountDownInterstitial(), 0.0f);
    AdvertisingManager::ShowInterstitialGate([&] { ++runs; });
    driver.step();
    EXPECT_NEAR(profile.TimeCountDownInterstitial(), 300.0f, 1.0f);
    platform::GameObject* card = world.findActive("HouseAd");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(runs, 1);
    driver.advance(card->getComponent<platform::HouseAdCard>()->closeDelay + kFrame);
    ASSERT_TRUE(driver.tap("CanvasHouseAd/HouseAd/btnClose"));
    driver.step();
    driver.step();
    EXPECT_EQ(runs, 2);
    fs::remove_all(data);
}

// The window's mode lives in the profile: a start opens as the last run left it, and a change made in a
// run (the settings switch; the window's F11 and moves report the same way) is there at the next start.
TEST(GameWiring, TheWindowsModeAndPlaceComeBackAtTheNextStart) {
    fs::path data = fs::temp_directory_path() / ("ginrummy_window_" + std::to_string(::getpid()));
    fs::remove_all(data);
    {
        BootResult booted = bootGame(gameBootOptions(data));
        ASSERT_NE(booted.world, nullptr) << booted.error;
        auto& mode = booted.world->instance<platform::WindowMode>();
        EXPECT_FALSE(mode.fullscreen());
        EXPECT_EQ(mode.placement(), std::nullopt);  // a first start: the window's own default
        mode.setFullscreen(true);                   // no window here: only the kept mode changes
        mode.reportPlacement({200, 120, 1100, 700});
        booted.world->preferences()->save();
    }
    BootResult again = bootGame(gameBootOptions(data));
    ASSERT_NE(again.world, nullptr) << again.error;
    auto& mode = again.world->instance<platform::WindowMode>();
    EXPECT_TRUE(mode.fullscreen());
    EXPECT_EQ(mode.placement(), (platform::WindowPlacement{200, 120, 1100, 700}));
    EXPECT_TRUE(DesktopProfile::Instance()->Fullscreen());
    again.world.reset();
    fs::remove_all(data);
}
