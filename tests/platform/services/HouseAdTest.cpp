/*
 * Drives the house ad, an interstitial whose card is built from a template, through its life:
 * load, show, wait for the close control, close. The fixture connects a World, a Driver that steps
 * frames and taps objects, and an AdClient; an AdJournal, created before loading, notes the order
 * of the ad's events. Time moves only through the driver, so close delays are counted in exact
 * frames.
 */
#include <gtest/gtest.h>

#include "AdJournal.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/services/AdClient.h"
#include "platform/services/HouseAdCard.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

using namespace platform;

namespace {

// A quarter second is exact in binary, so a 3 second delay is 12 whole frames without rounding.
constexpr float kFrame = 0.25f;

struct HouseAd : ::testing::Test {
    World world{WorldConfig{GINRUMMY_ASSETS_DIR}};
    headless::Driver driver{world, kFrame};
    AdClient* ads = nullptr;
    std::shared_ptr<InterstitialAd> interstitial;

    // Components are registered first because templates refer to them by type name. The world
    // takes ownership of the client, and the raw pointer is only borrowed.
    void SetUp() override {
        registerPlatformComponents();
        AdSettings settings;
        settings.loadDelay = 0;
        ads = world.addSystem(std::make_unique<AdClient>(world, settings));
        interstitial = ads->createInterstitial("unit");
    }
    GameObject* showCard() {
        interstitial->load(AdRequest{});
        // The load finishes during these frames even with no delay, so showing straight after load
        // would be too early.
        driver.step(2);
        interstitial->show();
        // Null when no card could be built, so callers check the result before using it.
        return interstitial->houseAd();
    }
    // The game's own canvas with a button in the middle of the screen.
    GameObject* gameButton() {
        GameObject* canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>()->setSortingOrder(-1000);
        // Lets touches find the button, which the test needs in order to prove that the card later
        // blocks it.
        canvas->addComponent<GraphicRaycaster>();
        GameObject* button = world.createObject("btnPlay", canvas);
        button->setSizeDelta({400, 200});
        button->addComponent<Graphic>();
        return button;
    }
};

}  // namespace

TEST_F(HouseAd, TheCardCoversTheScreenAboveEveryCanvasAndTakesEveryTouch) {
    GameObject* button = gameButton();
    driver.step();
    EXPECT_EQ(driver.hitAt(headless::Driver::centreOf(*button)), button);

    GameObject* card = showCard();
    ASSERT_NE(card, nullptr);
    GameObject* canvas = card->parent();
    EXPECT_EQ(canvas->name(), "CanvasHouseAd");
    EXPECT_EQ(canvas->getComponent<Canvas>()->sortingOrder(), 30000);
    EXPECT_TRUE(canvas->dontDestroyOnLoad());
    EXPECT_EQ(card->size(), (Vec2{1920, 1080}));
    driver.step();
    EXPECT_EQ(driver.hitAt(headless::Driver::centreOf(*button)), card);  // the game below cannot be touched
    EXPECT_FALSE(driver.canTap("btnPlay"));

    // The card stretches with its canvas and has the new size at once, with no frame in between.
    driver.setScreenSize(1280, 720);
    EXPECT_EQ(card->size(), (Vec2{1280, 720}));
    EXPECT_FALSE(driver.isActive("btnClose"));
}

TEST_F(HouseAd, TheCloseControlAppearsAfterItsDelayAndOnlyThenCloses) {
    AdJournal journal(*interstitial);
    GameObject* card = showCard();
    ASSERT_NE(card, nullptr);

    // 11 frames, one short of the 3 second delay; the single step after the early attempts
    // completes it.
    driver.advance(2.75);
    {
        LogCapture log;
        EXPECT_FALSE(driver.tap("btnClose"));  // not there yet
        EXPECT_TRUE(log.contains(LogLevel::Warning, "is not active"));
    }
    card->getComponent<HouseAdCard>()->close();  // nor does the card close early when asked
    driver.step();
    EXPECT_EQ(journal.count("closed"), 0u);
    ASSERT_TRUE(driver.isActive("btnClose"));  // 3 seconds shown
    EXPECT_EQ(driver.hitAt(driver.centreOf("btnClose").value())->name(), "btnClose");

    EXPECT_TRUE(driver.tap("btnClose"));
    driver.step();
    EXPECT_EQ(interstitial->houseAd(), nullptr);
    EXPECT_EQ(driver.find("HouseAd"), nullptr);
    // Closing removes the card but leaves its canvas in place.
    EXPECT_NE(driver.find("CanvasHouseAd"), nullptr);
    EXPECT_EQ(journal.events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(HouseAd, ScreensMayRestyleTheTemplate) {
    // The override changes the root name, the delay and the path of the close button, which is
    // given relative to the card. The button starts inactive, so it can only appear through the
    // card.
    world.resources().setOverride("Prefabs/Ads/HouseAd", R"({
        "name": "PromoCard",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Graphic"}, {"type": "HouseAdCard", "closeDelay": 5, "closeButton": "top/x"}],
        "children": [{"name": "top", "rect": {"size": [200, 200]}, "children": [
            {"name": "x", "active": false, "rect": {"size": [80, 80]},
             "components": [{"type": "Graphic"}, {"type": "HouseAdCloseButton"}]}
        ]}]
    })");
    AdJournal journal(*interstitial);
    GameObject* card = showCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name(), "PromoCard");
    driver.advance(4.5);
    EXPECT_FALSE(driver.isActive("PromoCard/top/x"));
    // 4.5 seconds were still too early; these three frames reach 5.25, past the delay of 5.
    driver.advance(0.75);
    ASSERT_TRUE(driver.tap("PromoCard/top/x"));
    driver.step();
    EXPECT_EQ(journal.count("closed"), 1u);
}

TEST_F(HouseAd, AShowWhoseCardCannotBeBuiltStillEnds) {
    world.resources().hide("Prefabs/Ads/HouseAd");
    AdJournal journal(*interstitial);
    LogCapture log;
    EXPECT_EQ(showCard(), nullptr);
    driver.step();
    // The closed event arrives even though no card appeared, so code waiting for the ad to end can
    // go on.
    EXPECT_EQ(journal.events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(interstitial->isShowing());
    EXPECT_TRUE(log.contains(LogLevel::Error, "Prefabs/Ads/HouseAd"));
}
