// Free gold as the player gets it: the timed bonus once an hour and the reward of a house-ad video, both
// flying into the balance through the gold panel, with the sounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "FreeGold.h"
#include "MenusWorld.h"
#include "MyTrellisButton.h"
#include "PanelGoldBonus.h"
#include "platform/services/AdClient.h"
#include "platform/services/AdPlacement.h"
#include "platform/services/HouseAdCard.h"
#include "services/AdvertisingManager.h"

using platform::GameObject;

namespace {

// The main menu's part in free gold, as it will do it: the bonus and free-coins buttons call the two
// clicks, and its per-frame step lets a reward that arrived start its show.
class MenuStandIn : public platform::Component {
  public:
    FreeGold* gold = nullptr;

  protected:
    void update(float) override { gold->update(); }
};

struct FreeGoldMenu : ::testing::Test {
    MenusWorld game;
    FreeGold gold;
    PanelGoldBonus* panel = nullptr;
    size_t soundsSeen = 0;
    bool noVideoNotice = false;

    void SetUp() override {
        GameObject* bonus = game.place("Prefabs/Trellis/Parts/ButtonWide");
        bonus->setName("pnlNotice");
        bonus->setAnchoredPosition({-400, -300});
        GameObject* video = game.place("Prefabs/Trellis/Parts/ButtonWide");
        video->setName("btnFreeCoins");
        video->setAnchoredPosition({400, -300});
        GameObject* placed = game.place("Prefabs/Menus/PanelGoldBonus");
        ASSERT_NE(placed, nullptr);
        panel = placed->getComponent<PanelGoldBonus>();
        gold.setPanel(panel);
        bonus->getComponent<MyTrellisButton>()->OnEventPointerClick().add(
            [this](platform::PointerEventData&) { gold.onClickBonus(); });
        video->getComponent<MyTrellisButton>()->OnEventPointerClick().add(
            [this](platform::PointerEventData&) { noVideoNotice = !gold.onClickFreeCoins(); });
        game.world->createObject("MenuStandIn")->addComponent<MenuStandIn>()->gold = &gold;
        driver().step(2);
        sounds();
    }
    platform::headless::Driver& driver() { return *game.driver; }
    std::vector<std::string> sounds() { return game.soundsSince(soundsSeen); }
    bool showing() const { return panel->gameObject()->activeInHierarchy(); }
    // The menu's constructor starts the advertising; the house ad loads a second later.
    platform::AdClient& startAds(bool rewardAfterClose, double amount) {
        platform::AdClient& ads = *game.world->system<platform::AdClient>();
        platform::AdSettings settings = ads.settings();
        settings.rewardAfterClose = rewardAfterClose;
        settings.rewardAmount = amount;
        ads.setSettings(settings);
        AdvertisingManager::Init();
        AdvertisingManager::InitInterstitial();
        AdvertisingManager::LoadInterstitial();
        AdvertisingManager::InitRewardedVideo();
        AdvertisingManager::LoadRewardedVideo();
        driver().advance(1.5);
        return ads;
    }
};

}  // namespace

TEST_F(FreeGoldMenu, TheBonusFliesThreeHundredGoldInAndComesBackAfterAnHour) {
    ASSERT_EQ(game.profile->TimeCountDownBonus(), 0);
    ASSERT_TRUE(driver().tap("pnlNotice"));
    EXPECT_TRUE(showing());
    EXPECT_EQ(driver().textOf("pnlGoldBonus/group/txtGold"), "+300");
    EXPECT_TRUE(driver().isActive("pnlGoldBonus/imgHighLight"));
    std::vector<std::string> heard = sounds();
    std::sort(heard.begin(), heard.end());
    if (MenusWorld::kHasSounds) {
        EXPECT_EQ(heard, (std::vector<std::string>{"sfx_click", "sfx_win"}));  // the button's and the panel's
    }
    EXPECT_GE(game.profile->TimeCountDownBonus(), 3599);  // a full hour, from the press

    // The glow goes at half a second and the amount flies up, shrinking; the gold lands at 1.2 s.
    float startY = driver().positionOf("pnlGoldBonus/group")->y;
    driver().advance(0.9);
    EXPECT_FALSE(driver().isActive("pnlGoldBonus/imgHighLight"));
    EXPECT_GT(driver().positionOf("pnlGoldBonus/group")->y, startY);
    EXPECT_LT(panel->mGroup->localScale().x, 1.0f);
    EXPECT_EQ(game.profile->Coin(), 1000);
    driver().advance(0.35);
    EXPECT_EQ(game.profile->Coin(), 1300);
    std::vector<std::string> landing = sounds();
    if (MenusWorld::kHasSounds) {
        EXPECT_EQ(landing, std::vector<std::string>{"sfx_coin"});
    }
    EXPECT_FALSE(showing());
    EXPECT_EQ(panel->pendingGold(), 0);

    // Counting down: a tap does nothing.
    ASSERT_TRUE(driver().tap("pnlNotice"));
    driver().advance(2);
    EXPECT_FALSE(showing());
    EXPECT_EQ(game.profile->Coin(), 1300);

    driver().setFrameDelta(0.5f);
    driver().advance(3600);
    driver().setFrameDelta(MenusWorld::kFrame);
    EXPECT_EQ(game.profile->TimeCountDownBonus(), 0);
    ASSERT_TRUE(driver().tap("pnlNotice"));
    driver().advance(1.3);
    EXPECT_EQ(game.profile->Coin(), 1600);
}

TEST_F(FreeGoldMenu, GoldThatMeetsDuringOneShowIsAllCredited) {
    ASSERT_TRUE(driver().tap("pnlNotice"));
    driver().advance(0.3);
    panel->setGoldBonus(120, false);  // a video reward lands mid-show
    EXPECT_EQ(driver().textOf("pnlGoldBonus/group/txtGold"), "+420");
    panel->gameObject()->setActive(true);       // already showing: nothing new starts
    EXPECT_TRUE(driver().tap("pnlGoldBonus"));  // the panel takes the touch and does nothing with it
    driver().advance(1.0);
    EXPECT_EQ(game.profile->Coin(), 1420);
    EXPECT_FALSE(showing());
}

TEST_F(FreeGoldMenu, AVideoRewardOfNothingShowsPlusNoughtAndCreditsNothing) {
    // As the network's reward would reach the menu.
    platform::RewardedVideoAd& video = *game.world->system<platform::AdClient>()->rewardedVideo();
    gold.onVideoRewardComplete(video, platform::AdReward{"coin", 0.0});
    driver().step(1);
    EXPECT_TRUE(showing());
    EXPECT_EQ(driver().textOf("pnlGoldBonus/group/txtGold"), "+0");
    driver().advance(1.3);
    EXPECT_FALSE(showing());
    EXPECT_EQ(game.profile->Coin(), 1000);
}

TEST_F(FreeGoldMenu, LeavingMidFlightStillCreditsTheGoldOnce) {
    ASSERT_TRUE(driver().tap("pnlNotice"));
    driver().advance(0.6);
    EXPECT_EQ(game.profile->Coin(), 1000);
    game.manager->Canvas()->setActive(false);  // the menu goes away under the show
    EXPECT_EQ(game.profile->Coin(), 1300);
    EXPECT_EQ(panel->pendingGold(), 0);
    game.manager->Canvas()->setActive(true);
    driver().advance(2);
    EXPECT_EQ(game.profile->Coin(), 1300);
    // The panel was reset for its next show.
    EXPECT_TRUE(panel->mImgHightLight->activeSelf());
    EXPECT_EQ(panel->mGroup->localScale(), platform::Vec3(1, 1, 1));
}

namespace {
// The player taps free coins, watches the house ad until its close control shows, and closes it.
void watchVideo(FreeGoldMenu& menu, bool rewardAfterClose) {
    platform::headless::Driver& driver = menu.driver();
    menu.startAds(rewardAfterClose, 25.9);
    menu.sounds();
    ASSERT_TRUE(driver.tap("btnFreeCoins"));
    EXPECT_FALSE(menu.noVideoNotice);
    platform::GameObject* card = menu.game.world->findActive("HouseAd");
    ASSERT_NE(card, nullptr);
    driver.advance(card->getComponent<platform::HouseAdCard>()->closeDelay + 0.1);
    EXPECT_FALSE(menu.showing());  // nothing before the video is watched
    ASSERT_TRUE(driver.tap("CanvasHouseAd/HouseAd/btnClose"));
    ASSERT_TRUE(driver.runUntil([&] { return menu.showing(); }, 30));
    EXPECT_EQ(driver.textOf("pnlGoldBonus/group/txtGold"), "+25");  // 25.9 truncated
    ASSERT_TRUE(driver.runUntil([&] { return !menu.showing(); }, 120));
    EXPECT_EQ(menu.game.profile->Coin(), 1025);
    std::vector<std::string> heard = menu.sounds();
    if (MenusWorld::kHasSounds) {
        EXPECT_NE(std::find(heard.begin(), heard.end(), "sfx_win"), heard.end());
        EXPECT_EQ(heard.back(), "sfx_coin");
    }
    driver.advance(2);
    EXPECT_EQ(menu.game.profile->Coin(), 1025);  // once
}
}  // namespace

// Networks differ in whether the reward comes before or after the close; the gold comes once either way.
TEST_F(FreeGoldMenu, AVideoRewardBeforeTheCloseFliesInOnce) {
    watchVideo(*this, false);
}

TEST_F(FreeGoldMenu, AVideoRewardAfterTheCloseFliesInOnce) {
    watchVideo(*this, true);
}
