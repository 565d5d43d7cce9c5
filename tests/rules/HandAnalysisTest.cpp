// The hand analysis as a seat runs it: the hand is laid out as it stands on screen (so the colouring pass
// records the melds it shows), then analysed, then sorted.
#include "TableFixture.h"

namespace {
using HandAnalysis = TableFixture;

// One hand followed through analysis and sorting. The two point values differ by the dearest
// deadwood card: QS KS AS is 21, and 11 once a ten-point card is gone. colors follows the order of
// sorted, not that of screen.
struct HandCase {
    const char* what;
    const char* screen;              // the hand, left to right, before the analysis
    std::vector<std::string> melds;  // ListGroupAfterSort after checkPoint
    const char* deadwood;            // ListOddAfterSort, in hand order
    int points;                      // checkPoint(false)
    int pointsAfterDiscard;          // checkPoint(true)
    const char* sorted;              // the hand after sortCard(false)
    std::vector<int> colors;         // IsInGroup of each card after sortCard(false)
};

// Melds already on screen are kept and extended first, then runs are taken from the loose cards,
// then sets. In 8D 5H 8C 6H 8H 7H nothing is shown, so the run takes 8H and leaves 8D 8C: 16
// points, or 8 after a discard. The sorted layout may order the melds differently, because the
// colouring pass reads it again and neighbouring melds must not swallow each other's cards.
const HandCase kHands[] = {
    {"a run is taken whole and first; the set it breaks is never tried",
     "8D 5H 8C 6H 8H 7H",
     {"5H 6H 7H 8H"},
     "8D 8C",
     16,
     8,
     "5H 6H 7H 8H 8D 8C",
     {0, 0, 0, 0, -1, -1}},
    {"a set the hand shows stays, the run is found beside it, and the set's 8H goes to its far end",
     "5H 8H 8D 8C 6H 7H",
     {"8H 8D 8C", "5H 6H 7H"},
     "",
     0,
     0,
     "5H 6H 7H 8D 8C 8H",
     {0, 0, 0, 1, 1, 1}},
    {"the ace is low: AH 2H 3H is a run, QS KS AS is not and its ace counts 1",
     "AH 2H 3H QS KS AS",
     {"AH 2H 3H"},
     "QS KS AS",
     21,
     11,
     "AH 2H 3H AS QS KS",
     {0, 0, 0, -1, -1, -1}},
    {"four of a rank are one set",
     "7H 2C 7D 9C 7C 7S",
     {"7H 7D 7C 7S"},
     "2C 9C",
     11,
     2,
     "7H 7D 7C 7S 2C 9C",
     {0, 0, 0, 0, -1, -1}},
    {"eleven cards with KC and 2D left: 2 after the discard",
     "AH 2H 3H 4S 5S 6S 7D 8D 9D KC 2D",
     {"AH 2H 3H", "4S 5S 6S", "7D 8D 9D"},
     "KC 2D",
     12,
     2,
     "AH 2H 3H 4S 5S 6S 7D 8D 9D 2D KC",
     {0, 0, 0, 1, 1, 1, 2, 2, 2, -1, -1}},
    {"eleven cards with KC and QD left: 10 after the discard",
     "AH 2H 3H 4S 5S 6S 7D 8D 9D KC QD",
     {"AH 2H 3H", "4S 5S 6S", "7D 8D 9D"},
     "KC QD",
     20,
     10,
     "AH 2H 3H 4S 5S 6S 7D 8D 9D QD KC",
     {0, 0, 0, 1, 1, 1, 2, 2, 2, -1, -1}},
    {"eleven cards in melds the hand does not show: runs in suit order, laid out in reverse",
     "JD 2H 5S 8D AH 6S TD 3H 9D 4S 7D",
     {"AH 2H 3H", "7D 8D 9D TD JD", "4S 5S 6S"},
     "",
     0,
     0,
     "4S 5S 6S 7D 8D 9D TD JD AH 2H 3H",
     {0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2}},
    {"a run the hand shows grows upwards to five cards",
     "5H 6H 7H 2C 8H 9C 9H",
     {"5H 6H 7H 8H 9H"},
     "2C 9C",
     11,
     2,
     "5H 6H 7H 8H 9H 2C 9C",
     {0, 0, 0, 0, 0, -1, -1}},
    {"a run the hand shows grows at the front",
     "5H 6H 7H KS 4H",
     {"4H 5H 6H 7H"},
     "KS",
     10,
     0,
     "4H 5H 6H 7H KS",
     {0, 0, 0, 0, -1}},
    {"a set the hand shows takes the fourth card of its rank, before any run could",
     "8H 8D 8C 6S 2D 7S 8S",
     {"8H 8D 8C 8S"},
     "6S 2D 7S",
     15,
     8,
     "8H 8D 8C 8S 2D 6S 7S",
     {0, 0, 0, 0, -1, -1, -1}},
    {"a shown set beside a found run: the run, the set with 8H at its end, the deadwood by rank",
     "8H 8D 8C 2S 5H 9C 6H QC 7H KD",
     {"8H 8D 8C", "5H 6H 7H"},
     "2S 9C QC KD",
     31,
     21,
     "5H 6H 7H 8D 8C 8H 2S 9C QC KD",
     {0, 0, 0, 1, 1, 1, -1, -1, -1, -1}},
    {"a shown set and a found run it could extend are coloured as two melds",
     "6H 6D 6C 4H 9S 3H KD 5H",
     {"6H 6D 6C", "3H 4H 5H"},
     "9S KD",
     19,
     9,
     "3H 4H 5H 6D 6C 6H 9S KD",
     {0, 0, 0, 1, 1, 1, -1, -1}},
    {"a set laid out before a run that starts with its rank would take that card: the set goes first",
     "8D 8C 8S AD 2D 3D 5H 8H 9H TH",
     {"8D 8C 8S", "AD 2D 3D", "8H 9H TH"},
     "5H",
     5,
     0,
     "8D 8C 8S AD 2D 3D 8H 9H TH 5H",
     {0, 0, 0, 1, 1, 1, 2, 2, 2, -1}},
    {"a set's first card must not extend the run laid out before it: another card of the set leads",
     "5H 6H 7H 5D 6D 7D 8H 8D 8C QS KS",
     {"5H 6H 7H", "5D 6D 7D", "8H 8D 8C"},
     "QS KS",
     20,
     10,
     "5H 6H 7H 5D 6D 7D 8C 8H 8D QS KS",
     {0, 0, 0, 1, 1, 1, 2, 2, 2, -1, -1}},
    {"two shown melds compete for 8H: the run, first on screen, grows first",
     "5H 6H 7H 8D 8C 8S 4H TH 8H KC 9H",
     {"4H 5H 6H 7H 8H 9H TH", "8D 8C 8S"},
     "KC",
     10,
     0,
     "4H 5H 6H 7H 8H 9H TH 8D 8C 8S KC",
     {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, -1}},
    {"two runs of one suit that meet keep the written layout: one run of seven, worth the same",
     "5H 6H 7H KS 9H TH JH 2C 8H",
     {"5H 6H 7H 8H", "9H TH JH"},
     "KS 2C",
     12,
     2,
     "5H 6H 7H 8H 9H TH JH 2C KS",
     {0, 0, 0, 0, 0, 0, 0, -1, -1}},
    {"an empty hand", "", {}, "", 0, 0, "", {}},
    {"two cards never meld", "5H 6H", {}, "5H 6H", 11, 5, "5H 6H", {-1, -1}},
    {"a three-card hand colours only its first card; that one-card group is no meld, so the run is found",
     "AH 2H 3H",
     {"AH 2H 3H"},
     "",
     0,
     0,
     "AH 2H 3H",
     {0, -1, -1}},
};
}  // namespace

TEST_F(HandAnalysis, HandsGiveTheirMeldsDeadwoodOrderAndColours) {
    for (const HandCase& c : kHands) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.screen);
        show(c.screen);
        // Both calls analyse the same hand, and the lists below are read after the second one, so
        // an analysis that added to the previous result instead of replacing it would show up as
        // doubled melds.
        EXPECT_EQ(seat->checkPoint(true), c.pointsAfterDiscard);
        EXPECT_EQ(seat->checkPoint(false), c.points);
        EXPECT_EQ(text(seat->ListGroupAfterSort()), c.melds);
        EXPECT_EQ(text(seat->ListOddAfterSort()), c.deadwood);

        seat->sortCard(false);
        EXPECT_EQ(text(seat->ListCard()), c.sorted);
        EXPECT_EQ(colors(seat->ListCard()), c.colors);
        EXPECT_FLOAT_EQ(seat->lastLayoutTime(), 0.2f);
        // The sorted hand is a new starting point, as its melds now lie side by side and count as
        // shown. In the row with 5H 6H 7H 8H and 9H TH JH they have become one run of seven, yet
        // KS 2C still make 12.
        EXPECT_EQ(seat->checkPoint(false), c.points) << "sorting changed what the hand is worth";
    }
}

TEST_F(HandAnalysis, TheAnalysisWithoutLayoutLeavesHandOrderAndMarkersAlone) {
    show("8D 5H 8C 6H 8H 7H");
    // This is a copy of the list, so a reordering inside the analysis cannot change what it is
    // compared with.
    CardList before = seat->ListCard();
    std::vector<int> colorsBefore = colors(before);
    seat->checkPoint(false);
    EXPECT_EQ(seat->ListCard(), before);
    EXPECT_EQ(colors(seat->ListCard()), colorsBefore);
    // The analysis does find 5H 6H 7H 8H here, but ListManual holds only what the colouring pass
    // saw on screen, and this hand shows no meld.
    EXPECT_TRUE(seat->ListManual().empty());
}

TEST_F(HandAnalysis, TheAnalysisThatOffersGinIsTheOneThatScoresIt) {
    // Straight Gin: the screen shows 5H 6H 7H and 8D 8C 8S; 4H TH 8H KC 9H lie loose.
    show("5H 6H 7H 8D 8C 8S 4H TH 8H KC 9H");
    ASSERT_EQ(text(seat->ListManual()), (std::vector<std::string>{"5H 6H 7H", "8D 8C 8S"}));
    // The shown run grows first and takes 4H 8H 9H TH, which leaves KC, the card to discard. Had
    // the set taken 8H, the loose 9H TH KC would still cost 19 after the best discard.
    ASSERT_EQ(seat->checkPoint(true), 0);  // the Gin button shows

    seat->sortCard(false);  // the end-of-round layout
    // After sorting, the set comes first in the list, while the same hand in the table above has
    // the run first after checkPoint alone. What must not change is which meld holds 8H.
    EXPECT_EQ(text(seat->ListGroupAfterSort()),
              (std::vector<std::string>{"8D 8C 8S", "4H 5H 6H 7H 8H 9H TH"}));
    EXPECT_EQ(text(seat->ListOddAfterSort()), "KC");
    EXPECT_EQ(seat->checkPoint(true), 0);
}

TEST_F(HandAnalysis, TheKnockerLaysOffCardsOnTheMeldsInTheOrderTheHandShowsThem) {
    // Both laid-off hearts fit the run; the set, though taken first into the groups, must not take 8H.
    show("5H 6H 7H 8D 8C 8S 2C 8H 9H");
    ASSERT_EQ(text(seat->ListManual()), (std::vector<std::string>{"5H 6H 7H", "8D 8C 8S"}));

    // The run is offered the cards first because it stands first on screen: 8H extends 5H 6H 7H,
    // and only then does 9H fit. With 8H in the set, 9H would be stranded and the deadwood would
    // be 11 instead of 2.
    seat->sortExceptDeadWood(cards("8H 9H"));
    EXPECT_EQ(text(seat->ListCard()), "5H 6H 7H 8H 9H 8D 8C 8S 2C");
    EXPECT_EQ(colors(seat->ListCard()), (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, -1}));
    EXPECT_EQ(text(seat->ListManual()), (std::vector<std::string>{"5H 6H 7H 8H 9H", "8D 8C 8S"}));
    EXPECT_EQ(seat->checkPointWithNotSort(false), 2);
}

TEST_F(HandAnalysis, ALaidOffCardThatFitsNoMeldStaysDeadwood) {
    show("5H 6H 7H 8D 8C 8S 2C KS");
    seat->sortExceptDeadWood(cards("KS"));
    EXPECT_EQ(text(seat->ListCard()), "5H 6H 7H 8D 8C 8S 2C KS");
    // KS extends neither meld, so it counts beside 2C: 10 + 2 = 12, and 2 when the king is the
    // discard.
    EXPECT_EQ(seat->checkPointWithNotSort(false), 12);
    EXPECT_EQ(seat->checkPointWithNotSort(true), 2);
}

TEST_F(HandAnalysis, DeadwoodWithoutAnalysisIsWhatTheHandLeavesUncoloured) {
    // The screen shows the set only; the run 5H 6H 7H is not side by side.
    show("5H 8H 8D 8C 6H 7H");
    EXPECT_EQ(text(seat->ListOddManual()), "5H 6H 7H");
    // Only uncoloured cards count here: 5 + 6 + 7 = 18, or 11 without the seven. No meld is
    // searched for, which is why checkPoint gives 0 for the same hand.
    EXPECT_EQ(seat->checkPointWithNotSort(false), 18);
    EXPECT_EQ(seat->checkPointWithNotSort(true), 11);
    EXPECT_EQ(seat->checkPoint(false), 0);  // the analysis finds the run
}

TEST_F(HandAnalysis, ACardRecordedTwiceInAManualGroupCountsOnce) {
    show("5H 8H 8D 8C 6H 7H");
    // The second pass appends to the recorded group instead of starting a new one, so the group
    // lists six entries for three cards.
    seat->recolourHand();  // a drag re-colours without a new layout: the set is recorded again
    ASSERT_EQ(text(seat->ListManual()), (std::vector<std::string>{"8H 8D 8C 8H 8D 8C"}));

    EXPECT_EQ(seat->checkPoint(false), 0);
    EXPECT_EQ(text(seat->ListGroupAfterSort()), (std::vector<std::string>{"8H 8D 8C", "5H 6H 7H"}));
    EXPECT_EQ(seat->checkPointWithNotSort(false), 18);
    seat->sortCard(false);
    // 8H moves to the end of the set because next to 7H it would be read as the run's fourth card,
    // leaving 8D 8C as a pair.
    EXPECT_EQ(text(seat->ListCard()), "5H 6H 7H 8D 8C 8H");
    EXPECT_EQ(seat->checkPoint(false), 0);
}

TEST_F(HandAnalysis, ADiscardLeavesTheHandAndEveryGroup) {
    show("5H 8H 8D 8C 6H 7H 8S");
    // This fills ListGroupAfterSort, where the loose 8S joins the shown set. The removal below
    // then has a group of each kind to shrink.
    seat->checkPoint(false);
    Card* eight = cards("8D").front();
    seat->removeOddCard(eight);
    EXPECT_EQ(text(seat->ListCard()), "5H 8H 8C 6H 7H 8S");
    // The recorded group keeps its two remaining cards although they are too few for a meld;
    // removing a card does not dissolve the group.
    EXPECT_EQ(text(seat->ListManual()), (std::vector<std::string>{"8H 8C"}));
    EXPECT_EQ(text(seat->ListGroupAfterSort()), (std::vector<std::string>{"8H 8C 8S", "5H 6H 7H"}));
}

TEST_F(HandAnalysis, SortKeysOrderBySuitOrByRank) {
    CardList list = cards("KH 2S AD 2H 2C QD");
    // Both sorts work in place. The suit order is hearts, diamonds, clubs, spades; the second sort
    // goes by rank and uses that suit order for equal ranks, as in 2H 2C 2S.
    BasePlayer::sortTheSameType(list);
    EXPECT_EQ(text(list), "2H KH AD QD 2C 2S");
    BasePlayer::sortTheSameName(list);
    EXPECT_EQ(text(list), "AD 2H 2C 2S QD KH");
}

TEST_F(HandAnalysis, RunsAndSetsLeaveTheSourceAsWholeGroups) {
    CardGroups groups;
    CardList source = cards("9H 4C 2H 3H AH 5C 6C 7C 8C 4H TD 7S 7D");
    seat->sortStraight(source, groups);
    EXPECT_EQ(text(groups), (std::vector<std::string>{"AH 2H 3H 4H", "4C 5C 6C 7C 8C"}));
    EXPECT_EQ(text(source), "9H 7D TD 7S");  // in suit order

    // 7C went into the club run, so 7D 7S are only a pair until 7H is added. sortTrip appends to
    // the same groups, which puts its set behind the two runs.
    source.push_back(cards("7H").front());
    seat->sortTrip(source, groups);
    EXPECT_EQ(text(groups).back(), "7H 7D 7S");
    EXPECT_EQ(text(source), "9H TD");
}
