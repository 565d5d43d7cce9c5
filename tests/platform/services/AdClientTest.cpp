/*
 * Takes ad slots through their life: load, show, a house ad on screen, close, and the failures
 * along the way. Time passes in frames the tests step themselves, while events come by default
 * from a worker thread, so the tests check both what arrives and when and where it arrives. An
 * AdJournal on the slot collects the events as text. The later tests build their own worlds to
 * check slots that outlive one, the reading of settings, and a close read in the frame of its tap.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AdJournal.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/services/AdClient.h"
#include "platform/services/HouseAdCard.h"

using namespace platform;

namespace {

constexpr float kFrame = 0.25f;  // exact in binary, so frame times add up exactly

// The world owns the client; the raw pointer is good for as long as the world is. Journals and
// slots made in a test body go away before either.
struct Ads : ::testing::Test {
    World world{WorldConfig{GINRUMMY_ASSETS_DIR}};
    headless::Driver driver{world, kFrame};
    AdClient* ads = nullptr;

    void SetUp() override {
        registerPlatformComponents();
        AdSettings settings;
        // Four frames of 0.25 s, so a test can stop just short of the outcome or just past it.
        settings.loadDelay = 1.0;
        ads = world.addSystem(std::make_unique<AdClient>(world, settings));
        ads->initialize("ca-app-pub-house~0001");
    }
    // Changes a copy and hands the whole of it back, so settings the callback leaves alone, such
    // as the load delay, keep their values. Changes add up over several calls in a test.
    void configure(const std::function<void(AdSettings&)>& change) {
        AdSettings settings = ads->settings();
        change(settings);
        ads->setSettings(settings);
    }
    void wait(double seconds) { world.advance(seconds, kFrame); }

    // The player waits for the close control and taps it.
    void closeHouseAd(AdPlacement& placement) {
        // Needs an ad that is showing. A failed ASSERT leaves this helper but not the test that
        // called it, so the caller's own checks still run.
        GameObject* card = placement.houseAd();
        ASSERT_NE(card, nullptr);
        // The delay is read from the card itself, so the wait follows the template; the extra
        // frame takes it past the moment the control may be tapped.
        wait(card->getComponent<HouseAdCard>()->closeDelay + kFrame);
        ASSERT_TRUE(driver.tap("CanvasHouseAd/HouseAd/btnClose"));
        driver.step();
    }
};

}  // namespace

TEST_F(Ads, EventsComeFromAWorkerThreadAndFlagsAreReadOnTheMainThread) {
    auto interstitial = ads->createInterstitial("ca-app-pub-house-0001/1001");
    std::atomic<bool> loaded{false};
    // Atomic because the handler writes it on the worker thread while the test reads it on this
    // one.
    auto token = interstitial->onAdLoaded.add([&] { loaded = true; });  // the game's rule: only set a flag
    AdJournal journal(*interstitial);

    interstitial->load(AdRequest{});
    // Three frames, one short of the load delay.
    wait(0.75);
    EXPECT_FALSE(interstitial->isLoaded());
    EXPECT_FALSE(loaded);
    wait(0.5);  // the outcome is raised at the end of the frame at 1 s, and delivered before the next
    EXPECT_TRUE(interstitial->isLoaded());
    EXPECT_TRUE(loaded);
    ASSERT_EQ(journal.events(), std::vector<std::string>{"loaded"});
    EXPECT_NE(journal.threads()[0], std::this_thread::get_id());
    interstitial->onAdLoaded.remove(token);
}

TEST_F(Ads, WithoutFrameSyncEventsArriveWheneverTheWorkerDeliversThem) {
    configure([](AdSettings& s) { s.syncWithFrames = false; });
    auto interstitial = ads->createInterstitial("unit");
    AdJournal journal(*interstitial);
    interstitial->load(AdRequest{});
    wait(1.0);
    // Without frame sync, stepping the world does not promise delivery; the journal can be read
    // once the worker has caught up.
    ads->waitForEvents();
    EXPECT_EQ(journal.events(), std::vector<std::string>{"loaded"});
    EXPECT_NE(journal.threads()[0], std::this_thread::get_id());
}

// The manager answers every failure with a new load; each failed load must report once.
TEST_F(Ads, EveryFailedLoadReportsFailedToLoad) {
    configure([](AdSettings& s) { s.failLoads = true; });
    auto interstitial = ads->createInterstitial("unit");
    AdJournal journal(*interstitial);
    // This handler starts the next load from inside the failure event, on the thread that delivers
    // it, so load() has to work from there.
    auto reload =
        interstitial->onAdFailedToLoad.add([&](const std::string&) { interstitial->load(AdRequest{}); });

    interstitial->load(AdRequest{});
    wait(5.0);
    ads->waitForEvents();
    size_t failures = journal.count("failed: No fill");
    EXPECT_EQ(failures, 4u);  // failures at 1, 2.25, 3.5 and 4.75 s; each reload waits a frame and a second
    EXPECT_EQ(static_cast<size_t>(interstitial->loadCount()), failures + 1);  // the last is still loading
    // Nothing but failures was noted: no "loaded" slipped in between.
    EXPECT_EQ(journal.events().size(), failures);
    EXPECT_FALSE(interstitial->isLoaded());
    // The last reload is still pending and the handler refers to a local variable, so it must go
    // before the test returns.
    interstitial->onAdFailedToLoad.remove(reload);
}

TEST_F(Ads, ADisabledClientNeverLoadsAndStaysSilent) {
    configure([](AdSettings& s) { s.disabled = true; });
    auto interstitial = ads->createInterstitial("unit");
    AdJournal journal(*interstitial);
    interstitial->load(AdRequest{});
    ads->rewardedVideo()->load(AdRequest{}, "video-unit");
    wait(10.0);
    EXPECT_FALSE(interstitial->isLoaded());
    EXPECT_FALSE(ads->rewardedVideo()->isLoaded());
    EXPECT_TRUE(journal.events().empty());
    // The request is counted even though a disabled client does nothing with it.
    EXPECT_EQ(interstitial->loadCount(), 1);
}

TEST_F(Ads, ShowingWithNothingLoadedDoesNothing) {
    auto interstitial = ads->createInterstitial("unit");
    AdJournal journal(*interstitial);
    interstitial->show();
    wait(1.0);
    // Calls are counted, not ads shown: the refused call still makes it 1.
    EXPECT_EQ(interstitial->showCount(), 1);
    EXPECT_EQ(interstitial->houseAd(), nullptr);
    EXPECT_TRUE(journal.events().empty());
}

// The second round has no load of its own; it depends on the reload started by the first round's
// "closed".
TEST_F(Ads, AnInterstitialClosesOnceForEveryShow) {
    auto interstitial = ads->createInterstitial("unit");
    AdJournal journal(*interstitial);
    auto reload =
        interstitial->onAdClosed.add([&] { interstitial->load(AdRequest{}); });  // as the manager does
    interstitial->load(AdRequest{});
    for (int show = 1; show <= 2; ++show) {
        // Longer than the 1 s load delay, with room for the event to be handed over.
        wait(1.5);
        ASSERT_TRUE(interstitial->isLoaded()) << show;
        interstitial->show();
        EXPECT_FALSE(interstitial->isLoaded());  // a shown ad is used up
        closeHouseAd(*interstitial);
        EXPECT_EQ(journal.count("closed"), static_cast<size_t>(show));
    }
    EXPECT_EQ(journal.events(),
              (std::vector<std::string>{"loaded", "opening", "closed", "loaded", "opening", "closed"}));
    // The second close has started a third load, and the handler refers to the local slot, so it
    // is removed first.
    interstitial->onAdClosed.remove(reload);
}

// An ad can expire between "loaded" and the show: the network refuses it, and no close ever comes.
TEST_F(Ads, WithFailShowsALoadedAdIsUsedUpAndRefusedWithoutAHouseAdOrAClose) {
    configure([](AdSettings& s) { s.failShows = true; });
    auto interstitial = ads->createInterstitial("unit");
    AdJournal journal(*interstitial);
    interstitial->load(AdRequest{});
    wait(1.5);
    ASSERT_TRUE(interstitial->isLoaded());
    interstitial->show();
    wait(1.0);
    EXPECT_EQ(interstitial->houseAd(), nullptr);
    // Refused or not, the show spends the ad; another needs a new load.
    EXPECT_FALSE(interstitial->isLoaded());
    EXPECT_FALSE(interstitial->isShowing());
    EXPECT_EQ(journal.events(), (std::vector<std::string>{"loaded", "failed to show: The ad has expired"}));
    // The refusal comes from the worker too, not from within show().
    EXPECT_NE(journal.threads().back(), std::this_thread::get_id());
}

TEST_F(Ads, RewardedVideoGrantsItsRewardBeforeOrAfterClosedAsConfigured) {
    struct Case {
        bool rewardAfterClose;
        std::vector<std::string> events;
    };
    // The reward is the settings' default, as nothing here sets it. The two cases differ only in
    // which of the last two events comes first.
    const Case cases[] = {
        {false, {"loaded", "opening", "started", "rewarded 100 coin", "closed"}},
        {true, {"loaded", "opening", "started", "closed", "rewarded 100 coin"}},
    };
    for (const Case& c : cases) {
        configure([&](AdSettings& s) { s.rewardAfterClose = c.rewardAfterClose; });
        auto& video = *ads->rewardedVideo();
        // Both cases use the same slot, so each gets its own journal; otherwise the second would
        // begin with the first one's events.
        AdJournal journal(video);
        // The unit goes with each load of a rewarded video, while an interstitial gets its unit
        // when it is created.
        video.load(AdRequest{}, "ca-app-pub-house-0001/2002");
        wait(1.5);
        video.show();
        closeHouseAd(video);
        EXPECT_EQ(journal.events(), c.events) << "reward after close: " << c.rewardAfterClose;
        EXPECT_EQ(video.unitId(), "ca-app-pub-house-0001/2002");
    }
    EXPECT_EQ(ads->rewardedVideo(), ads->rewardedVideo());  // one shared slot
}

// A video that goes away without being watched to its close control grants nothing, but still closes.
TEST_F(Ads, AHouseAdDestroyedEarlyClosesWithoutAReward) {
    auto& video = *ads->rewardedVideo();
    AdJournal journal(video);
    video.load(AdRequest{}, "unit");
    wait(1.5);
    video.show();
    wait(1.0);
    // The slot itself is not called. The card going away has to be enough to send "closed" and end
    // the showing, or a game waiting for the close would hang.
    world.destroy(video.houseAd());
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_EQ(journal.events(), (std::vector<std::string>{"loaded", "opening", "started", "closed"}));
    EXPECT_FALSE(video.isShowing());
}

TEST_F(Ads, ALevelLoadDoesNotSwallowTheHouseAd) {
    // An empty level given as text, so the load replaces the scene without depending on a level in
    // the assets.
    world.resources().setOverride("Levels/Empty", R"({"objects": []})");
    auto interstitial = ads->createInterstitial("unit");
    AdJournal journal(*interstitial);
    interstitial->load(AdRequest{});
    wait(1.5);
    interstitial->show();
    // Loaded while the ad is up: the card has to survive the change and still take the tap that
    // closes it.
    world.loadLevel("Empty");
    world.step(kFrame);
    ASSERT_NE(interstitial->houseAd(), nullptr);
    closeHouseAd(*interstitial);
    EXPECT_EQ(journal.count("closed"), 1u);
}

TEST_F(Ads, ADestroyedInterstitialSendsNothingMore) {
    auto interstitial = ads->createInterstitial("unit");
    AdJournal journal(*interstitial);
    interstitial->load(AdRequest{});
    // First half: destroyed with a load under way. The 2 s that follow are past the load delay, so
    // an outcome would have shown up.
    interstitial->destroy();
    wait(2.0);
    EXPECT_TRUE(journal.events().empty());

    auto shown = ads->createInterstitial("unit");
    AdJournal shownJournal(*shown);
    shown->load(AdRequest{});
    wait(1.5);
    shown->show();
    // Lets "opening" reach the journal before the slot is destroyed; without it the expected list
    // would depend on how fast the worker is.
    ads->waitForEvents();
    ASSERT_NE(shown->houseAd(), nullptr);
    shown->destroy();
    wait(1.0);
    // Destroying the slot also takes its card off the screen, wherever in the world that was.
    EXPECT_EQ(world.findAnywhere("HouseAd"), nullptr);
    EXPECT_EQ(shownJournal.events(), (std::vector<std::string>{"loaded", "opening"}));  // no "closed"
}

// With automatic off the client starts nothing by itself; the test sets the loaded state and fires
// the events. Caller delivery runs the handlers on whichever thread calls fire().
TEST_F(Ads, TheTestFakeFiresEventsFromAnyThread) {
    configure([](AdSettings& s) {
        s.automatic = false;
        s.delivery = DeliveryThread::Caller;
    });
    auto& video = *ads->rewardedVideo();
    AdJournal journal(video);
    video.load(AdRequest{}, "unit");
    video.load(AdRequest{}, "unit");
    // Five times the load delay, so a load that ran by itself would be noticed.
    wait(5.0);
    EXPECT_FALSE(video.isLoaded());  // nothing happens by itself
    EXPECT_EQ(video.loadCount(), 2);

    video.setLoaded(true);
    video.show();
    EXPECT_EQ(video.showCount(), 1);
    // In this mode a show puts up no card and sends no "opening", yet the slot counts as showing
    // until a "closed" is fired.
    EXPECT_EQ(video.houseAd(), nullptr);
    EXPECT_TRUE(video.isShowing());
    std::thread::id network;
    // Joined at once, so both events are in the journal and the thread id is written before the
    // checks read them.
    std::thread([&] {
        network = std::this_thread::get_id();
        video.fire(AdEventKind::Rewarded, {"coin", 25.9});
        video.fire(AdEventKind::Closed);
    }).join();
    EXPECT_EQ(journal.events(), (std::vector<std::string>{"rewarded 25.9 coin", "closed"}));
    EXPECT_EQ(journal.threads(), (std::vector<std::thread::id>{network, network}));
    EXPECT_FALSE(video.isShowing());

    video.fire(AdEventKind::FailedToLoad, {}, "Network error");
    EXPECT_EQ(journal.events().back(), "failed: Network error");
}

TEST_F(Ads, InterstitialsHaveNoRewardEvents) {
    auto interstitial = ads->createInterstitial("unit");
    LogCapture log;
    // An event the slot does not have is refused with a warning rather than treated as an error.
    interstitial->fire(AdEventKind::Rewarded, {"coin", 1});
    EXPECT_TRUE(log.contains(LogLevel::Warning, "an interstitial has no \"rewarded\" event"));
}

TEST(AdsLifetime, SlotsThatOutliveTheirWorldAreInert) {
    // Held outside the inner block so that both slots are still there after their world and client
    // are gone.
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedVideoAd> video;
    std::atomic<int> events{0};
    {
        World world;
        auto* ads = world.addSystem(std::make_unique<AdClient>(world));
        interstitial = ads->createInterstitial("unit");
        video = ads->rewardedVideo();
        // The subscription is left in place, so an event sent after the world's end would raise
        // the count above 1.
        interstitial->onAdLoaded.add([&] { ++events; });
        interstitial->load(AdRequest{});
        world.advance(2.0, kFrame);
        EXPECT_EQ(events, 1);
        interstitial->load(AdRequest{});  // still loading when the world ends
    }
    // From here each call goes to a slot without a client. None may reach into the destroyed world
    // or send an event.
    interstitial->load(AdRequest{});
    interstitial->show();
    video->load(AdRequest{}, "unit");
    video->fire(AdEventKind::Closed);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(interstitial->isLoaded());  // what it knew last; showing it does nothing
    EXPECT_EQ(interstitial->houseAd(), nullptr);
}

TEST(AdSettingsFile, TheShippedSettingsAreRead) {
    World world{WorldConfig{GINRUMMY_ASSETS_DIR}};
    AdSettings settings = AdSettings::load(world.resources());
    EXPECT_EQ(settings.houseAdTemplate, "Prefabs/Ads/HouseAd");
    // Replaces the whole settings text, so keys missing from it fall back to the defaults and not
    // to the file read above.
    world.resources().setOverride(
        "Settings/Ads", R"({"failLoads": true, "failShows": true, "rewardAmount": 25.9, "delivery": 1})");
    settings = AdSettings::load(world.resources());
    EXPECT_TRUE(settings.failLoads);
    EXPECT_TRUE(settings.failShows);
    EXPECT_DOUBLE_EQ(settings.rewardAmount, 25.9);
    EXPECT_EQ(settings.delivery, DeliveryThread::Caller);
    EXPECT_DOUBLE_EQ(settings.loadDelay, 1.0);  // what the file leaves out keeps its default

    // A world made without the assets folder: the defaults come back, and the log stays empty.
    World bare;
    LogCapture log;
    EXPECT_EQ(AdSettings::load(bare.resources()).houseAdTemplate, "Prefabs/Ads/HouseAd");
    EXPECT_TRUE(log.entries().empty());
}

namespace {
// A frame-loop reader of what the ad handlers noted, as the advertising manager's pump is: it runs after
// the input that closes the ad, in the same frame.
struct ClosedReader : WorldSystem {
    // Set by the slot's handler on the worker thread and read here on the frame loop's.
    std::atomic<bool>& closed;
    AdPlacement& placement;
    // Frame numbers, where 0 means not seen yet. Each is written once and keeps the first frame in
    // which its condition held.
    std::uint64_t goneAt = 0, seenAt = 0;
    ClosedReader(std::atomic<bool>& closed, AdPlacement& placement) : closed(closed), placement(placement) {}
    void dispatchInput(World& world) override {
        if (!goneAt && !placement.isShowing()) goneAt = world.time().frameCount;
        if (!seenAt && closed) seenAt = world.time().frameCount;
    }
};
}  // namespace

// The game's worlds install the client before the input: a close tapped in a frame reaches a reader
// that runs after the input in that same frame, however slowly the worker gets to the handler.
TEST(AdClientFrames, ACloseTappedInAFrameIsReadInThatFrameEvenWhenTheWorkerIsSlow) {
    registerPlatformComponents();
    World world{WorldConfig{GINRUMMY_ASSETS_DIR}};
    AdSettings settings;
    settings.loadDelay = 0.5;
    // Added before the driver is built, the reverse of the fixture above, because the order of the
    // two is what this test depends on.
    AdClient& ads = *world.addSystem(std::make_unique<AdClient>(world, settings));
    headless::Driver driver{world, kFrame};
    auto interstitial = ads.createInterstitial("unit");
    std::atomic<bool> closed{false};
    auto token = interstitial->onAdClosed.add([&] {
        // Long enough for the frame loop to run ahead if it did not wait for the handler, which
        // would move seenAt to a later frame than goneAt.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // a busy machine's worker
        closed = true;
    });
    interstitial->load(AdRequest{});
    world.advance(1.0, kFrame);
    ASSERT_TRUE(interstitial->isLoaded());
    interstitial->show();
    // The card exists as soon as show() returns; no step is needed.
    GameObject* card = interstitial->houseAd();
    ASSERT_NE(card, nullptr);
    world.advance(card->getComponent<HouseAdCard>()->closeDelay + kFrame, kFrame);
    // Joins once the ad is showing. Any earlier, isShowing() would be false and goneAt would take
    // that frame instead of the closing one.
    auto& reader = *world.addSystem(std::make_unique<ClosedReader>(closed, *interstitial));
    ASSERT_TRUE(driver.tap("CanvasHouseAd/HouseAd/btnClose"));
    driver.step();
    // Guards the comparison below: if the ad had not closed, both numbers could be 0 and match.
    ASSERT_NE(reader.goneAt, 0u);
    EXPECT_EQ(reader.seenAt, reader.goneAt);
    interstitial->onAdClosed.remove(token);
}
