#pragma once

#include <thread>

#include "platform/ComponentRegistry.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/services/AdClient.h"
#include "platform/services/HouseAdCard.h"
#include "platform/services/Services.h"
#include "services/AdvertisingManager.h"
#include "services/InterstitialCountdown.h"

// The profile's interstitial countdown as the gate sees it: seconds left, and a restart to `length`.
struct FakeCountdown : InterstitialCountdown {
    float left = 0;
    float length = 100;
    int resets = 0;
    float TimeCountDownInterstitial() override { return left; }
    void resetCountDownInterstitialAds() override {
        ++resets;
        left = length;
    }
};

// A world with the game's data and the device services as the program installs them (house ads that
// load in a second, events on the client's worker, delivered before the next frame), the advertising
// started as the main menu does, and a person to close the house ad.
struct AdWorld {
    static constexpr float kFrame = 0.25f;  // exact in binary, so frame times add up exactly

    FakeCountdown countdown;  // outlives the world that holds it
    platform::World world{platform::WorldConfig{GINRUMMY_ASSETS_DIR}};
    platform::headless::Driver driver{world, kFrame};
    platform::AdClient* ads = nullptr;

    explicit AdWorld(const std::function<void(platform::AdSettings&)>& change = {}) {
        platform::registerPlatformComponents();
        ads = platform::installServices(world).ads;
        if (change) {
            platform::AdSettings settings = ads->settings();
            change(settings);
            ads->setSettings(settings);
        }
        AdvertisingManager::setInterstitialCountdown(&countdown);
        AdvertisingManager::Init();
        AdvertisingManager::InitInterstitial();
        AdvertisingManager::LoadInterstitial();
        AdvertisingManager::InitRewardedVideo();
        AdvertisingManager::LoadRewardedVideo();
    }

    void wait(double seconds) { driver.advance(seconds); }
    platform::InterstitialAd& interstitial() { return *AdvertisingManager::interstitial(); }
    platform::RewardedVideoAd& video() { return *AdvertisingManager::rewardBasedVideo(); }

    // The player waits for the house ad's close control and taps it; false when there is no house ad.
    bool closeHouseAd(platform::AdPlacement& placement) {
        platform::GameObject* card = placement.houseAd();
        if (!card) return false;
        wait(card->getComponent<platform::HouseAdCard>()->closeDelay + kFrame);
        return driver.tap("CanvasHouseAd/HouseAd/btnClose");
    }
};

// Counts the runs of a continuation and the thread they came on.
struct Continuation {
    int runs = 0;
    bool offMainThread = false;
    std::function<void()> handler() {
        return [this, main = std::this_thread::get_id()] {
            ++runs;
            if (std::this_thread::get_id() != main) offMainThread = true;
        };
    }
};
