// Whole matches on the real game screen, one for each variant chosen in the game setup: the built-in
// player plays the human's seat through taps and drags, Continue is pressed after every round and an
// advertisement between rounds is closed, until the match result shows what the match paid.
#include "BaseGameRule.h"
#include "GameScene.h"
#include "HumanPolicy.h"
#include "TableScreen.h"
#include "profile/GoldHelper.h"

namespace {

struct WholeMatch : TableScreen {
    // Back to the menu and a new table of that variant, as a player gets there.
    bool tableOf(GameType type) {
        platform::Ref<BaseGameRule> old = rule();
        if (!driver->tap("GameScene/btnBack")) return false;
        if (!driver->runUntil([&] { return popupShown(EPopupID::DialogEsc); })) return false;
        if (!driver->tap("DialogEsc/Frame/btnBack")) return false;
        if (!driver->runUntil([&] { return !old; })) return false;
        std::string error;
        EXPECT_TRUE(playFromMenu(*driver, type, error)) << error;
        return error.empty();
    }
};

TEST_F(WholeMatch, EachVariantIsPlayedToTheTargetAndTheResultShowsWhatItPaid) {
    struct Case {
        GameType type;
        const char* mode;
    };
    for (const Case& c :
         {Case{GameType::KNOCK_GIN, "Mode\nRummy"}, Case{GameType::STRAIGHT_GIN, "Mode\nStandard"},
          Case{GameType::BIG_GIN, "Mode\nBig Gin"}, Case{GameType::OKLAHOMA, "Mode\nOKlahoma"}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(tableOf(c.type));
        ASSERT_TRUE(waitForDeal());
        EXPECT_EQ(profile().PlayerInPlayGameType, c.type);
        EXPECT_EQ(driver->textOf("GameScene/txtMode"), c.mode);
        const int stake = profile().PlayerInGameCoinBet;
        const int coinAfterStake = profile().Coin();
        const int expBefore = profile().Exp();

        HumanPolicy policy(*driver);
        ScreenStateRun run{*world, *driver, policy};
        std::string error;
        ASSERT_TRUE(findScreenState("match")->reach(run, error)) << error;

        BasePlayer& human = *rule()->mPlayer1;
        BasePlayer& computer = *rule()->mPlayer2;
        const bool humanWon = human.CurrentPoint >= 100;
        EXPECT_NE(humanWon, computer.CurrentPoint >= 100) << "exactly one seat reaches the target";
        EXPECT_EQ(driver->textOf("GameScene/pnlWinLose/Player/txtPoint"),
                  std::to_string(human.CurrentPoint) + "/100 PTS");
        EXPECT_EQ(driver->textOf("GameScene/pnlWinLose/Computer/txtPoint"),
                  std::to_string(computer.CurrentPoint) + "/100 PTS");
        EXPECT_EQ(driver->isActive("GameScene/pnlWinLose/imgYouWin"), humanWon);
        EXPECT_EQ(profile().Coin(), coinAfterStake + (humanWon ? 2 * stake : 0));
        EXPECT_EQ(driver->textOf("GameScene/pnlWinLose/Settlement/txtCurrentCoin"),
                  "+" + std::to_string(humanWon ? 2 * stake : 0));
        EXPECT_EQ(driver->textOf("GameScene/pnlWinLose/Settlement/txtTotalCoin"),
                  GoldHelper::parseLargeGold(profile().Coin()));
        EXPECT_GT(profile().Exp() + 100 * (profile().Level() - 1), expBefore)
            << "the match earned experience";

        // New Game from the result deals the next match of the same variant, its stake taken again.
        ASSERT_TRUE(driver->runUntil([&] { return driver->canTap("GameScene/pnlWinLose/btnNewGame"); }));
        ASSERT_TRUE(driver->tap("GameScene/pnlWinLose/btnNewGame"));
        ASSERT_TRUE(driver->runUntil(
            [&] { return rule() && !rule()->IsDealing() && rule()->mListCardOnBoard.size() == 31; }, 1200));
        EXPECT_EQ(rule()->mPlayer1->CurrentPoint, 0);
    }
}

}  // namespace
