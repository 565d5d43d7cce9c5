#include <gtest/gtest.h>

#include <atomic>

#include "AdWorld.h"
#include "platform/Log.h"

using namespace platform;

// Each gate point of the game (the table's first deal, the result panels' buttons, a round's result)
// hands the gate its continuation; whatever the advertising does, the game must go on exactly once, on
// the main thread, and never inside the gate call itself.
TEST(InterstitialGate, EveryGateContinuesOnceWithOrWithoutAnAd) {
    struct Case {
        const char* what;
        bool failShows;  // the network refuses every show, as for an expired ad
        bool loaded;     // the first interstitial has loaded when the gate is reached
        float countdownLeft;
        bool shown;      // the house ad goes up and the continuation waits for its close
        int extraLoads;  // loads asked for by the gate or by its aftermath
    };
    const Case cases[] = {
        {"loaded and the countdown over: shown, and the game goes on after the close", false, true, 0, true,
         1},
        {"loaded, countdown still running: nothing shown, the game goes on at once", false, true, 30, false,
         0},
        {"nothing loaded yet: one more load is asked for, the game goes on at once", false, false, 0, false,
         1},
        {"loaded but the show is refused: the game goes on as after a close, and reloads", true, true, 0,
         false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdWorld ads([&](AdSettings& s) { s.failShows = c.failShows; });
        LogCapture log;
        if (c.loaded) ads.wait(1.5);
        ASSERT_EQ(ads.interstitial().isLoaded(), c.loaded);
        ads.countdown.left = c.countdownLeft;
        int loadsBefore = ads.interstitial().loadCount();
        bool tries = c.loaded && c.countdownLeft <= 0;

        Continuation game;
        AdvertisingManager::ShowInterstitialGate(game.handler());
        EXPECT_EQ(game.runs, 0);
        EXPECT_EQ(ads.countdown.resets, tries ? 1 : 0);
        EXPECT_EQ(ads.interstitial().showCount(), tries ? 1 : 0);
        ads.driver.step();
        if (c.shown) {
            ASSERT_NE(ads.interstitial().houseAd(), nullptr);
            ads.wait(10);  // the player looks at the ad: the game holds
            EXPECT_EQ(game.runs, 0);
            ASSERT_TRUE(ads.closeHouseAd(ads.interstitial()));
            ads.driver.step();
        }
        EXPECT_EQ(game.runs, 1);
        EXPECT_FALSE(game.offMainThread);
        EXPECT_EQ(ads.interstitial().houseAd(), nullptr);
        EXPECT_EQ(ads.interstitial().loadCount(), loadsBefore + c.extraLoads);
        EXPECT_EQ(
            log.contains(LogLevel::Warning,
                         "[AdvertisingManager] ShowInterstitial(): the interstitial could not be shown"),
            c.failShows);
        ads.wait(5);
        EXPECT_EQ(game.runs, 1);
    }
}

// Without an ad ever loading, every gate point goes on at once and each asks for one more load.
TEST(InterstitialGate, WithNoAdEverLoadingEachGateAsksForOneMoreLoadAndGoesOn) {
    AdWorld ads([](AdSettings& s) { s.disabled = true; });
    Continuation game;
    for (int gate = 1; gate <= 3; ++gate) {
        AdvertisingManager::ShowInterstitialGate(game.handler());
        ads.driver.step();
        EXPECT_EQ(game.runs, gate);
        EXPECT_EQ(ads.interstitial().loadCount(), 1 + gate);
    }
}

// A continuation that passes the next gate point at once (Continue, then straight on) waits a frame
// again, so a gate never runs inside another's continuation.
TEST(InterstitialGate, AGateReachedFromAContinuationContinuesOnTheFrameAfter) {
    AdWorld ads;
    ads.countdown.left = 50;
    Continuation second;
    int firstRuns = 0;
    AdvertisingManager::ShowInterstitialGate([&] {
        ++firstRuns;
        AdvertisingManager::ShowInterstitialGate(second.handler());
    });
    ads.driver.step();
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(second.runs, 0);
    ads.driver.step();
    EXPECT_EQ(second.runs, 1);
}

// Whoever called ShowInterstitial() waits for a close; with nothing loaded none will come, so the close
// callback runs on the next frame all the same.
TEST(Interstitial, ShowingWithNothingLoadedAsksForALoadAndStillRunsTheCloseCallback) {
    AdWorld ads;
    Continuation closed;
    AdvertisingManager::OnInterstitialAsClose() = closed.handler();
    AdvertisingManager::ShowInterstitial();
    EXPECT_EQ(closed.runs, 0);
    EXPECT_EQ(ads.interstitial().loadCount(), 2);
    ads.driver.step();
    EXPECT_EQ(closed.runs, 1);
    EXPECT_EQ(ads.interstitial().houseAd(), nullptr);
}

TEST(Interstitial, IsLoadedAgainAfterEveryCloseAndEachCloseRunsTheCallbackOnTheMainThread) {
    AdWorld ads;
    Continuation closed;
    AdvertisingManager::OnInterstitialAsClose() = closed.handler();
    for (int show = 1; show <= 2; ++show) {
        SCOPED_TRACE(show);
        ads.wait(1.5);
        ASSERT_TRUE(ads.interstitial().isLoaded());
        AdvertisingManager::ShowInterstitial();
        ads.driver.step();
        ASSERT_TRUE(ads.closeHouseAd(ads.interstitial()));
        ads.driver.step();
        EXPECT_EQ(closed.runs, show);
        EXPECT_EQ(ads.interstitial().loadCount(), 1 + show);  // the reload after the close
    }
    EXPECT_FALSE(closed.offMainThread);
}

// The network fails every load; each failure is answered at once with a new load, for both kinds.
TEST(Advertising, EveryFailedLoadIsAnsweredWithANewLoad) {
    AdWorld ads([](AdSettings& s) { s.failLoads = true; });
    std::atomic<int> interstitialFailures{0};
    std::atomic<int> videoFailures{0};
    auto countInterstitial =
        ads.interstitial().onAdFailedToLoad.add([&](const std::string&) { ++interstitialFailures; });
    auto countVideo = ads.video().onAdFailedToLoad.add([&](const std::string&) { ++videoFailures; });
    ads.wait(5.0);
    ads.ads->waitForEvents();
    EXPECT_GE(interstitialFailures, 3);
    EXPECT_EQ(ads.interstitial().loadCount(), interstitialFailures + 1);  // the last is still loading
    EXPECT_EQ(videoFailures.load(), interstitialFailures.load());
    EXPECT_EQ(ads.video().loadCount(), videoFailures + 1);
    ads.interstitial().onAdFailedToLoad.remove(countInterstitial);
    ads.video().onAdFailedToLoad.remove(countVideo);
}

namespace {
struct VideoCallbacks {
    std::vector<double> rewards;
    int closes = 0;
    bool offMainThread = false;
    void assign() {
        auto main = std::this_thread::get_id();
        AdvertisingManager::OnVideoAdsReward() = [this, main](RewardedVideoAd&, const AdReward& reward) {
            rewards.push_back(reward.amount);
            offMainThread |= std::this_thread::get_id() != main;
        };
        AdvertisingManager::OnVideoAdsClose() = [this, main] {
            ++closes;
            offMainThread |= std::this_thread::get_id() != main;
        };
    }
};
}  // namespace

// Networks differ in whether the reward comes before or after the close; the game gets it once either way.
TEST(RewardedVideo, WatchedToTheEndGrantsTheRewardOnceAndTheNextVideoIsRequested) {
    for (bool rewardAfterClose : {false, true}) {
        SCOPED_TRACE(rewardAfterClose ? "reward after the close" : "reward before the close");
        AdWorld ads([&](AdSettings& s) { s.rewardAfterClose = rewardAfterClose; });
        VideoCallbacks menu;
        menu.assign();
        ads.wait(1.5);
        ASSERT_TRUE(ads.video().isLoaded());
        AdvertisingManager::ShowRewardedVideo();
        ASSERT_TRUE(ads.closeHouseAd(ads.video()));
        ads.driver.step();
        EXPECT_EQ(menu.rewards, std::vector<double>{100});
        EXPECT_EQ(menu.closes, 1);
        EXPECT_FALSE(menu.offMainThread);
        EXPECT_EQ(ads.video().loadCount(), 2);
        EXPECT_EQ(ads.video().unitId(), AdvertisingManager::rewardedVideoUnitId());
        ads.wait(1.5);
        EXPECT_TRUE(ads.video().isLoaded());
    }
}

TEST(RewardedVideo, ClosedEarlyGrantsNothingAndTheNextVideoIsRequested) {
    AdWorld ads;
    VideoCallbacks menu;
    menu.assign();
    ads.wait(1.5);
    AdvertisingManager::ShowRewardedVideo();
    ads.wait(1.0);
    ASSERT_NE(ads.video().houseAd(), nullptr);
    ads.world.destroy(ads.video().houseAd());  // gone before its close control appeared: not watched
    ads.driver.step(2);
    EXPECT_TRUE(menu.rewards.empty());
    EXPECT_EQ(menu.closes, 1);
    EXPECT_EQ(ads.video().loadCount(), 2);
    ads.wait(1.5);
    EXPECT_TRUE(ads.video().isLoaded());
}

TEST(RewardedVideo, ARefusedShowCountsAsAnUnwatchedCloseAndReloads) {
    AdWorld ads([](AdSettings& s) { s.failShows = true; });
    VideoCallbacks menu;
    menu.assign();
    ads.wait(1.5);
    LogCapture log;
    AdvertisingManager::ShowRewardedVideo();
    ads.driver.step();
    EXPECT_TRUE(menu.rewards.empty());
    EXPECT_EQ(menu.closes, 1);
    EXPECT_EQ(ads.video().loadCount(), 2);
    EXPECT_TRUE(
        log.contains(LogLevel::Warning, "[AdvertisingManager] ShowRewardedVideo(): the rewarded video"));
}

TEST(RewardedVideo, ShowingWithNothingLoadedAsksForALoadInstead) {
    AdWorld ads;
    VideoCallbacks menu;
    menu.assign();
    AdvertisingManager::ShowRewardedVideo();
    ads.driver.step();
    EXPECT_EQ(ads.video().showCount(), 0);
    EXPECT_EQ(ads.video().loadCount(), 2);
    EXPECT_EQ(menu.closes, 0);
}

// The menu's start-up: the client learns the application identifier and the units their assembled
// identifiers, all from the app's settings.
TEST(Advertising, StartsWithTheIdentifiersOfTheAppSettings) {
    AdWorld ads;
    EXPECT_TRUE(ads.ads->isInitialized());
    EXPECT_EQ(ads.ads->applicationId(), AdvertisingManager::settings().appId);
    EXPECT_FALSE(ads.ads->applicationId().empty());
    const AppSettings& settings = AdvertisingManager::settings();
    EXPECT_EQ(ads.interstitial().unitId(), settings.unitId(settings.adUnitIDInterstitial));
    EXPECT_EQ(ads.video().unitId(), settings.unitId(settings.adUnitIDRewardedVideo));
    EXPECT_NE(ads.interstitial().unitId(), ads.video().unitId());
}

// Tests and runs make many worlds in one process: each starts with no ads, no callbacks, no countdown.
TEST(Advertising, EachWorldHasItsOwnManager) {
    AdWorld first;
    Continuation closed;
    AdvertisingManager::OnInterstitialAsClose() = closed.handler();
    first.wait(1.5);
    {
        World second;
        EXPECT_EQ(AdvertisingManager::interstitial(), nullptr);
        EXPECT_FALSE(AdvertisingManager::OnInterstitialAsClose());
        Continuation game;
        AdvertisingManager::ShowInterstitialGate(game.handler());  // no countdown, no ad: goes on
        second.step(0.25f);
        EXPECT_EQ(game.runs, 1);
    }
    first.world.makeCurrent();
    EXPECT_TRUE(AdvertisingManager::interstitial()->isLoaded());
    EXPECT_TRUE(AdvertisingManager::OnInterstitialAsClose());
}

TEST(Advertising, DestroyedInterstitialsAndUnsubscribedVideosReportNothingMore) {
    AdWorld ads;
    Continuation closed;
    AdvertisingManager::OnInterstitialAsClose() = closed.handler();
    VideoCallbacks menu;
    menu.assign();
    auto video = AdvertisingManager::rewardBasedVideo();
    AdvertisingManager::DestroyInterstitial();
    AdvertisingManager::DestroyRewardedVideo();
    EXPECT_EQ(AdvertisingManager::interstitial(), nullptr);
    video->setLoaded(true);
    video->fire(AdEventKind::Rewarded, {"coin", 5});
    video->fire(AdEventKind::Closed);
    ads.wait(2.0);
    EXPECT_TRUE(menu.rewards.empty());
    EXPECT_EQ(menu.closes, 0);
    EXPECT_EQ(video->loadCount(), 1);        // no reload after the close it no longer hears
    AdvertisingManager::ShowInterstitial();  // nothing to show: only the callback, next frame
    ads.driver.step();
    EXPECT_EQ(closed.runs, 1);
}
