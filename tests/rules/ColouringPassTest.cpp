// The colouring pass recognises melds by position only: three neighbouring cards on screen.
#include "TableFixture.h"
#include "platform/Log.h"

namespace {
using ColouringPass = TableFixture;

// One layout and what the pass must make of it. colors has an entry for each card of screen, from
// left to right: -1 for a card in no meld, otherwise the index of its meld, which also picks its
// colour from meldColors().
struct ColouringCase {
    const char* what;
    const char* screen;
    std::vector<int> colors;            // IsInGroup of each card after the layout
    std::vector<std::string> recorded;  // the manual groups
};

// A meld grows to the right for as long as the next card fits, and the cards after it must meld
// without its help. In 8D 8C 8S 8H 9H TH the set takes 8H, so 9H TH are only two cards and stay at
// -1.
const ColouringCase kLayouts[] = {
    {"a set at the start", "8H 8D 8C 2S", {0, 0, 0, -1}, {"8H 8D 8C"}},
    {"a set in the middle", "2S 8H 8D 8C 5D", {-1, 0, 0, 0, -1}, {"8H 8D 8C"}},
    {"a set at the end", "2S KD 8H 8D 8C", {-1, -1, 0, 0, 0}, {"8H 8D 8C"}},
    {"a set of four", "KD 7S 7H 7C 7D", {-1, 0, 0, 0, 0}, {"7S 7H 7C 7D"}},
    {"a rising run", "5H 6H 7H KS", {0, 0, 0, -1}, {"5H 6H 7H"}},
    {"a run of four in the middle", "KS 5H 6H 7H 8H 2C", {-1, 0, 0, 0, 0, -1}, {"5H 6H 7H 8H"}},
    {"runs only rise from left to right", "7H 6H 5H KS", {-1, -1, -1, -1}, {}},
    {"a run in mixed suits is no run", "5H 6D 7H KS", {-1, -1, -1, -1}, {}},
    {"a card of the set's rank after a run joins the run",
     "3H 4H 5H 6H 6D 6C",
     {0, 0, 0, 0, -1, -1},
     {"3H 4H 5H 6H"}},
    {"the set laid out without that card is a meld of its own",
     "3H 4H 5H 6D 6C 6H",
     {0, 0, 0, 1, 1, 1},
     {"3H 4H 5H", "6D 6C 6H"}},
    {"a run after a set that starts with the set's rank joins the set",
     "8D 8C 8S 8H 9H TH",
     {0, 0, 0, 0, -1, -1},
     {"8D 8C 8S 8H"}},
    {"two runs of one suit side by side are one meld",
     "5H 6H 7H 8H 9H TH",
     {0, 0, 0, 0, 0, 0},
     {"5H 6H 7H 8H 9H TH"}},
    {"three melds take three colours",
     "AH 2H 3H 9S 9D 9C 4D 5D 6D QC",
     {0, 0, 0, 1, 1, 1, 2, 2, 2, -1},
     {"AH 2H 3H", "9S 9D 9C", "4D 5D 6D"}},
    {"a three-card run colours and records only its first card", "AH 2H 3H", {0, -1, -1}, {"AH"}},
    {"a three-card set is coloured whole", "8H 8D 8C", {0, 0, 0}, {"8H 8D 8C"}},
    {"two cards never meld", "8H 8D", {-1, -1}, {}},
};
}  // namespace

TEST_F(ColouringPass, LayoutsColourAndRecordTheMeldsTheyShow) {
    // The rows share one fixture, so each layout must also clear the marks left by the row before
    // it.
    for (const ColouringCase& c : kLayouts) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.screen);
        show(c.screen);
        EXPECT_EQ(colors(seat->ListCard()), c.colors);
        EXPECT_EQ(text(seat->ListManual()), c.recorded);
        // Exactly the recorded cards show their meld's colour.
        for (const Card* card : seat->ListCard()) {
            bool recorded = false;
            for (const CardList& group : seat->ListManual())
                recorded = recorded || cardlist::contains(group, card);
            // This has to stop the test on a mismatch, because the next check dereferences the
            // colour. It holds for these rows since none shows more than four melds: a fifth is
            // recorded without a colour.
            ASSERT_EQ(card->shownColor().has_value(), recorded) << card->code();
            if (recorded) {
                EXPECT_EQ(*card->shownColor(), card->meldColors()[card->IsInGroup]) << card->code();
            }
        }
    }
}

TEST_F(ColouringPass, SetsAndRunsAreMarkedWithTheirKind) {
    show("AH 2H 3H 9S 9D 9C QC");
    std::vector<int> kinds;
    for (const Card* card : seat->ListCard())
        kinds.push_back(card->CardGroup);
    // CardGroup is 2 on the cards of a run, 1 on those of a set and 0 on a card outside both, here
    // QC.
    EXPECT_EQ(kinds, (std::vector<int>{2, 2, 2, 1, 1, 1, 0}));
}

TEST_F(ColouringPass, ALaterLayoutClearsTheColoursOfCardsNoLongerInAMeld) {
    show("5H 6H 7H KS");
    Card* five = cards("5H").front();
    // Swapping 5H and 6H is enough to end the run, because runs are only read upwards.
    show("6H 5H 7H KS");
    EXPECT_EQ(colors(seat->ListCard()), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_FALSE(five->shownColor().has_value());
    EXPECT_TRUE(seat->ListManual().empty());
}

TEST_F(ColouringPass, AFifthMeldHasNoColourButIsStillRecorded) {
    // The capture must exist before the layout, since the error is logged while the cards are
    // coloured.
    platform::LogCapture capture;
    show("AH 2H 3H 5D 6D 7D 9C TC JC 4S 5S 6S 8H 8D 8C");
    ASSERT_EQ(seat->ListManual().size(), 5u);
    EXPECT_EQ(text(seat->ListManual()[4]), "8H 8D 8C");
    EXPECT_TRUE(capture.contains(platform::LogLevel::Error, "8H Wrong value IsInGroup"));
    EXPECT_FALSE(cards("8H").front()->shownColor().has_value());
    // 4S belongs to the fourth meld, index 3, the last one that still gets a colour.
    EXPECT_TRUE(cards("4S").front()->shownColor().has_value());
}
