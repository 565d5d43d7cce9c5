// The main menu as the program reaches it (boot, the loading screen, then the menu), worked through the
// headless driver: the bonus countdown in simulated time, Play's gold check, free gold for a video, the
// sound switch shared with the settings, the level bar and the back key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Boot.h"
#include "GameBoot.h"
#include "MenuScene.h"
#include "MyTrellisButton.h"
#include "MyTrellisManager.h"
#include "ScreenStates.h"
#include "platform/headless/Driver.h"
#include "platform/motion/Animator.h"
#include "platform/services/AdPlacement.h"
#include "platform/services/HouseAdCard.h"
#include "profile/PlayerInfo.h"
#include "services/AdvertisingManager.h"
#include "support/MySoundManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class MenuSceneTest : public ::testing::Test {
  protected:
    void TearDown() override {
        driver.reset();
        world.reset();
        std::filesystem::remove_all(mData);
    }

    // Boots on a data folder of its own; `ads` is the advertising stand-in's settings ("" for the
    // shipped ones). The boot leaves the game on the loading screen.
    void boot(const std::string& ads = "") {
        mData = std::filesystem::temp_directory_path() /
                ("ginrummy_menu_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mData);
        std::filesystem::create_directories(mData);
        if (!ads.empty()) std::ofstream(mData / "ads.json") << ads;
        BootOptions options = gameBootOptions(mData);
        BootResult booted = bootGame(std::move(options));
        ASSERT_NE(booted.world, nullptr) << booted.error;
        world = std::move(booted.world);
        driver = std::make_unique<platform::headless::Driver>(*world, kFrame);
    }
    void bootToMenu(const std::string& ads = "") {
        boot(ads);
        std::string error;
        ASSERT_TRUE(reachMenu(*driver, error)) << error;
        driver->advance(0.6);  // the fade-in ends
    }

    MyTrellisManager* manager() const { return MyTrellisManager::FindInstance(); }
    PlayerInfo& profile() const { return *PlayerInfo::Instance(); }
    bool popupShown(EPopupID id) const {
        MyTrellisPopup* popup = manager()->TopmostPopup();
        return popup && popup->ID() == id && popup->State() == EBaseState::Update;
    }
    bool waitForPopup(EPopupID id) {
        return driver->runUntil([&] { return popupShown(id); }, 120);
    }
    std::string bonusText() const {
        return driver->textOf("MenuScene/pnlNotice/txtTitleBonus").value_or("-");
    }
    platform::Animator* gift() const {
        return driver->widgetOf<platform::Animator>("MenuScene/pnlNotice/imgIconGift");
    }
    void setCoin(int coin) {
        if (profile().Coin() > coin) profile().minusCoin(profile().Coin() - coin);
        if (profile().Coin() < coin) profile().addCoin(coin - profile().Coin());
    }
    // Runs simulated time in coarse frames (an hour of 60 frames a second is slow for no gain).
    void advanceCoarsely(double seconds) {
        driver->setFrameDelta(0.5f);
        driver->advance(seconds);
        driver->setFrameDelta(kFrame);
    }

    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::headless::Driver> driver;

  private:
    std::filesystem::path mData;
};

}  // namespace

TEST(MenuCountdown, MinutesAndSecondsAreTwoDigitsWideAndSingularBelowTwo) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {
        {3600, "Next bonus\n60 mins 00 sec"},  // a fresh countdown
        {3599, "Next bonus\n59 mins 59 secs"}, {125, "Next bonus\n02 mins 05 secs"},
        {120, "Next bonus\n02 mins 00 sec"},  // "mins" from two minutes on
        {119, "Next bonus\n01 min 59 secs"},   {61, "Next bonus\n01 min 01 sec"},
        {2, "Next bonus\n00 min 02 secs"},  // "secs" from two seconds on
        {1, "Next bonus\n00 min 01 sec"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(MenuScene::countdownText(test.seconds), test.text) << test.seconds;
}

TEST_F(MenuSceneTest, TheBootShowsTheLoadingScreenAndTheMenuTwoAndAHalfSecondsLater) {
    boot();
    ASSERT_EQ(manager()->CurrentScene()->ID(), ESceneID::LoadingScene);
    const double start = world->time().time;
    ASSERT_TRUE(driver->runUntil([&] { return manager()->NextScene()->ID() == ESceneID::MenuScene; }, 400));
    // The logo started while the boot ran its first frames.
    EXPECT_LE(world->time().time - start, 2.5);
    EXPECT_GT(world->time().time - start, 1.0);
    std::string error;
    ASSERT_TRUE(reachMenu(*driver, error)) << error;
    EXPECT_EQ(driver->textOf("MenuScene/pnlPlayerInfo/txtPlayerName"), "Player");
    EXPECT_EQ(driver->textOf("MenuScene/pnlCoin/txtTotalCoin"), "1k");
    EXPECT_EQ(driver->textOf("MenuScene/pnlPlayerInfo/imgLevelStar/txtPlayerLevel"), "1");
}

TEST_F(MenuSceneTest, TheBonusCreditsThreeHundredOnceThenCountsDownAnHourToBonusAgain) {
    bootToMenu();
    EXPECT_EQ(bonusText(), "Bonus");
    EXPECT_EQ(driver->fontSizeOf("MenuScene/pnlNotice/txtTitleBonus"), MenuScene::kBonusFontSize);
    EXPECT_TRUE(gift()->isPlaying());

    ASSERT_TRUE(driver->tap("MenuScene/pnlNotice"));
    EXPECT_FALSE(gift()->isPlaying());
    EXPECT_EQ(gift()->gameObject()->localScale().x, 1.0f);
    EXPECT_EQ(driver->fontSizeOf("MenuScene/pnlNotice/txtTitleBonus"), MenuScene::kCountdownFontSize);
    driver->advance(1.3);  // the gold lands 1.2 s after the tap
    EXPECT_EQ(profile().Coin(), 1300);
    EXPECT_EQ(bonusText().rfind("Next bonus\n59 mins 5", 0), 0u) << bonusText();
    EXPECT_EQ(driver->textOf("MenuScene/pnlCoin/txtTotalCoin"), "1.3k");

    // Counting: a tap does nothing.
    ASSERT_TRUE(driver->tap("MenuScene/pnlNotice"));
    driver->advance(2);
    EXPECT_EQ(profile().Coin(), 1300);
    EXPECT_FALSE(driver->isActive("MenuScene/pnlGoldBonus"));

    advanceCoarsely(3600);
    // Two minutes in, the menu asked for a rating; the player puts it off.
    ASSERT_TRUE(popupShown(EPopupID::DialogRating));
    ASSERT_TRUE(driver->tap("DialogRating/Container/btnLater"));
    ASSERT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().empty(); }, 120));
    driver->step(2);
    EXPECT_EQ(bonusText(), "Bonus");
    EXPECT_EQ(driver->fontSizeOf("MenuScene/pnlNotice/txtTitleBonus"), MenuScene::kBonusFontSize);
    EXPECT_TRUE(gift()->isPlaying());
    ASSERT_TRUE(driver->tap("MenuScene/pnlNotice"));
    driver->advance(1.3);
    EXPECT_EQ(profile().Coin(), 1600);
}

TEST_F(MenuSceneTest, TheCountdownTextChangesOncePerWholeSecond) {
    bootToMenu();
    ASSERT_TRUE(driver->tap("MenuScene/pnlNotice"));
    // The text shows the whole seconds left, read from the running countdown.
    const int left = profile().TimeCountDownBonus();
    EXPECT_EQ(bonusText(), MenuScene::countdownText(left - 1));
    driver->advance(0.8);
    EXPECT_EQ(bonusText(), MenuScene::countdownText(left - 1));
    driver->advance(0.4);
    EXPECT_EQ(bonusText(), MenuScene::countdownText(left - 2));
}

TEST_F(MenuSceneTest, ABonusCountdownThatRanOutInTheBackgroundShowsBonusOnResume) {
    bootToMenu();
    ASSERT_TRUE(driver->tap("MenuScene/pnlNotice"));
    driver->advance(1.3);
    // An hour in the background: no frames run, the wall clock moves on.
    world->sendApplicationPause(true);
    world->wallClock().advance(std::chrono::seconds(3601));
    world->sendApplicationPause(false);
    driver->step();
    EXPECT_EQ(bonusText(), "Bonus");
}

TEST_F(MenuSceneTest, PlayBelowTheLowestStakeTellsSoAndAtItOpensTheSetup) {
    bootToMenu();
    const int lowest = profile().getMinBet(profile().Level());
    setCoin(lowest - 1);
    ASSERT_TRUE(driver->tap("MenuScene/btnPlay"));
    ASSERT_TRUE(waitForPopup(EPopupID::DialogCantPlay));
    EXPECT_EQ(driver->textOf("DialogCantPlay/Container/Body"), MenuScene::kTextNotEnoughGold);
    EXPECT_EQ(profile().CurrentMinBet, lowest);
    manager()->HideAllPopups();
    ASSERT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().empty(); }, 120));
    driver->step(2);

    setCoin(lowest);
    ASSERT_TRUE(driver->tap("MenuScene/btnPlay"));
    ASSERT_TRUE(waitForPopup(EPopupID::DialogChooseGameType));
}

TEST_F(MenuSceneTest, AVideoRewardOfTwentyFivePointNineCreditsTwentyFive) {
    bootToMenu(R"({"rewardAmount": 25.9})");
    ASSERT_TRUE(driver->runUntil([] {
        auto video = AdvertisingManager::rewardBasedVideo();
        return video && video->isLoaded();
    }));
    ASSERT_TRUE(driver->tap("MenuScene/btnFreeCoins"));
    ASSERT_TRUE(driver->runUntil([&] { return world->findActive("HouseAd") != nullptr; }));
    driver->advance(world->findActive("HouseAd")->getComponent<platform::HouseAdCard>()->closeDelay + 0.5);
    ASSERT_TRUE(driver->tap("CanvasHouseAd/HouseAd/btnClose"));
    driver->advance(2);
    EXPECT_EQ(profile().Coin(), 1025);
    EXPECT_FALSE(popupShown(EPopupID::DialogCantPlay));
}

TEST_F(MenuSceneTest, WithNoVideoLoadedFreeCoinsTellsToComeBackLater) {
    bootToMenu(R"({"failLoads": true})");
    ASSERT_TRUE(driver->tap("MenuScene/btnFreeCoins"));
    ASSERT_TRUE(waitForPopup(EPopupID::DialogCantPlay));
    EXPECT_EQ(driver->textOf("DialogCantPlay/Container/Body"), "No video to watch. \n Please go back later.");
    driver->advance(2);
    EXPECT_EQ(profile().Coin(), 1000);
}

TEST_F(MenuSceneTest, TheSettingsSoundSwitchFlipsTheMenusOneToo) {
    bootToMenu();
    EXPECT_EQ(driver->toggleIsOn("MenuScene/btnSound"), false);
    ASSERT_TRUE(driver->tap("MenuScene/btnSetting"));
    ASSERT_TRUE(waitForPopup(EPopupID::DialogSetting));
    ASSERT_TRUE(driver->toggle("DialogSetting/Container/btnSound"));
    EXPECT_EQ(driver->toggleIsOn("MenuScene/btnSound"), true);
    EXPECT_FALSE(MySoundManager::Instance()->IsEnableSFX());
    manager()->HideAllPopups();
    ASSERT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().empty(); }, 120));
    driver->step(2);

    // And the other way: the menu's switch turns the sound back on.
    ASSERT_TRUE(driver->toggle("MenuScene/btnSound"));
    EXPECT_TRUE(MySoundManager::Instance()->IsEnableSFX());
}

TEST_F(MenuSceneTest, TheBackKeyOpensTheExitDialog) {
    bootToMenu();
    driver->pressBack();
    ASSERT_TRUE(waitForPopup(EPopupID::DialogExit));
}

TEST_F(MenuSceneTest, TheLevelBarsFillStopsAtFullWhenASurplusIsCarriedPastALevel) {
    bootToMenu();
    platform::GameObject* fill = driver->find("MenuScene/pnlPlayerInfo/imgLoadingLevelBG/imgLoadingLevel");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->localScale().x, 0.0f);
    profile().addExp(1000000);  // one level per call, the rest carried over
    ASSERT_GT(profile().RateExp(), 1.0f);
    EXPECT_EQ(driver->textOf("MenuScene/pnlPlayerInfo/imgLevelStar/txtPlayerLevel"), "2");
    EXPECT_EQ(fill->localScale().x, 1.0f);
}

// The menu binds its handlers on every entry and lets them go on exit: after a match and back, each
// button answers once and a change of the balance is drawn by one handler.
TEST_F(MenuSceneTest, ComingBackFromTheTableBindsEachButtonOnce) {
    bootToMenu();
    auto roundTrip = [&] {
        profile().resetCountDownInterstitialAds();  // no interstitial in the way
        std::string error;
        ASSERT_TRUE(playFromMenu(*driver, GameType::KNOCK_GIN, error)) << error;
        ASSERT_TRUE(driver->runUntil([&] {
            MyTrellisScene* table = manager()->CurrentScene();
            return table->ID() == ESceneID::GameScene && table->State() == EBaseState::Update &&
                   manager()->NextScene() == table;
        }));
        driver->advance(0.5);  // the fade-in ends
        ASSERT_TRUE(driver->tap("GameScene/btnBack"));
        ASSERT_TRUE(waitForPopup(EPopupID::DialogEsc));
        ASSERT_TRUE(driver->tap("DialogEsc/Frame/btnBack"));
        ASSERT_TRUE(reachMenu(*driver, error)) << error;
    };
    roundTrip();
    const size_t coinSubscribers = profile().OnChangeCoin.size();
    const size_t levelSubscribers = profile().OnChangeLevel.size();
    roundTrip();
    for (const char* button :
         {"btnPlay", "btnLevel", "btnFreeCoins", "btnTutorial", "btnSetting", "pnlNotice"})
        EXPECT_EQ(driver->widgetOf<MyTrellisButton>(std::string("MenuScene/") + button)
                      ->OnEventPointerClick()
                      .size(),
                  1u)
            << button;
    EXPECT_EQ(driver->clickListenerCount("MenuScene/imgPlayerAvatar"), 1u);
    EXPECT_EQ(profile().OnChangeCoin.size(), coinSubscribers);
    EXPECT_EQ(profile().OnChangeLevel.size(), levelSubscribers);
    setCoin(4321);
    EXPECT_EQ(driver->textOf("MenuScene/pnlCoin/txtTotalCoin"), "4.32k");
}
