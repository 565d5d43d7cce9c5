// The human's seat at the real table against the real computer: the taps on the piles, the hints of a
// wrong move and the end buttons after the hand is rearranged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComputerSeatTable.h"
#include "Player.h"
#include "platform/headless/Driver.h"

namespace {

struct PlayerTable : RoundTableOf<TimedComputer, Player> {
    explicit PlayerTable(GameType type, std::uint64_t seed = 0x5EED)
        : RoundTableOf<TimedComputer, Player>(type, seed, 100, dressSeatPlace) {}

    // A set position, the human in the phase given; no sequence of the deal runs.
    void deal(const std::string& humanHand, const std::string& computerHand, const std::string& upcard) {
        rule->startGame(true);
        ASSERT_TRUE(rule->dealPosition(codes(humanHand), codes(computerHand), codes(upcard).front()));
        world->step(kFrame);
    }
    platform::PointerEventData tapAt(platform::GameObject* object) const {
        platform::PointerEventData event;
        event.position = platform::headless::Driver::centreOf(*object);
        return event;
    }
    void tap(platform::GameObject* object) {
        platform::PointerEventData event = tapAt(object);
        rule->onPointerClick(event);
        world->step(kFrame);
    }
    platform::GameObject* stock() const { return screen->findChild("imgCardShadowOnboard"); }
    platform::GameObject* pile() const { return screen->findChild("imgCardShadowRecycle"); }
    std::string bubble() const {
        auto* box = dynamic_cast<AIMessage*>(human->mAIMessController.get());
        return box ? box->message() : "<no bubble>";
    }
};

const char* kHand10 = "2H 3H 4H 5S 5D 5C 9C TC JC 7S";
const char* kComputer10 = "AS 2S 3S 4D 6D 8D TD QD KH KC";

// Where the two piles' rectangles overlap, one tap in the draw phase takes one card only.
TEST(PlayerSeat, OneTapWhereThePilesOverlapDrawsOnce) {
    PlayerTable table(GameType::KNOCK_GIN);
    table.deal(kHand10, kComputer10, "QS");
    table.pile()->setPosition(table.stock()->position());
    table.human->inTurnChooseCard();
    const size_t stock = table.rule->mListCardOnBoard.size();
    table.tap(table.stock());
    EXPECT_EQ(table.human->ListCard().size(), 11u);
    EXPECT_EQ(table.rule->mListCardOnBoard.size(), stock - 1);
    EXPECT_FALSE(table.human->CanSelectCard);
    EXPECT_TRUE(table.cardsConserved());
}

TEST(PlayerSeat, TapOnThePileTakesTheUpcard) {
    PlayerTable table(GameType::KNOCK_GIN);
    table.deal(kHand10, kComputer10, "QS");
    table.human->inTurnChooseCard();
    table.tap(table.pile());
    ASSERT_EQ(table.human->ListCard().size(), 11u);
    EXPECT_EQ(table.human->ListCard().back()->code(), "QS");
    EXPECT_TRUE(table.cardsConserved());
}

// A wrong move changes nothing but the hint in the seat's bubble.
TEST(PlayerSeat, WrongMovesShowTheirHint) {
    struct Case {
        const char* name;
        void (*phase)(Player&);
        bool onStock;  // else the offered card is pressed
        const char* hint;
    };
    const Case cases[] = {
        {"stock in the first turn", [](Player& p) { p.inFirstTurn([](bool) {}); }, true,
         Player::kHintDrawDiscard},
        {"pile in the discard phase", [](Player& p) { p.inTurnRemoveCard(); }, true, Player::kHintPlayCard},
        {"stock out of turn", [](Player&) {}, true, Player::kHintNotYourTurn},
        {"upcard dragged out of turn", [](Player&) {}, false, Player::kHintNotYourTurn},
        {"upcard dragged in the discard phase", [](Player& p) { p.inTurnRemoveCard(); }, false,
         Player::kHintPlayCard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerTable table(GameType::KNOCK_GIN);
        table.deal(kHand10, kComputer10, "QS");
        c.phase(*table.human);
        const bool couldDraw = table.human->CanSelectCard;
        if (c.onStock) {
            table.tap(table.stock());
        } else {
            Card* upcard = table.rule->LastCardRecycle();
            platform::PointerEventData event = table.tapAt(upcard->gameObject());
            table.human->onPointDownCardRecycle(upcard, event);
            table.human->onDragCardRecycle(upcard, event);
        }
        EXPECT_EQ(table.bubble(), c.hint);
        EXPECT_EQ(table.human->ListCard().size(), 10u);
        EXPECT_EQ(table.human->CanSelectCard, couldDraw);
        EXPECT_TRUE(table.cardsConserved());
    }
}

// A hand card put back in the draw phase goes to the right end with "Draw a card!".
TEST(PlayerSeat, CardPutBackInTheDrawPhaseGoesRightWithHint) {
    PlayerTable table(GameType::KNOCK_GIN);
    table.deal(kHand10, kComputer10, "QS");
    table.human->inTurnChooseCard();
    Card* first = table.human->ListCard().front();
    platform::PointerEventData event;
    event.position = {-5000, -5000};
    first->OnEventPointDown(first, event);
    first->OnEventDrag(first, event);
    first->OnEventPointUp(first, event);
    EXPECT_EQ(table.human->ListCard().back(), first);
    EXPECT_EQ(table.bubble(), Player::kHintDrawCard);
    EXPECT_TRUE(table.human->CanSelectCard);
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
        Card* first = table.human->ListCard().front();
        platform::PointerEventData event;
        event.position = {-5000, -5000};
        first->OnEventPointDown(first, event);
        first->OnEventDrag(first, event);
        first->OnEventPointUp(first, event);
        for (const char* button : {"Knock", "Gin", "Big Gin"})
            EXPECT_EQ(table.shown(button), std::string(c.shown) == button) << button;
        EXPECT_EQ(table.human->ListCard().size(), 11u);
        EXPECT_TRUE(table.human->CanRemoveCard);
    }
}

}  // namespace
