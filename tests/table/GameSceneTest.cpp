// The game screen on entry: the interstitial gate, the variant's controller and name, the buttons that
// follow the controller, a second visit, and a round played by taps and drags.
#include <set>

#include "GeneratedArt.h"
#include "HumanPolicy.h"
#include "TableScreen.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/services/AdPlacement.h"
#include "platform/services/HouseAdCard.h"
#include "services/AdvertisingManager.h"
#include "services/CloudkeepManager.h"

namespace {

constexpr const char* kButtons[] = {"btnKnock", "btnPass", "btnGin", "btnBigGin", "btnBack"};

struct GameSceneTest : TableScreen {
    // The advertising service and the interval fetch, started as the menu starts them.
    void startOnlineServices() {
        CloudkeepManager::Init();
        AdvertisingManager::Init();
        AdvertisingManager::InitInterstitial();
        AdvertisingManager::LoadInterstitial();
        ASSERT_TRUE(driver->runUntil([] {
            return CloudkeepManager::fetchSucceeded() && AdvertisingManager::interstitial()->isLoaded();
        }));
        // The interstitial countdown has run out: the next break of play shows the ad.
        world->preferences()->deleteKey(PlayerInfo::kKeyTimeInterstitialAds);
    }
    platform::GameObject* houseAd() const { return world->findActive("HouseAd"); }
    bool anyTableButtonShown() const {
        for (const char* name : {"btnKnock", "btnPass", "btnGin", "btnBigGin"})
            if (driver->isActive(std::string("GameScene/") + name)) return true;
        return false;
    }
};

// The first entry finds no interstitial loaded: the match starts without one. Once one is loaded and
// due, the next entry shows it and the table stays empty until it closes; the entry after that, with the
// countdown restarted at five minutes, starts at once again.
TEST_F(GameSceneTest, TheInterstitialGateHoldsTheMatchOnlyWhileADueAdShows) {
    EXPECT_EQ(houseAd(), nullptr);
    EXPECT_NE(rule(), nullptr);
    startOnlineServices();

    ASSERT_TRUE(leaveThroughThePauseDialog());
    ASSERT_TRUE(driver->runUntil([&] { return houseAd() != nullptr; }));
    ASSERT_TRUE(driver->runUntil([&] { return tableShown(); }));
    EXPECT_EQ(rule(), nullptr);
    EXPECT_FALSE(anyTableButtonShown());
    driver->advance(houseAd()->getComponent<platform::HouseAdCard>()->closeDelay + 1);
    EXPECT_EQ(rule(), nullptr) << "the match started behind the ad";
    ASSERT_TRUE(driver->tap("CanvasHouseAd/HouseAd/btnClose"));
    ASSERT_TRUE(waitForDeal(120));
    EXPECT_NEAR(profile().TimeCountDownInterstitial(), 300.0f, 10.0f);  // restarted when the ad showed

    ASSERT_TRUE(leaveThroughThePauseDialog());
    ASSERT_TRUE(waitForDeal());
    EXPECT_EQ(houseAd(), nullptr);
}

// An ad that is never closed, and a player who leaves anyway: the exit has no controller to let go of,
// the next table starts, and the old entry's late close starts nothing more.
TEST_F(GameSceneTest, AGateThatNeverReleasesLeavesNothingBehind) {
    startOnlineServices();
    ASSERT_TRUE(leaveThroughThePauseDialog());
    ASSERT_TRUE(driver->runUntil([&] { return houseAd() != nullptr && tableShown(); }));
    ASSERT_EQ(rule(), nullptr);
    platform::LogCapture logs;
    // The ad covers every screen: no finger reaches the table's or the menu's buttons, so the screens
    // are asked for as their buttons would.
    manager->ShowScene(ESceneID::MenuScene);
    ASSERT_TRUE(driver->runUntil([&] { return manager->CurrentScene()->ID() == ESceneID::MenuScene; }));
    manager->ShowScene(ESceneID::GameScene);
    ASSERT_TRUE(waitForDeal());
    BaseGameRule* fresh = rule();
    driver->advance(houseAd()->getComponent<platform::HouseAdCard>()->closeDelay + 1);
    ASSERT_TRUE(driver->tap("CanvasHouseAd/HouseAd/btnClose"));
    driver->advance(1);
    EXPECT_EQ(rule(), fresh);
    EXPECT_EQ(screen()->Object()->getComponents<BaseGameRule>().size(), 1u);
    EXPECT_TRUE(dataErrors(logs).empty()) << dataErrors(logs).front();
}

// Each variant gets its own controller and name; without knocking, the controller's knock request
// stands for the Gin button.
TEST_F(GameSceneTest, TheVariantNamesTheTableAndDecidesWhichButtonAKnockRequestShows) {
    struct Case {
        GameType type;
        const char* mode;
        const char* knockShows;
    };
    const Case cases[] = {
        {GameType::KNOCK_GIN, "Mode\nRummy", "btnKnock"},
        {GameType::STRAIGHT_GIN, "Mode\nStandard", "btnGin"},
        {GameType::BIG_GIN, "Mode\nBig Gin", "btnGin"},
        {GameType::OKLAHOMA, "Mode\nOKlahoma", "btnKnock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        profile().PlayerInPlayGameType = c.type;
        ASSERT_TRUE(leaveThroughThePauseDialog());
        ASSERT_TRUE(waitForDeal());
        EXPECT_EQ(driver->textOf("GameScene/txtMode"), c.mode);
        rule()->OnRequestShowButtonKnock(true);
        for (const char* name : {"btnKnock", "btnGin"})
            EXPECT_EQ(driver->isActive(std::string("GameScene/") + name), name == std::string(c.knockShows))
                << name;
        rule()->OnRequestShowButtonKnock(false);
        EXPECT_FALSE(driver->isActive(std::string("GameScene/") + c.knockShows));
    }
}

// However often the table is visited, each button has one click listener and the controller one
// subscriber of the screen's per request.
TEST_F(GameSceneTest, ASecondVisitBindsEachButtonOnce) {
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(leaveThroughThePauseDialog());
        ASSERT_TRUE(waitForDeal());
    }
    for (const char* name : kButtons)
        EXPECT_EQ(driver->clickListenerCount(std::string("GameScene/") + name), 1u) << name;
    EXPECT_EQ(rule()->OnRequestShowButtonPass.size(), 1u);
    EXPECT_EQ(rule()->OnRequestShowButtonKnock.size(), 1u);
    EXPECT_EQ(rule()->OnRequestShowButtonGin.size(), 1u);
    EXPECT_EQ(rule()->OnRequestShowButtonBigGin.size(), 1u);
    EXPECT_EQ(screen()->Object()->getComponents<BaseGameRule>().size(), 1u);
}

// A round in the middle, by taps and drags: the Pass button in the first turn, a tap on the stock, a
// card dragged onto the discard pile; then the built-in player finishes the round.
TEST_F(GameSceneTest, ARoundIsPlayedByTapsAndDrags) {
    HumanPolicy policy(*driver);
    bool passed = false, drew = false, discarded = false;
    for (int frame = 0; frame < 30 * 900 && !rule()->IsRoundOver(); ++frame) {
        BasePlayer* seat = human();
        if (seat->CanSelectCard && seat->IsFirstTurn && driver->isActive("GameScene/btnPass") && !passed) {
            ASSERT_TRUE(driver->tap("GameScene/btnPass"));
            EXPECT_FALSE(driver->isActive("GameScene/btnPass"));
            passed = true;
        } else if (seat->CanSelectCard && !seat->IsFirstTurn && !drew) {
            const size_t stock = rule()->mListCardOnBoard.size();
            ASSERT_TRUE(driver->tap(*rule()->mListCardOnBoard.back()->gameObject()));
            EXPECT_EQ(seat->ListCard().size(), 11u);
            EXPECT_EQ(rule()->mListCardOnBoard.size(), stock - 1);
            EXPECT_EQ(driver->textOf("GameScene/imgCardShadowOnboard/txtNumberCard"),
                      std::to_string(stock - 1));
            drew = true;
        } else if (seat->CanRemoveCard && drew && !discarded && !rule()->IsRoundOver()) {
            driver->advance(0.3);  // the drawn card settles into the fan
            Card* card = HumanPolicy::highestDeadwood(*rule());
            ASSERT_TRUE(driver->drag(*card->gameObject(), *driver->find("GameScene/imgCardShadowRecycle")));
            EXPECT_EQ(seat->ListCard().size(), 10u);
            EXPECT_EQ(rule()->LastCardRecycle(), card);
            discarded = true;
        } else if (!drew || !discarded || !policy.move()) {
            driver->step();
        }
    }
    EXPECT_TRUE(drew);
    EXPECT_TRUE(discarded);
    EXPECT_TRUE(rule()->IsRoundOver());
}

}  // namespace
