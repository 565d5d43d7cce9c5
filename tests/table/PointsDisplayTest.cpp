// The points display with the real panel: what it shows and when, for each kind of ending, the skip
// button, the drawn round, and a table left while the display runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameRuleFactory.h"
#include "PanelTable.h"

namespace {

using Seat = RoundSummary::Seat;

struct Reckoning {
    const char* what;
    GameType type;
    const char* human;
    const char* computer;
    const char* upcard;
    const char* kind;
    const char* playerPoint;
    const char* compPoint;
    const char* difference;  // the total before any bonus
    const char* bonus;       // nullptr: none shown
    const char* total;       // the total that flies to the winner
    double seconds;          // from the display's start to OnShowPointDone
    bool humanWins;
};

// The human's melds AH 2H 3H, 4S 5S 6S, 7D 8D 9D; the computer's sets of tens and jacks lay nothing off.
const Reckoning kReckonings[] = {
    {"a knock with 6 against 20 shows +14 and flies straight to the human", GameType::KNOCK_GIN,
     "AH 2H 3H 4S 5S 6S 7D 8D 9D 6C KC", "TC TD TS JC JD JS 2C 5C 8C 5D", "KD", "Knock", "6", "20", "+14",
     nullptr, "+14", 7.0, true},
    {"an undercut shows +0, then the bonus line of 25, and flies to the computer", GameType::KNOCK_GIN,
     "AH 2H 3H 4S 5S 6S 7D 8D 9D 8C KC", "TC TD TS JC JD JS QH QD QS 8H", "KD", "Undercut", "8", "8", "+0",
     "+25 bonus", "+25", 9.5, false},
    {"a big gin shows a bonus of 31 over the 17 held against it", GameType::BIG_GIN,
     "AH 2H 3H 4H 4S 5S 6S 7D 8D 9D TD", "TC TS TH JC JD JS 2C 5C 7H 3C", "KD", "Big Gin", "0", "17", "+17",
     "+31 bonus", "+48", 9.5, true},
};

// Runs frames until the world's clock reaches `time`.
void runTo(PanelTable& table, double time) {
    while (table.world->time().time < time - 1e-6)
        table.driver.step();
}

// Deals the position, lets the human end the round and runs frames until the display starts; its start.
std::optional<double> startReckoning(PanelTable& table, const Reckoning& c) {
    table.rule->startGame(true);
    if (!table.rule->dealPosition(RoundTable::codes(c.human), RoundTable::codes(c.computer),
                                  RoundTable::codes(c.upcard).front()))
        return std::nullopt;
    table.human->OnRequestEndGame();
    if (!table.driver.runUntil([&] { return table.driver.isActive("pnlShowPoint"); }, 30 * 10))
        return std::nullopt;
    return table.world->time().time;
}

class PointsDisplay : public ::testing::TestWithParam<Reckoning> {};

TEST_P(PointsDisplay, ShowsTheReckoningStepByStep) {
    const Reckoning& c = GetParam();
    SCOPED_TRACE(c.what);
    PanelTable table(c.type);
    std::optional<double> start = startReckoning(table, c);
    ASSERT_TRUE(start);
    const double t0 = *start;
    EXPECT_TRUE(table.driver.isActive("pnlShowPoint/btnSkip"));

    runTo(table, t0 + 0.3);
    EXPECT_TRUE(table.driver.isActive("pnlShowPoint/txtTypeWin"));
    EXPECT_EQ(table.text("pnlShowPoint/txtTypeWin"), c.kind);
    EXPECT_FALSE(table.driver.isActive("pnlShowPoint/txtPlayerPoint"));

    runTo(table, t0 + 1.3);
    EXPECT_TRUE(table.driver.isActive("pnlShowPoint/txtPlayerPoint"));
    EXPECT_EQ(table.text("pnlShowPoint/txtPlayerPoint"), c.playerPoint);
    EXPECT_EQ(table.text("pnlShowPoint/txtCompPoint"), c.compPoint);
    // The human's count sits below the computer's until they meet.
    EXPECT_LT(table.driver.positionOf("pnlShowPoint/txtPlayerPoint")->y,
              table.driver.positionOf("pnlShowPoint/txtCompPoint")->y);

    runTo(table, t0 + 4.1);
    EXPECT_FALSE(table.driver.isActive("pnlShowPoint/txtPlayerPoint"));
    EXPECT_TRUE(table.driver.isActive("pnlShowPoint/txtTotalPoint"));
    EXPECT_EQ(table.text("pnlShowPoint/txtTotalPoint"), c.difference);

    if (c.bonus) {
        runTo(table, t0 + 5.6);
        EXPECT_TRUE(table.driver.isActive("pnlShowPoint/txtBonus"));
        EXPECT_EQ(table.text("pnlShowPoint/txtBonus"), c.bonus);
        runTo(table, t0 + 6.6);
        EXPECT_FALSE(table.driver.isActive("pnlShowPoint/txtBonus"));
    } else {
        EXPECT_FALSE(table.driver.isActive("pnlShowPoint/txtBonus"));
    }
    EXPECT_EQ(table.text("pnlShowPoint/txtTotalPoint"), c.total);

    // The total flies towards the winner's side while the skip button is gone.
    const float startY = table.driver.positionOf("pnlShowPoint/txtTotalPoint")->y;
    runTo(table, t0 + c.seconds - 0.2);
    EXPECT_FALSE(table.driver.isActive("pnlShowPoint/btnSkip"));
    const float flownY = table.driver.positionOf("pnlShowPoint/txtTotalPoint")->y;
    if (c.humanWins)
        EXPECT_LT(flownY, startY - 100);
    else
        EXPECT_GT(flownY, startY + 100);
    EXPECT_TRUE(table.summaries.empty()) << "the round is scored only when the display is done";

    runTo(table, t0 + c.seconds + RoundTable::kFrame * 2);
    ASSERT_EQ(table.summaries.size(), 1u);
    EXPECT_EQ(table.summaries.back().kind, c.kind);
    EXPECT_FALSE(table.driver.isActive("pnlShowPoint"));
    table.driver.advance(3);
    EXPECT_EQ(table.summaries.size(), 1u) << "the display is done once";
}

TEST_P(PointsDisplay, SkipDeliversTheEndTwoSecondsAfterThePress) {
    const Reckoning& c = GetParam();
    SCOPED_TRACE(c.what);
    PanelTable table(c.type);
    std::optional<double> start = startReckoning(table, c);
    ASSERT_TRUE(start);
    runTo(table, *start + 1.5);
    ASSERT_TRUE(table.driver.tap("pnlShowPoint/btnSkip"));
    const double pressed = table.world->time().time;
    EXPECT_FALSE(table.driver.isActive("pnlShowPoint/btnSkip"));
    runTo(table, pressed + 0.6);
    EXPECT_TRUE(table.driver.isActive("pnlShowPoint/txtTotalPoint"));
    EXPECT_EQ(table.text("pnlShowPoint/txtTotalPoint"), c.total);
    EXPECT_FALSE(table.driver.isActive("pnlShowPoint/txtTypeWin"));
    runTo(table, pressed + 1.9);
    EXPECT_TRUE(table.summaries.empty());
    runTo(table, pressed + 2.0 + RoundTable::kFrame * 2);
    ASSERT_EQ(table.summaries.size(), 1u);
    table.driver.advance(c.seconds);
    EXPECT_EQ(table.summaries.size(), 1u) << "the skipped show never finishes a second time";
}

INSTANTIATE_TEST_SUITE_P(Endings, PointsDisplay, ::testing::ValuesIn(kReckonings), [](const auto& info) {
    std::string name = info.param.kind;
    std::erase(name, ' ');
    return name;
});

// A drawn round comes only at the stock's end; the controller hands the display a "Tie" with nothing
// counted, which is what this hands it.
TEST(PointsDisplayTie, ShowsPlusZeroTwiceAndNoTotal) {
    PanelTable table(GameType::KNOCK_GIN);
    int done = 0;
    table.display->OnShowPointDone = [&] { ++done; };
    table.display->setValue(0, 0, "Tie", 0, true);
    const double t0 = table.world->time().time;
    runTo(table, t0 + 1.3);
    EXPECT_EQ(table.text("pnlShowPoint/txtTypeWin"), "Tie");
    EXPECT_EQ(table.text("pnlShowPoint/txtPlayerPoint"), "+0");
    EXPECT_EQ(table.text("pnlShowPoint/txtCompPoint"), "+0");
    EXPECT_FALSE(table.driver.isActive("pnlShowPoint/txtTotalPoint"));
    // A skip during the drawn round's show ends it once, whichever sequence finishes first.
    ASSERT_TRUE(table.driver.tap("pnlShowPoint/btnSkip"));
    runTo(table, t0 + 4.2 + RoundTable::kFrame * 2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(table.driver.isActive("pnlShowPoint"));
    table.driver.advance(3);
    EXPECT_EQ(done, 1);
}

// Leaving the table (the screen refreshes, then destroys the controller) while the display runs: the
// display goes and forgets the controller, and the next table's first reckoning is its own.
TEST(PointsDisplayLeft, TheTableLeftMidDisplayLeavesNothingRunning) {
    const Reckoning& knock = kReckonings[0];
    PanelTable table(GameType::KNOCK_GIN);
    ASSERT_TRUE(startReckoning(table, knock));
    table.driver.advance(1.5);
    table.rule->refresh(true);
    EXPECT_FALSE(table.driver.isActive("pnlShowPoint"));
    EXPECT_FALSE(table.display->OnShowPointDone) << "no handler bound to the controller about to go";
    table.world->destroy(table.rule);
    table.driver.advance(10);
    EXPECT_TRUE(table.summaries.empty());

    // The next visit: a new controller, a new match.
    table.rule = addGameRule(*table.screen, GameType::KNOCK_GIN);
    table.rule->OnRoundScored.add([&](const RoundSummary& summary) { table.summaries.push_back(summary); });
    table.rule->init(table.human, table.computer, GamePlayConst::POINT_TO_WIN,
                     table.screen->findChild("imgCardShadowOnboard"),
                     table.screen->findChild("imgCardShadowRecycle"));
    table.driver.step();
    table.rule->startGame(true);
    table.driver.advance(2);
    EXPECT_FALSE(table.driver.isActive("pnlShowPoint")) << "the old reckoning is not replayed";
    EXPECT_TRUE(table.summaries.empty());
}

}  // namespace
