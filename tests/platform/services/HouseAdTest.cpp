#include <gtest/gtest.h>

#include "AdJournal.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/AdClient.h"
#include "platform/services/HouseAdCard.h"
#include "platform/ui/Graphic.h"

using namespace platform;

namespace {

constexpr float kFrame = 0.25f;

struct HouseAd : ::testing::Test {
    World world{WorldConfig{GINRUMMY_ASSETS_DIR}};
    AdClient* ads = nullptr;
    std::shared_ptr<InterstitialAd> interstitial;

    void SetUp() override {
        registerPlatformComponents();
        AdSettings settings;
        settings.loadDelay = 0;
        ads = world.addSystem(std::make_unique<AdClient>(world, settings));
        interstitial = ads->createInterstitial("unit");
    }
    GameObject* showCard() {
        interstitial->load(AdRequest{});
        world.step(kFrame);
        world.step(kFrame);
        interstitial->show();
        return interstitial->houseAd();
    }
    void wait(double seconds) { world.advance(seconds, kFrame); }
    // Until an input system routes taps, the test delivers the click to the control itself.
    static void tap(HouseAdCloseButton* control) {
        PointerEventData tap;
        control->onPointerClick(tap);
    }
    static void tap(GameObject* control) { tap(control->getComponent<HouseAdCloseButton>()); }
};

}  // namespace

TEST_F(HouseAd, TheCardCoversATopCanvasAndItsCloseControlStartsHidden) {
    GameObject* card = showCard();
    ASSERT_NE(card, nullptr);
    GameObject* canvas = card->parent();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->name(), "CanvasHouseAd");
    EXPECT_EQ(canvas->parent(), nullptr);
    EXPECT_EQ(world.roots().back(), canvas);  // above every other canvas
    EXPECT_TRUE(canvas->dontDestroyOnLoad());
    EXPECT_EQ(card->size(), (Vec2{1920, 1080}));
    EXPECT_TRUE(card->getComponent<Graphic>()->catchesTouches());  // nothing below can be touched

    GameObject* close = card->find("btnClose");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf());
    EXPECT_NE(close->getComponent<HouseAdCloseButton>(), nullptr);
    EXPECT_TRUE(close->containsWorldPoint({1920 - 40, 1080 - 40}));  // the top right corner
}

TEST_F(HouseAd, TheCloseControlAppearsAfterItsDelayAndOnlyThenCloses) {
    AdJournal journal(*interstitial);
    GameObject* card = showCard();
    ASSERT_NE(card, nullptr);
    auto* component = card->getComponent<HouseAdCard>();
    GameObject* close = card->find("btnClose");

    wait(2.75);
    EXPECT_FALSE(close->activeSelf());
    component->close();  // too early: ignored
    wait(kFrame);
    EXPECT_EQ(journal.count("closed"), 0u);
    EXPECT_TRUE(close->activeSelf());  // 3 seconds shown

    auto* button = close->getComponent<HouseAdCloseButton>();
    tap(button);
    tap(button);  // a second tap in the same frame changes nothing
    EXPECT_EQ(interstitial->houseAd(), nullptr);
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_EQ(world.findAnywhere("HouseAd"), nullptr);
    EXPECT_NE(world.findAnywhere("CanvasHouseAd"), nullptr);
    EXPECT_EQ(journal.events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(HouseAd, ScreensMayRestyleTheTemplate) {
    world.resources().setOverride("Prefabs/Ads/HouseAd", R"({
        "name": "PromoCard",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Graphic"}, {"type": "HouseAdCard", "closeDelay": 5, "closeButton": "top/x"}],
        "children": [{"name": "top", "children": [
            {"name": "x", "active": false, "components": [{"type": "Graphic"}, {"type": "HouseAdCloseButton"}]}
        ]}]
    })");
    AdJournal journal(*interstitial);
    GameObject* card = showCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name(), "PromoCard");
    GameObject* close = card->find("top/x");
    wait(4.5);
    EXPECT_FALSE(close->activeSelf());
    wait(0.75);
    ASSERT_TRUE(close->activeSelf());
    tap(close);
    world.step(kFrame);
    EXPECT_EQ(journal.count("closed"), 1u);
}

TEST_F(HouseAd, AShowWhoseCardCannotBeBuiltStillEnds) {
    world.resources().hide("Prefabs/Ads/HouseAd");
    AdJournal journal(*interstitial);
    LogCapture log;
    EXPECT_EQ(showCard(), nullptr);
    world.step(kFrame);
    EXPECT_EQ(journal.events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(interstitial->isShowing());
    EXPECT_TRUE(log.contains(LogLevel::Error, "Prefabs/Ads/HouseAd"));
}
