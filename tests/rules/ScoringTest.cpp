// The reckoning of a round's end on set hands: knock, undercut, gin and big gin in each variant, the
// knocking seat's discard, the lay-offs, and the requests the round does not honour.
#include <gtest/gtest.h>

#include <string>

#include "RoundFixture.h"
#include "platform/headless/Driver.h"
#include "platform/services/AdPlacement.h"

namespace {
using Seat = RoundSummary::Seat;

// One row of the table below: a position to set up and the summary it must give. The single test
// that walks the table reports a failure under the text in what, so a new ending needs only a new
// row, not a new test.
struct ScoringCase {
    const char* what;  // what the case proves
    GameType type;
    // Hands are card codes parted by blanks, rank first, then suit. The knocker's hand has eleven
    // cards, as after a draw, because the reckoning takes its discard from it; the other hand has
    // ten.
    const char* human;
    const char* computer;
    const char* upcard;
    Seat knocker;
    const char* kind;
    // Deadwood as the summary reports it, after the knocker's discard. In Oklahoma under a spade
    // it is already doubled: 4C counts 8, and 2C 3D 5C AC, worth 11, count 22. The bonus is not
    // doubled and stays 25.
    int humanDeadwood, computerDeadwood, bonus;
    Seat winner;
    // What the winner gains: the difference in deadwood plus the bonus. A knock with 6 against 20
    // gives 14 + 0; an undercut of 8 by 5 gives 3 + 25 = 28 to the computer.
    int points;
    const char* laidOff;
};

// The human's melds AH 2H 3H, 4S 5S 6S, 7D 8D 9D; the computer's sets of tens and jacks lay nothing off.
const ScoringCase kScoring[] = {
    {"a knock with 6 against 20 scores the difference", GameType::KNOCK_GIN,
     "AH 2H 3H 4S 5S 6S 7D 8D 9D 6C KC", "TC TD TS JC JD JS 2C 5C 8C 5D", "KD", Seat::Human, "Knock", 6, 20,
     0, Seat::Human, 14, ""},
    {"equal deadwood is an undercut: 0 + 25", GameType::KNOCK_GIN, "AH 2H 3H 4S 5S 6S 7D 8D 9D 8C KC",
     "TC TD TS JC JD JS QH QD QS 8H", "KD", Seat::Human, "Undercut", 8, 8, 25, Seat::Computer, 25, ""},
    {"an undercut against 5 gives 28", GameType::KNOCK_GIN, "AH 2H 3H 4S 5S 6S 7D 8D 9D 8C KC",
     "TC TD TS JC JD JS QH QD QS 5H", "KD", Seat::Human, "Undercut", 8, 5, 25, Seat::Computer, 28, ""},
    {"gin against 17 scores 42, nothing laid off", GameType::KNOCK_GIN, "AH 2H 3H 4H 4S 5S 6S 7D 8D 9D KC",
     "TC TD TS TH JC JD JS 2C 5C 5H", "KD", Seat::Human, "Gin", 0, 12, 25, Seat::Human, 37, ""},
    {"eleven melded cards outside Big Gin discard from the four-card meld: a plain gin", GameType::KNOCK_GIN,
     "AH 2H 3H 4H 4S 5S 6S 7D 8D 9D TD", "TC TS TH JC JD JS 2C 5C QH KS", "KD", Seat::Human, "Gin", 0, 27, 25,
     Seat::Human, 52, ""},
    {"Big Gin: eleven melded cards stay and score 31 + 17", GameType::BIG_GIN,
     "AH 2H 3H 4H 4S 5S 6S 7D 8D 9D TD", "TC TS TH JC JD JS 2C 5C 7H 3C", "KD", Seat::Human, "Big Gin", 0, 17,
     31, Seat::Human, 48, ""},
    {"Big Gin with one card to spare: a gin of 25, no lay-off", GameType::BIG_GIN,
     "AH 2H 3H 4S 5S 6S 7D 8D 9D TD KC", "TC TS TH JC JD JS 2C 5C 7H 3C", "KD", Seat::Human, "Gin", 0, 17, 25,
     Seat::Human, 42, ""},
    {"Oklahoma under a spade: a knock with 4 against 11 scores 22 - 8", GameType::OKLAHOMA,
     "AH 2H 3H 4S 5S 6S 7D 8D 9D 4C KC", "TC TD TS JC JD JS 2C 3D 5C AC", "7S", Seat::Human, "Knock", 8, 22,
     0, Seat::Human, 14, ""},
    {"Oklahoma under a spade: gin against 11 scores 22 + 25", GameType::OKLAHOMA,
     "AH 2H 3H 4H 4S 5S 6S 7D 8D 9D KC", "TC TD TS JC JD JS 2C 3D 5C AC", "7S", Seat::Human, "Gin", 0, 22, 25,
     Seat::Human, 47, ""},
    {"Oklahoma under a spade: an undercut 6 against 6 scores 25", GameType::OKLAHOMA,
     "AH 2H 3H 4S 5S 6S 7D 8D 9D 3C KC", "TC TD TS JC JD JS QH QD QC 3D", "7S", Seat::Human, "Undercut", 6, 6,
     25, Seat::Computer, 25, ""},
};
}  // namespace

TEST(Scoring, EachEndingScoresByTheTable) {
    for (const ScoringCase& c : kScoring) {
        SCOPED_TRACE(c.what);
        // Each row gets its own table, so no total, discard or display entry of an earlier row can
        // reach the checks below.
        RoundTable table(c.type);
        const RoundSummary* s = table.reckon(c.human, c.computer, c.upcard, c.knocker);
        // A null summary means the round did not end. The assertion must stop the test here, since
        // the lines below read through the pointer.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->kind, c.kind);
        EXPECT_EQ(s->humanDeadwood, c.humanDeadwood);
        EXPECT_EQ(s->computerDeadwood, c.computerDeadwood);
        EXPECT_EQ(s->bonus, c.bonus);
        EXPECT_EQ(s->winner, c.winner);
        EXPECT_EQ(s->points, c.points);
        // This is the first round on a fresh table, so the winner's running total must equal the
        // points of this round alone.
        EXPECT_EQ((s->winner == Seat::Human ? s->humanTotal : s->computerTotal), c.points);
        // The points display shows what was scored.
        ASSERT_FALSE(table.points->shown.empty());
        EXPECT_EQ(table.points->shown.back().typeWin, c.kind);
        EXPECT_EQ(table.points->shown.back().playerPoint, c.humanDeadwood);
        EXPECT_EQ(table.points->shown.back().compPoint, c.computerDeadwood);
        // The display is told the winner from the human's side, so a computer undercut must arrive
        // as false although the human was the knocker.
        EXPECT_EQ(table.points->shown.back().isPlayerWin, c.winner == Seat::Human);
        // The human knocks in every row and no row lays a card off on it, so its hand size shows
        // whether a discard was made. The same eleven melded cards, AH to 4H, 4S to 6S and 7D to
        // TD, end as ten in Knock Gin and stay eleven in Big Gin.
        if (std::string(c.kind) == "Big Gin")
            EXPECT_EQ(table.human->ListCard().size(), 11u);
        else
            EXPECT_EQ(table.human->ListCard().size(), 10u);
    }
}

TEST(Scoring, TheKnockerDiscardsItsHighestDeadwoodTheLastOfEqualOnes) {
    // A ten and a jack, both worth 10: the jack, the later in hand order, goes and the ten is knocked with.
    RoundTable table(GameType::KNOCK_GIN);
    const RoundSummary* s =
        table.reckon("AH 2H 3H 4S 5S 6S 7D 8D 9D TC JC", "QC QD QS KC KD KS 2C 5C 8C 5D", "KH", Seat::Human);
    ASSERT_NE(s, nullptr);
    // The discard is read back as the last recycled card. Points alone could not prove the choice,
    // since knocking with either the ten or the jack would leave 10.
    EXPECT_EQ(table.rule->LastCardRecycle()->code(), "JC");
    EXPECT_EQ(s->kind, "Knock");
    EXPECT_EQ(s->humanDeadwood, 10);
    EXPECT_EQ(s->computerDeadwood, 20);
}

TEST(Scoring, LayOffsAreTestedAgainstTheMeldsAsTheyStoodAndNeverCount) {
    // The computer knocks with 2C (2) after discarding KS; the human lays off 4H and 8H (9H would only
    // fit next to the laid-off 8H, so it stays).
    RoundTable table(GameType::KNOCK_GIN);
    // The human's ten cards are worth 75 and hold no meld. Laying off 4H and 8H takes 12 away and
    // leaves 63. Each of the two fits in two places, on the run 5H 6H 7H or on the set of its own
    // rank, yet may be listed only once.
    const RoundSummary* s = table.reckon("8H 9H 4H QS KD JD 3S TC 9C 2D", "5H 6H 7H 4S 4D 4C 8S 8D 8C 2C KS",
                                         "QH", Seat::Computer);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, "Knock");
    EXPECT_EQ(s->laidOff, (std::vector<std::string>{"4H", "8H"}));
    EXPECT_EQ(s->computerDeadwood, 2);
    // 9H QS KD JD 3S TC 9C 2D.
    EXPECT_EQ(s->humanDeadwood, 63);
    // 63 - 2 = 61: a plain knock carries no bonus, and the two laid-off cards no longer count
    // against the human.
    EXPECT_EQ(s->points, 61);
    EXPECT_EQ(table.computer->said, (std::vector<std::string>{"Knocking"}));
    // The knocker's layout shows exactly its melds, the laid-off cards among them, and 2C alone.
    EXPECT_EQ(table.computer->ListCard().size(), 12u);
    // The layout is analysed as it stands, without a new sort, so this fails if a laid-off card
    // was put where it breaks a meld or forms none.
    EXPECT_EQ(table.computer->checkPointWithNotSort(false), 2);
    // An IsInGroup of -1 marks a card outside every meld. Comparing the two conditions checks both
    // directions: 2C must be outside, and each other card, laid-off ones included, must be inside.
    for (const Card* card : table.computer->ListCard())
        EXPECT_EQ(card->IsInGroup == -1, card->code() == "2C") << card->code();
}

// The computer throws KC and keeps ten melded cards. The human's tens and jacks are sets, so 2C 5C
// 5H leave 12, and the gin bonus of 25 makes 37. Straight Gin, which refuses a knock, must still
// accept this ending.
TEST(Scoring, ComputerGinIsAnnounced) {
    RoundTable table(GameType::STRAIGHT_GIN);
    const RoundSummary* s = table.reckon("TC TD TS TH JC JD JS 2C 5C 5H", "AH 2H 3H 4H 4S 5S 6S 7D 8D 9D KC",
                                         "KD", Seat::Computer);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, "Gin");
    EXPECT_EQ(s->winner, Seat::Computer);
    EXPECT_EQ(s->points, 12 + 25);
    EXPECT_EQ(table.computer->said, (std::vector<std::string>{"Going Gin"}));
}

// ---- the requests the round does not honour ----

TEST(Requests, AnEndRequestNeedsElevenCardsAndAHandTheVariantAllows) {
    // Each position breaks one condition for ending. In the last one the human throws KC and keeps
    // 2C, worth 2, which is over the single point that an ace as upcard allows; in Straight Gin
    // even the 1 point of AC is too much.
    struct Case {
        const char* what;
        GameType type;
        const char* human;
        const char* computer;
    } cases[] = {
        {"ten cards: the human has not drawn", GameType::KNOCK_GIN, "AH 2H 3H 4S 5S 6S 7D 8D 9D 6C",
         "TC TD TS JC JD JS 2C 5C 8C 5D KC"},
        {"deadwood 36 after the discard", GameType::KNOCK_GIN, "AH 2H 3H 4S 5S 6S 7D 9D JC QH KS",
         "TC TD TS JD JS 2C 8C 5D 3D 4C"},
        {"Straight Gin allows no knock", GameType::STRAIGHT_GIN, "AH 2H 3H 4S 5S 6S 7D 8D 9D AC KC",
         "TC TD TS JC JD JS 2C 5C 8C 5D"},
        {"Oklahoma under an ace allows 1 point only", GameType::OKLAHOMA, "2H 3H 4H 4S 5S 6S 7D 8D 9D 2C KC",
         "TC TD TS JC JD JS 3C 5C 8C 5D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoundTable table(c.type);
        const std::string up = c.type == GameType::OKLAHOMA ? "AD" : "KD";
        // Here null is the expected answer: the request was made and the round gave no summary.
        // The next two checks make sure that the refusal also left the round running and the cards
        // complete.
        EXPECT_EQ(table.reckon(c.human, c.computer, up, Seat::Human), nullptr);
        EXPECT_FALSE(table.rule->IsRoundOver());
        EXPECT_TRUE(table.cardsConserved());
    }
}

TEST(Requests, StartingARoundHidesTheEndButtonsAndAPressDuringTheDealIsRefused) {
    RoundTable table(GameType::KNOCK_GIN);
    // The first round is only there to bring up an end button. Without the assertion that one is
    // showing, the later checks for hidden buttons would pass even if starting a round hid
    // nothing.
    table.rule->startGame(true);
    // Three melds and an ace: whatever the human draws, Knock or Gin shows.
    ASSERT_TRUE(table.rule->dealPosition(RoundTable::codes("AH 2H 3H 4S 5S 6S 7D 8D 9D AC"),
                                         RoundTable::codes("TC TD TS JC JD JS 2C 5C 8C 5D"),
                                         RoundTable::codes("KD").front()));
    table.human->inTurnChooseCard();
    table.human->act();
    ASSERT_TRUE(table.shown("Knock") || table.shown("Gin"));

    table.rule->startGame(false);
    EXPECT_FALSE(table.shown("Knock"));
    EXPECT_FALSE(table.shown("Gin"));
    EXPECT_FALSE(table.shown("Big Gin"));
    // The leftover button pressed during the deal judges a short hand: nothing ends.
    table.rule->onClickKnock();
    // Both handlers are called directly, because the buttons are hidden by now and the refusal has
    // to come from the round itself.
    table.rule->onClickGin();
    // Time runs on for six seconds after the presses, so an ending that was merely delayed would
    // also be caught.
    table.world->advance(6, RoundTable::kFrame);
    EXPECT_FALSE(table.rule->IsRoundOver());
    EXPECT_TRUE(table.summaries.empty());
    EXPECT_TRUE(table.cardsConserved());
}

// The winner has to be told by seat and not by name: with both players called Bob, a comparison of
// names could credit the human with the computer's win.
TEST(Requests, AHumanNamedLikeTheOpponentStillLosesTheOpponentsRounds) {
    RoundTable table(GameType::KNOCK_GIN);
    table.human->mTextPlayerName->text = "Bob";  // the computer's name
    // The balance is noted before the round, because the check at the end is on the change and not
    // on a fixed sum.
    const int coin = PlayerInfo::Instance()->Coin();
    // The computer's gin brings 12 + 25 = 37 points, past this target of 20, so one round decides
    // the match and the match panel opens. It must be set before the reckoning.
    table.rule->mMatchPoint = 20;
    const RoundSummary* s = table.reckon("TC TD TS TH JC JD JS 2C 5C 5H", "AH 2H 3H 4H 4S 5S 6S 7D 8D 9D KC",
                                         "KD", Seat::Computer);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->winner, Seat::Computer);
    table.waitForResult();
    ASSERT_EQ(table.matchPanel->shown.size(), 1u);
    EXPECT_EQ(table.matchPanel->shown.back().currentCoin, 0) << "no gold for the computer's match";
    EXPECT_EQ(PlayerInfo::Instance()->Coin(), coin - 100);
    EXPECT_TRUE(table.matchPanel->shown.back().humanFirst);
}

// Order matters here: the ad must be loaded and the countdown run out before the round ends, or no
// ad would come between the round and its result.
TEST(Result, ADueInterstitialComesBetweenTheRoundAndItsResultWhichOpensOnlyAfterTheClose) {
    RoundTable table(GameType::KNOCK_GIN);
    platform::headless::Driver driver{*table.world, RoundTable::kFrame};
    driver.advance(2);  // the house ad loads
    std::shared_ptr<platform::InterstitialAd> ad = AdvertisingManager::interstitial();
    ASSERT_TRUE(ad && ad->isLoaded());
    table.countdown.left = 0;
    const RoundSummary* s =
        table.reckon("AH 2H 3H 4S 5S 6S 7D 8D 9D 6C KC", "TC TD TS JC JD JS 2C 5C 8C 5D", "KD", Seat::Human);
    ASSERT_NE(s, nullptr);
    // Waits frame by frame, 30 at the most, and stops as soon as the ad is up; the assertion after
    // the loop tells a showing ad from a wait that ran out.
    for (int frame = 0; frame < 30 && !ad->isShowing(); ++frame)
        driver.advance(RoundTable::kFrame);
    ASSERT_TRUE(ad->isShowing());
    // Ten seconds with the ad left open: the result must hang on the close itself and not on a
    // delay that would run out meanwhile.
    driver.advance(10);
    EXPECT_FALSE(table.rule->mIsShowResult) << "the result waits for the close";
    EXPECT_TRUE(table.roundPanel->rows.empty());
    ASSERT_TRUE(driver.tap("CanvasHouseAd/HouseAd/btnClose"));
    driver.advance(2 * RoundTable::kFrame);
    EXPECT_TRUE(table.rule->mIsShowResult);
    // Exactly one row: the result held back by the ad is shown once after the close, with the 20 -
    // 6 = 14 points of the knock.
    ASSERT_EQ(table.roundPanel->rows.size(), 1u);
    EXPECT_EQ(table.roundPanel->rows.back().playerPoint, 14);
    EXPECT_TRUE(table.roundPanel->rows.back().humanFirst);
    EXPECT_GT(table.countdown.left, 0) << "the countdown starts again";
}
