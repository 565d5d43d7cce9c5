// The human's seat at the real table against the real computer, touched through the headless driver:
// the taps on the piles' top cards, the hints of a wrong move and the end buttons after the hand is
// rearranged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DrivenTable.h"

namespace {

using PlayerTable = DrivenTable;

const char* kHand10 = "2H 3H 4H 5S 5D 5C 9C TC JC 7S";
const char* kComputer10 = "AS 2S 3S 4D 6D 8D TD QD KH KC";

// Where the two piles' rectangles overlap, one tap on the stock's top card in the draw phase takes one
// card only; in the first turn it takes none and shows the hint.
TEST(PlayerSeat, OneTapWhereThePilesOverlapDrawsOnce) {
    for (bool firstTurn : {false, true}) {
        SCOPED_TRACE(firstTurn ? "first turn" : "draw phase");
        PlayerTable table(GameType::KNOCK_GIN);
        table.deal(kHand10, kComputer10, "QS");
        // The discard pile's rectangle reaches over the stock; the cards stay where they lie.
        table.pile()->setSizeDelta({800, 210});
        if (firstTurn)
            table.human->inFirstTurn([](bool) {});
        else
            table.human->inTurnChooseCard();
        const size_t stock = table.rule->mListCardOnBoard.size();
        Card* top = table.rule->mListCardOnBoard.back();
        ASSERT_TRUE(table.driver.canTap(*top->gameObject()));
        table.tapStock();
        if (firstTurn) {
            EXPECT_EQ(table.hint(), Player::kHintDrawDiscard);
            EXPECT_EQ(table.human->ListCard().size(), 10u);
            EXPECT_TRUE(table.human->CanSelectCard);
        } else {
            ASSERT_EQ(table.human->ListCard().size(), 11u);
            EXPECT_EQ(table.human->ListCard().back(), top);
            EXPECT_EQ(table.rule->mListCardOnBoard.size(), stock - 1);
            EXPECT_FALSE(table.human->CanSelectCard);
        }
        EXPECT_EQ(table.rule->LastCardRecycle()->code(), "QS");
        EXPECT_TRUE(table.cardsConserved());
    }
}

// A tap on a pile's top card draws it, as a tap beside it on the pile's place does.
TEST(PlayerSeat, TapsOnThePilesTopCardsDraw) {
    struct Case {
        const char* name;
        bool stock;
    };
    for (const Case& c : {Case{"stock", true}, Case{"discard pile", false}}) {
        SCOPED_TRACE(c.name);
        PlayerTable table(GameType::KNOCK_GIN);
        table.deal(kHand10, kComputer10, "QS");
        table.human->inTurnChooseCard();
        Card* top = c.stock ? table.rule->mListCardOnBoard.back() : table.rule->LastCardRecycle();
        EXPECT_TRUE(table.driver.tap(*top->gameObject()));
        ASSERT_EQ(table.human->ListCard().size(), 11u);
        EXPECT_EQ(table.human->ListCard().back(), top);
        EXPECT_TRUE(table.human->CanRemoveCard);
        EXPECT_TRUE(table.cardsConserved());
    }
}

// A wrong tap on a pile changes nothing but the hint in the seat's bubble.
TEST(PlayerSeat, WrongTapsShowTheirHint) {
    struct Case {
        const char* name;
        void (*phase)(Player&);
        bool onStock;  // else the discard pile's top card is tapped
        const char* hint;
    };
    const Case cases[] = {
        {"stock in the first turn", [](Player& p) { p.inFirstTurn([](bool) {}); }, true,
         Player::kHintDrawDiscard},
        {"stock in the discard phase", [](Player& p) { p.inTurnRemoveCard(); }, true, Player::kHintPlayCard},
        {"pile in the discard phase", [](Player& p) { p.inTurnRemoveCard(); }, false, Player::kHintPlayCard},
        {"stock out of turn", [](Player&) {}, true, Player::kHintNotYourTurn},
        {"pile out of turn", [](Player&) {}, false, Player::kHintNotYourTurn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerTable table(GameType::KNOCK_GIN);
        table.deal(kHand10, kComputer10, "QS");
        c.phase(*table.human);
        const bool couldDraw = table.human->CanSelectCard;
        if (c.onStock)
            table.tapStock();
        else
            table.tapPile();
        EXPECT_EQ(table.hint(), c.hint);
        EXPECT_EQ(table.human->ListCard().size(), 10u);
        EXPECT_EQ(table.human->CanSelectCard, couldDraw);
        EXPECT_TRUE(table.cardsConserved());
    }
}

// A hand card dropped outside the fan in the draw phase goes to the right end with "Draw a card!"; one
// dropped on another card keeps the order the drag produced.
TEST(PlayerSeat, CardsDraggedInTheDrawPhaseGoBackIntoTheHand) {
    PlayerTable table(GameType::KNOCK_GIN);
    table.deal(kHand10, kComputer10, "QS");
    table.human->inTurnChooseCard();
    Card* first = table.human->ListCard().front();
    table.driver.drag(*first->gameObject(), *table.pile());
    EXPECT_EQ(table.human->ListCard().back(), first);
    EXPECT_EQ(table.hint(), Player::kHintDrawCard);
    EXPECT_TRUE(table.human->CanSelectCard);
    EXPECT_EQ(table.human->ListCard().size(), 10u);

    Card* last = table.human->ListCard().back();
    Card* target = table.human->ListCard()[3];
    table.driver.drag(*last->gameObject(), *target->gameObject());
    const CardList& hand = table.human->ListCard();
    EXPECT_EQ(std::find(hand.begin(), hand.end(), last) - hand.begin(), 3);
    EXPECT_EQ(hand[4], target);
    EXPECT_TRUE(table.cardsConserved());
}

// After a card is released in the hand in the discard phase, exactly the end button the hand allows
// shows, whatever was shown before.
TEST(PlayerSeat, RearrangementShowsOnlyTheButtonTheHandAllows) {
    struct Case {
        GameType type;
        const char* hand;  // 11 cards
        const char* shown;
    };
    const Case cases[] = {
        {GameType::BIG_GIN, "2H 3H 4H 5H 6D 6C 6S 9C TC JC QC", "Big Gin"},
        {GameType::BIG_GIN, "2H 3H 4H 5H 6D 6C 6S 9C TC JC KD", "Gin"},
        {GameType::BIG_GIN, "2H 3H 4H 5H 6D 6C 6S 9C TC KS KD", ""},
        {GameType::KNOCK_GIN, "2H 3H 4H 5H 6D 6C 6S 9C TC JC KD", "Gin"},
        {GameType::KNOCK_GIN, "2H 3H 4H 5H 6D 6C 6S AS AD 2C KD", "Knock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        PlayerTable table(c.type);
        table.deal(c.hand, "AH 7H 9H 2D 4D 8D 3C 5C 7S 9S", "QS");
        table.human->inTurnRemoveCard();
        for (const char* button : {"Knock", "Gin", "Big Gin"})
            table.buttons[button] = true;
        // The first card dropped beside the fan, away from the discard area.
        Card* first = table.human->ListCard().front();
        table.driver.drag(*first->gameObject(), *table.screen->findChild("txtMode"));
        for (const char* button : {"Knock", "Gin", "Big Gin"})
            EXPECT_EQ(table.shown(button), std::string(c.shown) == button) << button;
        EXPECT_EQ(table.human->ListCard().size(), 11u);
        EXPECT_TRUE(table.human->CanRemoveCard);
    }
}

}  // namespace
