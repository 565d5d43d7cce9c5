// The whole app as a person goes through it, from the boot function on a data folder of its own: the
// menu, the setup with a stake set on the slider, a match in each variant played to its result and back to
// the menu, gold for a house-ad video, a card face bought in the shop, the bonus again after an hour, then
// the program quits and starts again on the same data, where everything it earned and bought is kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BaseGameRule.h"
#include "Boot.h"
#include "GameBoot.h"
#include "GameScene.h"
#include "HumanPolicy.h"
#include "MyTrellisManager.h"
#include "ScreenStates.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/services/HouseAdCard.h"
#include "profile/GoldHelper.h"
#include "profile/PlayerInfo.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStake = 200;
// The house-ad stand-in pays this much for a video here, enough for the first card face (2k).
constexpr int kVideoGold = 2000;
constexpr int kBonusGold = 300;

class WholePath : public ::testing::Test {
  protected:
    void SetUp() override {
        data = std::filesystem::temp_directory_path() / ("ginrummy_whole_path_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(data / "ads.json")
            << R"({"loadDelay": 1.0, "rewardType": "coin", "rewardAmount": )" << kVideoGold
            << R"(, "rewardAfterClose": false, "houseAdTemplate": "Prefabs/Ads/HouseAd",
                                              "canvasSortingOrder": 30000})";
        boot();
    }
    void TearDown() override {
        shutDown();
        std::filesystem::remove_all(data);
    }

    void boot() {
        BootOptions options = gameBootOptions(data);
        BootResult booted = bootGame(std::move(options));
        ASSERT_NE(booted.world, nullptr) << booted.error;
        world = std::move(booted.world);
        driver = std::make_unique<platform::headless::Driver>(*world, kFrame);
        policy = std::make_unique<HumanPolicy>(*driver);
    }
    // As the program ends: the quit message, then the world goes.
    void shutDown() {
        if (!world) return;
        world->sendApplicationQuit();
        policy.reset();
        driver.reset();
        world.reset();
    }

    PlayerInfo& profile() const { return *PlayerInfo::Instance(); }
    MyTrellisManager& manager() const { return *MyTrellisManager::FindInstance(); }
    bool popupShown(EPopupID id) const {
        MyTrellisPopup* popup = manager().TopmostPopup();
        return popup && popup->ID() == id && popup->State() == EBaseState::Update;
    }
    BaseGameRule* rule() const {
        auto* screen = dynamic_cast<GameScene*>(manager().CurrentScene());
        return screen ? screen->mGameRule.get() : nullptr;
    }

    // The menu shown with nothing over it: an advertisement is closed and a rating prompt put off, as a
    // person would.
    bool menuClear() {
        std::string error;
        EXPECT_TRUE(reachMenu(*driver, error)) << error;
        return driver->runUntil(
            [&] {
                if (driver->isActive("HouseAd/btnClose") && driver->canTap("HouseAd/btnClose"))
                    driver->tap("HouseAd/btnClose");
                if (popupShown(EPopupID::DialogRating)) driver->tap("DialogRating/Container/btnLater");
                return manager().OpenPopups().empty() && !world->findActive("HouseAd") &&
                       driver->canTap("MenuScene/btnPlay");
            },
            600);
    }

    // Play, the stake on the slider, the variant's button: the table of that variant deals.
    void setUpMatch(const char* variantButton) {
        ASSERT_TRUE(menuClear());
        ASSERT_TRUE(driver->tap("MenuScene/btnPlay"));
        ASSERT_TRUE(driver->runUntil([&] { return popupShown(EPopupID::DialogChooseGameType); }, 120));
        ASSERT_TRUE(driver->setSlider("DialogChooseGameType/Container/sliderBetCoin", kStake / 10));
        ASSERT_EQ(driver->textOf("DialogChooseGameType/Container/txtCoinBet"), std::to_string(kStake));
        ASSERT_TRUE(driver->tap(std::string("DialogChooseGameType/Container/") + variantButton));
        ASSERT_TRUE(driver->runUntil(
            [&] {
                MyTrellisScene* scene = manager().CurrentScene();
                return scene && scene->ID() == ESceneID::GameScene && scene->State() == EBaseState::Update &&
                       manager().NextScene() == scene;
            },
            600));
    }

    // The gift box tapped and the gold landed.
    void claimBonus() {
        ASSERT_TRUE(menuClear());
        ASSERT_EQ(driver->textOf("MenuScene/pnlNotice/txtTitleBonus"), "Bonus");
        const int before = profile().Coin();
        ASSERT_TRUE(driver->tap("MenuScene/pnlNotice"));
        ASSERT_TRUE(driver->runUntil([&] { return profile().Coin() == before + kBonusGold; }, 180));
    }

    std::filesystem::path data;
    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::headless::Driver> driver;
    std::unique_ptr<HumanPolicy> policy;
};

TEST_F(WholePath, FromTheBootThroughEveryVariantTheShopAndTheBonusAndAllOfItOnTheNextStart) {
    std::string error;
    ASSERT_TRUE(reachMenu(*driver, error)) << error;
    ASSERT_EQ(profile().Coin(), PlayerInfo::kDefaultCoin);
    int gold = PlayerInfo::kDefaultCoin;
    ASSERT_NO_FATAL_FAILURE(claimBonus());
    gold += kBonusGold;

    struct Variant {
        GameType type;
        const char* button;
    };
    const Variant variants[] = {{GameType::KNOCK_GIN, "btnGinRummy"},
                                {GameType::STRAIGHT_GIN, "btnStraightGin"},
                                {GameType::BIG_GIN, "btnBigGin"},
                                {GameType::OKLAHOMA, "btnOklahoma"}};
    int wins = 0;
    int experience = 0;  // over the levels, as the level bar counts it
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.button);
        ASSERT_NO_FATAL_FAILURE(setUpMatch(variant.button));
        ScreenStateRun run{*world, *driver, *policy};
        ASSERT_TRUE(findScreenState("game")->reach(run, error)) << error;
        EXPECT_EQ(profile().PlayerInPlayGameType, variant.type);
        EXPECT_EQ(profile().PlayerInGameCoinBet, kStake);
        gold -= kStake;
        EXPECT_EQ(profile().Coin(), gold) << "the stake is taken at the deal";

        ASSERT_TRUE(findScreenState("match")->reach(run, error)) << error;
        const bool won = rule()->mPlayer1->CurrentPoint >= 100;
        wins += won;
        gold += won ? 2 * kStake : 0;
        EXPECT_EQ(profile().Coin(), gold);
        const int earned = profile().Exp() + 100 * (profile().Level() - 1);
        EXPECT_GT(earned, experience) << "the match earned experience";
        experience = earned;

        // Quit on the result: back to the main menu.
        ASSERT_TRUE(driver->runUntil([&] { return driver->canTap("GameScene/pnlWinLose/btnQuit"); }, 300));
        ASSERT_TRUE(driver->tap("GameScene/pnlWinLose/btnQuit"));
        ASSERT_TRUE(reachMenu(*driver, error)) << error;
    }
    EXPECT_EQ(profile().TotalGame(), 4);
    EXPECT_EQ(profile().GameWin(), wins);

    // A house-ad video for gold: watched until its close control lets the player out.
    ASSERT_TRUE(menuClear());
    ASSERT_TRUE(driver->runUntil([&] { return driver->canTap("MenuScene/btnFreeCoins"); }, 600));
    ASSERT_TRUE(driver->tap("MenuScene/btnFreeCoins"));
    platform::GameObject* ad = world->findActive("HouseAd");
    ASSERT_NE(ad, nullptr);
    auto* card = ad->getComponent<platform::HouseAdCard>();
    ASSERT_TRUE(driver->runUntil([&] { return card->canClose(); }, 1200));
    ASSERT_TRUE(driver->tap("CanvasHouseAd/HouseAd/btnClose"));
    gold += kVideoGold;
    ASSERT_TRUE(driver->runUntil([&] { return profile().Coin() == gold; }, 300)) << profile().Coin();

    // The second card face bought in the shop, which chooses it.
    ASSERT_TRUE(menuClear());
    ASSERT_TRUE(driver->tap("MenuScene/btnShop"));
    driver->step(2);
    ASSERT_TRUE(driver->tap("MenuScene/pnlShop/Shop/btnFace2"));
    gold -= PlayerInfo::getCost(2);
    EXPECT_EQ(profile().Coin(), gold);
    driver->advance(0.3);
    EXPECT_TRUE(driver->isActive("MenuScene/pnlShop/Shop/btnFace2/imgCheck"));
    ASSERT_TRUE(driver->tap("MenuScene/pnlShop/btnClose"));

    // The bonus is there again an hour after the first was claimed, in coarse frames of simulated time.
    ASSERT_GT(profile().TimeCountDownBonus(), 0);
    driver->setFrameDelta(0.5f);
    ASSERT_TRUE(driver->runUntil(
        [&] {
            if (popupShown(EPopupID::DialogRating)) driver->tap("DialogRating/Container/btnLater");
            return driver->textOf("MenuScene/pnlNotice/txtTitleBonus") == "Bonus";
        },
        2 * 3600 * 2));
    driver->setFrameDelta(kFrame);
    ASSERT_EQ(profile().TimeCountDownBonus(), 0);
    ASSERT_NO_FATAL_FAILURE(claimBonus());
    gold += kBonusGold;
    const int level = profile().Level();
    const int exp = profile().Exp();

    // A new process on the same data folder.
    shutDown();
    boot();
    ASSERT_TRUE(reachMenu(*driver, error)) << error;
    const platform::Preferences& stored = *world->preferences();
    EXPECT_EQ(stored.getInt(PlayerInfo::kKeyCoin, -1), gold);
    EXPECT_EQ(stored.getInt(PlayerInfo::kKeyLevel, 1), level);
    EXPECT_EQ(stored.getInt(PlayerInfo::kKeyExp, -1), exp);
    EXPECT_EQ(stored.getInt(PlayerInfo::kKeyTotalGame, -1), 4);
    EXPECT_EQ(stored.getInt(PlayerInfo::kKeyGameWin, -1), wins);
    EXPECT_EQ(stored.getInt(PlayerInfo::unlockKey(TypeItem::CARD_FACE, 2), 0), 1);
    EXPECT_FALSE(stored.hasKey(PlayerInfo::unlockKey(TypeItem::CARD_FACE, 3)));
    EXPECT_TRUE(profile().isChoose(TypeItem::CARD_FACE, 2));
    EXPECT_FALSE(profile().isChoose(TypeItem::CARD_FACE, 1));
    // The countdown started by the last claim goes on from where it stood.
    EXPECT_TRUE(stored.hasKey(PlayerInfo::kKeyTimeBonus));
    EXPECT_GT(profile().TimeCountDownBonus(), PlayerInfo::kBonusSeconds - 60);
    EXPECT_LE(profile().TimeCountDownBonus(), PlayerInfo::kBonusSeconds);
    EXPECT_EQ(driver->textOf("MenuScene/pnlCoin/txtTotalCoin"), GoldHelper::parseLargeGold(gold));
    EXPECT_EQ(driver->textOf("MenuScene/pnlPlayerInfo/imgLevelStar/txtPlayerLevel"), std::to_string(level));

    // The setup's variant and stake last for the run only: a new start offers the defaults again.
    EXPECT_EQ(profile().PlayerInPlayGameType, GameType::KNOCK_GIN);
    EXPECT_EQ(profile().PlayerInGameCoinBet, 0);

    // The shop shows the face bought and chosen.
    ASSERT_TRUE(driver->tap("MenuScene/btnShop"));
    driver->step(2);
    EXPECT_TRUE(driver->isActive("MenuScene/pnlShop/Shop/btnFace2/imgCheck"));
    EXPECT_FALSE(driver->isActive("MenuScene/pnlShop/Shop/btnFace2/imgLock"));
}

}  // namespace
