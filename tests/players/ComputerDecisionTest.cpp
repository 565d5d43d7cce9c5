// The opponent's two decisions: whether it takes the offered card, and what it does with eleven cards
// (gin, knock at once within the variant's limit, or discard its highest-ranked deadwood card).
#include <gtest/gtest.h>

#include <string>

#include "ComputerSeatTable.h"
#include "TableFixture.h"

namespace {

// One row of the table. Cards are written as rank then suit, with T for ten, and why is printed
// when the row fails.
struct Offer {
    const char* hand;  // ten cards
    const char* candidate;
    bool taken;
    const char* why;
};

// The fixture already brings the test base class, so the parameter comes in through
// WithParamInterface. The base is built first, which is why world can be used in the member below.
class ComputerOffer : public TableFixture, public ::testing::WithParamInterface<Offer> {
  protected:
    Computer* computer = world.createObject("Player2")->addComponent<Computer>();
};

// The rows show two ways to be taken. KS joins KC and KD although a king counts 10, so there the
// meld decides. Otherwise the value must be below that of the worst card: against KS at 10, a nine
// is taken, while a ten or a jack ties at 10 and is refused.
TEST_P(ComputerOffer, TakesMeldCardsAndLowerDeadwoodOnly) {
    const Offer& offer = GetParam();
    SCOPED_TRACE(offer.why);
    for (Card* card : cards(offer.hand))
        computer->receiveCard(card, -1);
    // Copied out as text before the question, so that a changed or reordered hand would show.
    const std::string before = text(computer->ListCard());
    EXPECT_EQ(computer->shouldIChooseRecycle(cards(offer.candidate).front()), offer.taken);
    // Asking leaves the hand as it was.
    EXPECT_EQ(text(computer->ListCard()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComputerOffer,
    ::testing::Values(
        Offer{"KC KD 2H 4S 6C 8D TD 3C 5H 9S", "KS", true, "a king that completes a set is taken"},
        Offer{"TH JH QH 2C 4D 6S 8C 3S 5D 7C", "KH", true, "a king that extends a run is taken"},
        Offer{"2C 4D 6S 8C 3S 5D 7H 9D JC KS", "5H", true, "a five below the king is taken"},
        Offer{"2C 4D 6S 8C 3S 5D 7H 9D JC KS", "9H", true, "a nine below the king is taken"},
        Offer{"2C 4D 6S 8C 3S 5D 7H 9D JC KS", "JH", false, "a jack ties the king's value"},
        Offer{"2C 4D 6S 8C 3S 5D 7H 9D JC KS", "TH", false, "a ten ties the king's value"},
        Offer{"AC 2D 3S 4C 5D 6S 7H 8C 9D TS", "KH", false, "the king would be the worst card"},
        Offer{"AC 2D 3S 4C 5D 6S 7H 8C 9D TS", "QH", false, "the queen would be the worst card"},
        Offer{"AC 2D 3S 4C 5D 6S 7H 8C 9D TS", "2H", true, "a two below the ten is taken"}));

// The upcard matters for the limit in OKLAHOMA: with 3D it is 3, so a remaining 7 is too much and
// a remaining ace is enough. The KNOCK_GIN rows are measured against 10 whatever the upcard.
struct Discard {
    GameType type;
    const char* hand;  // eleven cards: the computer has drawn
    const char* upcard;
    const char* action;  // "knock", "gin" or "discard"
    const char* why;
};

class ComputerDiscard : public ::testing::TestWithParam<Discard> {};

// Shares no card with the computer's hands or the upcards in the table, because a deck holds each
// card once.
constexpr const char* kHuman = "6H 8H TH QH KH 2S 3S 8S 9S JS";

// Expected results count what is left after the king is thrown. With 2H 3H 4H, 5S 5D 5C and 9C TC
// JC melded, 7S leaves 7 and knocks, while QC extends the club run, leaves nothing and is gin.
// With 2H to 5H and 9C TC JC melded, AS, 4S and 6D add up to 11, so the king is discarded.
TEST_P(ComputerDiscard, EndsAtOnceWithinTheLimitElseThrowsTheWorstCard) {
    const Discard& row = GetParam();
    SCOPED_TRACE(row.why);
    ComputerTable table(row.type);
    TimedComputer& computer = *table.computer;
    Card* discarded = nullptr;
    // Attached before the deal, since the computer begins to act as soon as the position is set.
    computer.OnRemoveCard.add([&discarded](Card* card) { discarded = card; });
    table.rule->startGame(true);
    ASSERT_TRUE(table.rule->dealPosition(RoundTable::codes(kHuman), RoundTable::codes(row.hand),
                                         RoundTable::codes(row.upcard).front()));
    const std::string action = row.action;
    if (action != "discard") {
        // No pause before an end-of-round request.
        EXPECT_TRUE(table.rule->IsRoundOver());
        // Exactly one request; the assertion also guards the index on the next line.
        ASSERT_EQ(computer.endDelays.size(), 1u);
        EXPECT_EQ(computer.endDelays[0], 0);
        ASSERT_TRUE(computer.speech());
        EXPECT_EQ(computer.speech()->message(), action == "gin" ? "Going Gin" : "Knocking");
        // The rest of the test applies to the rows that end in a discard.
        return;
    }
    EXPECT_FALSE(table.rule->IsRoundOver());
    // Runs at most 120 frames and leaves early once the callback has stored a card, so a computer
    // that does nothing fails below instead of looping forever.
    for (int frame = 0; frame < 30 * 4 && !discarded; ++frame)
        table.world->step(RoundTable::kFrame);
    ASSERT_TRUE(discarded);
    EXPECT_EQ(discarded->code(), "KD") << "the highest-ranked deadwood card";
    EXPECT_FALSE(table.rule->IsRoundOver());
    EXPECT_TRUE(computer.endDelays.empty());
    ASSERT_EQ(computer.pauses.size(), 1u);
    EXPECT_GE(computer.pauses[0], Computer::kMinPause);
    // A pause can end only on a frame step, so it may overrun the maximum by up to one frame. The
    // tiny extra absorbs rounding.
    EXPECT_LE(computer.pauses[0], Computer::kMaxPause + RoundTable::kFrame + 1e-6);
    // Eleven cards less the one thrown.
    EXPECT_EQ(computer.ListCard().size(), 10u);
}

// The melds 2H 3H 4H, 5S 5D 5C and 9C TC JC, or as written; the king of diamonds is the worst card.
INSTANTIATE_TEST_SUITE_P(
    Table, ComputerDiscard,
    ::testing::Values(
        Discard{GameType::KNOCK_GIN, "2H 3H 4H 5S 5D 5C 9C TC JC 7S KD", "7C", "knock", "7 within 10"},
        Discard{GameType::KNOCK_GIN, "2H 3H 4H 5S 5D 5C 9C TC JC QS KD", "7C", "knock", "10 within 10"},
        Discard{GameType::KNOCK_GIN, "2H 3H 4H 5H 9C TC JC AS 4S 6D KD", "7C", "discard", "11 over 10"},
        Discard{GameType::KNOCK_GIN, "2H 3H 4H 5S 5D 5C 9C TC JC QC KD", "7C", "gin", "gin in knock"},
        Discard{GameType::STRAIGHT_GIN, "2H 3H 4H 5S 5D 5C 9C TC JC AS KD", "7C", "discard",
                "1 with no knocking"},
        Discard{GameType::BIG_GIN, "2H 3H 4H 5S 5D 5C 9C TC JC AS KD", "7C", "discard", "1 with no knocking"},
        Discard{GameType::STRAIGHT_GIN, "2H 3H 4H 5S 5D 5C 9C TC JC QC KD", "7C", "gin", "gin in straight"},
        Discard{GameType::OKLAHOMA, "2H 3H 4H 5S 5D 5C 9C TC JC 7S KD", "3D", "discard", "7 over 3"},
        Discard{GameType::OKLAHOMA, "2H 3H 4H 5S 5D 5C 9C TC JC AS KD", "3D", "knock", "1 within 3"}));

}  // namespace
