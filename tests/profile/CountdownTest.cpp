// The three countdowns: stored as the moment they end, read as whole seconds left, never below 0 and
// never above their full length, whatever the wall clock does.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ProfileFixture.h"

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {
// The remote-configuration manager as the profile sees it.
struct FakeIntervals : AdIntervalSource {
    std::int64_t interstitial = 0;
    std::int64_t video = 0;
    bool fetched = false;
    std::int64_t interstitialSeconds() const override { return interstitial; }
    std::int64_t videoRewardedSeconds() const override { return video; }
    bool fetchSucceeded() const override { return fetched; }
    void fetch(std::int64_t interstitialValue, std::int64_t videoValue) {
        interstitial = interstitialValue;
        video = videoValue;
        fetched = true;
    }
};

struct Countdowns : ProfileWorld {
    platform::WallClock& clock = world.wallClock();
    FakeIntervals intervals;
    Countdowns() { clock.setFixed(sys_days{2026y / March / 14} + 15h); }
    void storeMoment(const char* key, double seconds) { store().setString(key, std::to_string(seconds)); }
};
}  // namespace

TEST_F(Countdowns, TheBonusReadsTheWholeSecondsLeftAndNeverBelowZero) {
    profile->resetCountDownBonus();
    EXPECT_EQ(profile->TimeCountDownBonus(), 3600);
    clock.advance(1500ms);
    EXPECT_EQ(profile->TimeCountDownBonus(), 3598);  // 3598.5 left: truncated
    clock.advance(3598s);
    EXPECT_EQ(profile->TimeCountDownBonus(), 0);  // half a second left
    clock.advance(2h);
    EXPECT_EQ(profile->TimeCountDownBonus(), 0);  // long over: not negative
}

TEST_F(Countdowns, TheStoredMomentCountsSecondsFromTheStartOf2010OnTheLocalClock) {
    profile->resetCountDownBonus();
    auto now = clock.now();
    double local = duration<double>(now - sys_days{2010y / January / 1}).count() +
                   static_cast<double>(platform::WallClock::utcOffsetSeconds(now));
    EXPECT_DOUBLE_EQ(profile->secondsSinceOrigin(), local);
    EXPECT_DOUBLE_EQ(std::stod(store().getString("TimeBonus")), local + 3600);
}

TEST_F(Countdowns, AClockMovedBackLeavesAtMostTheFullCountdown) {
    profile->resetCountDownBonus();
    clock.advance(-3h);  // a time-zone change: the moment is now 3 h 60 min away
    EXPECT_EQ(profile->TimeCountDownBonus(), 3600);
    clock.advance(3h + 600s);
    EXPECT_EQ(profile->TimeCountDownBonus(), 3000);  // back on time, the countdown runs as stored
}

TEST_F(Countdowns, AdvertisementCountdownsLastTheRemoteIntervalOnceAFetchSucceeded) {
    // No source at all, or one that has not fetched: 0 seconds long.
    profile->resetCountDownInterstitialAds();
    EXPECT_EQ(profile->TimeCountDownInterstitial(), 0.0f);
    profile->setAdIntervalSource(&intervals);
    profile->resetCountDownInterstitialAds();
    profile->resetCountDownVideoAds();
    EXPECT_EQ(profile->TimeCountDownInterstitial(), 0.0f);
    EXPECT_EQ(profile->TimeCountDownVideo(), 0.0f);

    intervals.fetch(300, 30);
    profile->resetCountDownInterstitialAds();
    profile->resetCountDownVideoAds();
    EXPECT_EQ(profile->TimeCountDownInterstitial(), 300.0f);
    EXPECT_EQ(profile->TimeCountDownVideo(), 30.0f);
    clock.advance(100250ms);
    EXPECT_EQ(profile->TimeCountDownInterstitial(), 199.0f);
    EXPECT_EQ(profile->TimeCountDownVideo(), 0.0f);
    clock.advance(-1h);  // moved back: no more than the remote interval
    EXPECT_EQ(profile->TimeCountDownInterstitial(), 300.0f);
    EXPECT_EQ(profile->TimeCountDownVideo(), 30.0f);
}

TEST_F(Countdowns, BeforeAFetchAStoredCountdownIsBoundByTheInAppDefaults) {
    // Countdowns a longer remote interval left in an earlier run: they keep running, but no longer
    // than the defaults (100 s and 10 s) until this run's fetch says otherwise.
    double now = profile->secondsSinceOrigin();
    storeMoment("TimeInterstitialAds", now + 5000);
    storeMoment("TimeVideoAds", now + 5000);
    storeMoment("TimeBonus", now + 5000);
    EXPECT_EQ(profile->TimeCountDownInterstitial(), 100.0f);
    EXPECT_EQ(profile->TimeCountDownVideo(), 10.0f);
    EXPECT_EQ(profile->TimeCountDownBonus(), 3600);
    profile->setAdIntervalSource(&intervals);
    storeMoment("TimeInterstitialAds", now + 50);
    EXPECT_EQ(profile->TimeCountDownInterstitial(), 50.0f);  // shorter than the bound: as stored
    storeMoment("TimeInterstitialAds", now + 5000);
    intervals.fetch(600, 60);
    EXPECT_EQ(profile->TimeCountDownInterstitial(), 600.0f);
    EXPECT_EQ(profile->TimeCountDownVideo(), 60.0f);
}

TEST_F(Countdowns, AMomentThatIsNoNumberReadsAsOverAndTheNextResetRewritesIt) {
    for (const char* text : {"", "soon", "12abc", "nan", "inf", "1e999", " 5", "1,5"}) {
        SCOPED_TRACE(text);
        store().setString("TimeBonus", text);
        EXPECT_EQ(profile->TimeCountDownBonus(), 0);
        profile->resetCountDownBonus();
        EXPECT_EQ(profile->TimeCountDownBonus(), 3600);
    }
    store().setInt("TimeBonus", 77);  // a value of the wrong kind reads as no text
    EXPECT_EQ(profile->TimeCountDownBonus(), 0);
}

TEST(HeadlessClock, ACountdownMovesExactlyWithTheFrames) {
    platform::World headless(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
    headless.setPreferences(std::make_unique<platform::Preferences>(":memory:"));
    ASSERT_TRUE(headless.wallClock().followsFrames());
    EXPECT_EQ(headless.wallClock().now(), platform::WallClock::kSimulatedStart);
    PlayerInfo& own = *PlayerInfo::Instance();
    own.resetCountDownBonus();
    headless.advance(10.5);  // ten and a half seconds of frames, however long they take to run
    EXPECT_EQ(own.TimeCountDownBonus(), 3589);
    EXPECT_NEAR(duration<double>(headless.wallClock().now() - platform::WallClock::kSimulatedStart).count(),
                headless.time().time, 1e-6);
}
