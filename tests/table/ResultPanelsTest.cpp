// The round and the match result with the real panels: whole matches to the target between the real
// computer and the human's rule seat, the panels' buttons tapped through the driver.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PanelTable.h"
#include "platform/services/AdPlacement.h"
#include "profile/GoldHelper.h"
#include "services/AdvertisingManager.h"

namespace {

using Seat = RoundSummary::Seat;

struct MatchEnd {
    bool humanWon = false;
    int humanTotal = 0;
    int computerTotal = 0;
    int rounds = 0;
};

// Plays rounds, checking the round panel after each and tapping Continue, until the match panel opens.
// `onRoundPanel` runs while the round panel is up; true when it has dealt the next round itself.
MatchEnd playMatch(PanelTable& table, const std::function<bool()>& onRoundPanel = {}) {
    MatchEnd end;
    std::vector<std::string> expectedRows;
    for (int round = 1; round < 40; ++round) {
        if (!table.playRound()) {
            ADD_FAILURE() << "round " << round << " never scored";
            return end;
        }
        const RoundSummary& s = table.summaries.back();
        table.waitForResult();
        if (table.driver.isActive("pnlWinLose")) {
            end = {s.humanTotal > s.computerTotal, s.humanTotal, s.computerTotal, round};
            EXPECT_EQ(table.historyRows(), expectedRows) << "the round that ends the match adds no row";
            return end;
        }
        EXPECT_TRUE(table.waitForPanel("pnlEndRound"));
        const int humanPoints = s.winner == Seat::Human ? s.points : 0;
        const int computerPoints = s.winner == Seat::Computer ? s.points : 0;
        expectedRows.push_back(std::to_string(round) + ". " + std::to_string(humanPoints) + " " +
                               std::to_string(computerPoints));
        EXPECT_EQ(table.historyRows(), expectedRows);
        EXPECT_EQ(table.text("pnlEndRound/Player/txtPoint"), std::to_string(s.humanTotal) + "/100 PTS");
        EXPECT_EQ(table.text("pnlEndRound/Computer/txtPoint"), std::to_string(s.computerTotal) + "/100 PTS");
        EXPECT_EQ(table.text("pnlEndRound/Player/txtName"), "Ann");
        EXPECT_EQ(table.text("pnlEndRound/Computer/txtName"), table.computer->PlayerName());
        EXPECT_EQ(table.driver.spriteOf("pnlEndRound/Player/imgAvatar"), PanelTable::kHumanAvatar);
        EXPECT_EQ(table.driver.spriteOf("pnlEndRound/Computer/imgAvatar"), PanelTable::kComputerAvatar);
        EXPECT_EQ(table.driver.isActive("pnlEndRound/Player/imgCrown"), s.winner == Seat::Human);
        EXPECT_EQ(table.driver.isActive("pnlEndRound/Computer/imgCrown"), s.winner == Seat::Computer);
        const std::string last = table.sounds().empty() ? "" : table.sounds().back();
        EXPECT_NE(last.find(s.winner == Seat::Computer ? "sfx_lose" : "sfx_win"), std::string::npos) << last;
        if (onRoundPanel && onRoundPanel()) continue;
        if (!table.driver.tap("pnlEndRound/btnContinue")) {
            ADD_FAILURE() << "Continue not reachable in round " << round;
            return end;
        }
    }
    ADD_FAILURE() << "no match end in 40 rounds";
    return end;
}

// The experience each ending grants, by the panel's table.
TEST(MatchExperience, ByTargetForAWinAndByTheFinalTotalForALoss) {
    struct Case {
        bool won;
        int matchPoint, playerPoint, experience;
    } cases[] = {{true, 100, 104, 18}, {true, 150, 151, 20}, {true, 200, 230, 22}, {true, 120, 125, 18},
                 {false, 100, 50, 4},  {false, 100, 51, 6},  {false, 200, 0, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(table::PanelWinClose::experienceFor(c.won, c.matchPoint, c.playerPoint), c.experience)
            << "won " << c.won << ", target " << c.matchPoint << ", total " << c.playerPoint;
}

// Whole matches, seed after seed until both a won and a lost match were seen: the history, the
// settlement and the gold paid.
TEST(ResultPanels, WholeMatchesShowTheHistoryAndSettleTheMatch) {
    int won = 0, lost = 0;
    for (std::uint64_t seed = 1; seed <= 40 && (won == 0 || lost == 0); ++seed) {
        SCOPED_TRACE(seed);
        PanelTable table(GameType::KNOCK_GIN, seed);
        PlayerInfo& profile = *PlayerInfo::Instance();
        const int coinBefore = profile.Coin();
        const int winsBefore = profile.GameWin();
        table.rule->startGame(true);
        EXPECT_EQ(profile.Coin(), coinBefore - 100) << "the stake is taken at the start";
        MatchEnd end = playMatch(table);
        ASSERT_GT(end.rounds, 0);
        ASSERT_TRUE(table.waitForPanel("pnlWinLose"));
        (end.humanWon ? won : lost) += 1;
        EXPECT_EQ(table.driver.isActive("pnlWinLose/imgYouWin"), end.humanWon);
        EXPECT_EQ(table.driver.isActive("pnlWinLose/imgYouLose"), !end.humanWon);
        EXPECT_EQ(table.text("pnlWinLose/Player/txtName"), "Ann");
        EXPECT_EQ(table.text("pnlWinLose/Computer/txtName"), table.computer->PlayerName());
        EXPECT_EQ(table.driver.spriteOf("pnlWinLose/Player/imgAvatar"), PanelTable::kHumanAvatar);
        EXPECT_EQ(table.driver.spriteOf("pnlWinLose/Computer/imgAvatar"), PanelTable::kComputerAvatar);
        EXPECT_EQ(table.driver.isActive("pnlWinLose/Player/imgCrown"), end.humanWon);
        EXPECT_EQ(table.driver.isActive("pnlWinLose/Computer/imgCrown"), !end.humanWon);
        EXPECT_EQ(table.text("pnlWinLose/Player/txtPoint"), std::to_string(end.humanTotal) + "/100 PTS");
        EXPECT_EQ(table.text("pnlWinLose/Computer/txtPoint"), std::to_string(end.computerTotal) + "/100 PTS");
        EXPECT_EQ(table.text("pnlWinLose/Settlement/txtCurrentCoin"), end.humanWon ? "+200" : "+0");
        const int experience = end.humanWon ? 18 : (end.humanTotal <= 50 ? 4 : 6);
        EXPECT_EQ(table.text("pnlWinLose/Settlement/txtExp"), "+" + std::to_string(experience));
        EXPECT_EQ(profile.Exp(), experience);
        EXPECT_EQ(profile.Coin(), coinBefore - 100 + (end.humanWon ? 200 : 0));
        EXPECT_EQ(table.text("pnlWinLose/Settlement/txtTotalCoin"),
                  GoldHelper::parseLargeGold(profile.Coin()));
        EXPECT_EQ(table.text("pnlWinLose/Settlement/txtLevel"), "1");
        EXPECT_EQ(profile.GameWin(), winsBefore + (end.humanWon ? 1 : 0));
        table.driver.advance(0.5);
        EXPECT_EQ(table.driver.isActive("pnlWinLose/imgLightWin"), end.humanWon);
        table.driver.advance(2);
        EXPECT_FALSE(table.driver.isActive("pnlWinLose/imgLevelUp")) << "no level gained";
        RecordProperty("rounds_" + std::to_string(seed), end.rounds);
    }
    EXPECT_GT(won, 0) << "no won match in 40 seeds";
    EXPECT_GT(lost, 0) << "no lost match in 40 seeds";
}

// A match that raises the level: the level before first, the new one with its effect and sound 2 s
// after the panel opens; New Game then deals a new match and the history starts empty.
TEST(ResultPanels, LevelUpComesTwoSecondsAfterThePanelAndNewGameStartsAfresh) {
    PanelTable table(GameType::KNOCK_GIN, 14);
    PlayerInfo& profile = *PlayerInfo::Instance();
    profile.addExp(97);  // 3 short of level 2: any match reaches it
    table.rule->startGame(true);
    playMatch(table);
    ASSERT_TRUE(table.driver.runUntil([&] { return table.driver.isActive("pnlWinLose"); }, 10));
    const double opened = table.world->time().time;
    EXPECT_EQ(profile.Level(), 2);
    EXPECT_EQ(table.text("pnlWinLose/Settlement/txtLevel"), "1");
    table.driver.advance(1.8);
    EXPECT_FALSE(table.driver.isActive("pnlWinLose/imgLevelUp"));
    EXPECT_EQ(table.soundCount("sfx_level_up"), 0u);
    while (table.world->time().time < opened + 2.1)
        table.driver.step();
    EXPECT_TRUE(table.driver.isActive("pnlWinLose/imgLevelUp"));
    EXPECT_EQ(table.text("pnlWinLose/Settlement/txtLevel"), "2");
    EXPECT_EQ(table.soundCount("sfx_level_up"), 1u);

    const int coin = profile.Coin();
    const int games = profile.TotalGame();
    ASSERT_TRUE(table.driver.tap("pnlWinLose/btnNewGame"));
    ASSERT_TRUE(table.driver.runUntil([&] { return table.rule->IsDealing(); }, 60));
    EXPECT_EQ(profile.Coin(), coin - 100);
    EXPECT_EQ(profile.TotalGame(), games + 1);
    EXPECT_FALSE(table.driver.isActive("pnlWinLose"));
    EXPECT_TRUE(table.historyRows().empty()) << "the new match's history starts empty";
    EXPECT_EQ(table.human->CurrentPoint, 0);
}

// The match's stake is above the room's lowest: a balance between the two is refused with the notice,
// whose close leads to the menu; nothing is taken.
TEST(ResultPanels, NewGameIsRefusedWhenTheBalanceDoesNotCoverTheStake) {
    // The first seed whose match the human loses.
    std::unique_ptr<PanelTable> lost;
    for (std::uint64_t seed = 1; seed <= 20 && !lost; ++seed) {
        auto table = std::make_unique<PanelTable>(GameType::KNOCK_GIN, seed, 800);
        PlayerInfo::Instance()->CurrentMinBet = 100;
        table->rule->startGame(true);
        const MatchEnd end = playMatch(*table);
        ASSERT_TRUE(table->waitForPanel("pnlWinLose"));
        if (!end.humanWon) lost = std::move(table);
    }
    ASSERT_TRUE(lost) << "no lost match in 20 seeds";
    PanelTable& table = *lost;
    PlayerInfo& profile = *PlayerInfo::Instance();
    // A lost 800 leaves 200 of the 1000: above the room's lowest stake, below the match's.
    ASSERT_EQ(profile.Coin(), 200);
    const int games = profile.TotalGame();
    ASSERT_TRUE(table.driver.tap("pnlWinLose/btnNewGame"));
    ASSERT_TRUE(table.driver.runUntil([&] { return table.driver.isActive("Dialog0ButtonPopup"); }, 60));
    EXPECT_EQ(table.text("Dialog0ButtonPopup/Container/Body"), "You dont't have enough gold to bet!");
    table.driver.advance(1);
    EXPECT_EQ(table.requestedScene(), table.firstScene) << "the menu waits for the notice";
    ASSERT_TRUE(table.driver.tap("Dialog0ButtonPopup/Container/ButtonClose"));
    EXPECT_TRUE(table.driver.runUntil([&] { return table.currentScene() == ESceneID::MenuScene; }, 60));
    EXPECT_EQ(profile.Coin(), 200) << "no stake taken";
    EXPECT_EQ(profile.TotalGame(), games);
    EXPECT_FALSE(table.rule->IsDealing());
    EXPECT_FALSE(table.rule->mIsShowResult) << "the controller's Quit handler ran";
}

// Two taps that reach a button in one frame (a long frame queues both) act once: one deal, one stake.
// With an interstitial due the round is dealt once, after the advertisement closes, never under it.
// A second tap in a later frame misses: the panel has slid away from under the finger.
void tapTwiceInOneFrame(PanelTable& table, const char* button) {
    auto* target = table.driver.widgetOf<MyTrellisButton>(button);
    ASSERT_NE(target, nullptr) << button;
    EXPECT_TRUE(table.driver.deliver(*target, platform::headless::PointerEventKind::Click));
    EXPECT_TRUE(table.driver.deliver(*target, platform::headless::PointerEventKind::Click));
}

TEST(ResultPanels, TwoTapsAtOnceActOnce) {
    PanelTable table(GameType::KNOCK_GIN, 7);
    PlayerInfo& profile = *PlayerInfo::Instance();
    table.rule->startGame(true);
    bool doubleTapped = false;
    playMatch(table, [&] {
        if (doubleTapped) return false;
        doubleTapped = true;
        std::shared_ptr<platform::InterstitialAd> ad = AdvertisingManager::interstitial();
        EXPECT_TRUE(ad && ad->isLoaded());
        table.countdown.left = 0;
        const size_t deals = table.soundCount("sfx_deal");
        tapTwiceInOneFrame(table, "pnlEndRound/btnContinue");
        EXPECT_TRUE(table.driver.runUntil([&] { return ad && ad->isShowing(); }, 30));
        // Its close button comes after a few seconds.
        EXPECT_TRUE(table.driver.runUntil(
            [&] { return table.driver.isActive("CanvasHouseAd/HouseAd/btnClose"); }, 30 * 5));
        EXPECT_EQ(table.soundCount("sfx_deal"), deals) << "nothing is dealt under the advertisement";
        EXPECT_TRUE(table.driver.tap("CanvasHouseAd/HouseAd/btnClose"));
        table.driver.advance(1);
        EXPECT_EQ(table.soundCount("sfx_deal"), deals + 1);
        return true;
    });
    ASSERT_TRUE(doubleTapped) << "the seed's match has a round panel";
    ASSERT_TRUE(table.waitForPanel("pnlWinLose"));
    const int coin = profile.Coin();
    const int games = profile.TotalGame();
    const size_t deals = table.soundCount("sfx_deal");
    tapTwiceInOneFrame(table, "pnlWinLose/btnNewGame");
    table.driver.tap("pnlWinLose/btnNewGame");
    table.driver.advance(2);
    EXPECT_EQ(profile.Coin(), coin - 100) << "the stake is taken once";
    EXPECT_EQ(profile.TotalGame(), games + 1);
    EXPECT_EQ(table.soundCount("sfx_deal"), deals + 1);
}

// Quit on the round panel leaves for the menu and closes the panel's result.
TEST(ResultPanels, QuitOnTheRoundPanelGoesToTheMenu) {
    PanelTable table(GameType::KNOCK_GIN, 7);
    table.rule->startGame(true);
    ASSERT_TRUE(table.playRound());
    table.waitForResult();
    ASSERT_TRUE(table.waitForPanel("pnlEndRound"));
    const size_t deals = table.soundCount("sfx_deal");
    ASSERT_TRUE(table.driver.tap("pnlEndRound/btnQuit"));
    table.driver.tap("pnlEndRound/btnContinue");
    EXPECT_TRUE(table.driver.runUntil([&] { return table.currentScene() == ESceneID::MenuScene; }, 60));
    EXPECT_FALSE(table.rule->mIsShowResult);
    EXPECT_FALSE(table.driver.isActive("pnlEndRound"));
    EXPECT_EQ(table.soundCount("sfx_deal"), deals) << "no round dealt after Quit";
}

}  // namespace
