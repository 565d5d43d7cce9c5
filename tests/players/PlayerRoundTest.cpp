// Whole matches between the real computer and the real human seat, the human's moves made only through
// the headless driver's taps and drags on the cards, the piles and the buttons, through the real hit
// test: draws by tapping either pile and by sliding the discard card into the hand, rearranging by
// dragging, discarding by dragging onto the discard area, the end buttons and Pass. Along the way the
// person tries the wrong moves and sees their hints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "DrivenTable.h"

namespace {

// What the person did and saw over a match.
struct Seen {
    std::map<std::string, int> counts;
    void operator()(const std::string& what) { ++counts[what]; }
    int operator[](const std::string& what) const {
        auto found = counts.find(what);
        return found == counts.end() ? 0 : found->second;
    }
    void add(const Seen& other) {
        for (const auto& [what, count] : other.counts)
            counts[what] += count;
    }
};

std::multiset<std::string> handOf(const BasePlayer& seat) {
    std::multiset<std::string> codes;
    for (const Card* card : seat.ListCard())
        codes.insert(card->code());
    return codes;
}

struct MatchTable : DrivenTable {
    Seen seen;
    int moves = 0;       // the human's draws from the pile so far, to vary the way it takes them
    int firstTurns = 0;  // the up-cards offered to the human so far
    // Once per round: the wrong moves tried, and the hand rearranged.
    bool triedFirstTurnStock = false, triedDrawPhaseDrag = false, triedDiscardPhaseTap = false;
    bool triedIdleTap = false, triedOutOfTurnDrag = false, rearranged = false;
    bool passed = false;
    static constexpr double kSettle = 0.6;  // longer than any card's move

    using DrivenTable::DrivenTable;

    void newRound() {
        triedFirstTurnStock = triedDrawPhaseDrag = triedDiscardPhaseTap = false;
        triedIdleTap = triedOutOfTurnDrag = rearranged = passed = false;
    }

    // The person's eye for a card: one that completes a meld with two cards of the hand.
    bool wanted(const Card* card) const {
        if (!card) return false;
        auto holds = [this](int rank, CardType suit) {
            for (const Card* held : human->ListCard())
                if (held->NumberCardName == rank && held->_CardType == suit) return true;
            return false;
        };
        int sameRank = 0;
        for (const Card* held : human->ListCard())
            sameRank += held->_CardName == card->_CardName ? 1 : 0;
        const int r = card->NumberCardName;
        const CardType suit = card->_CardType;
        return sameRank >= 2 || (holds(r - 1, suit) && holds(r + 1, suit)) ||
               (holds(r - 1, suit) && holds(r - 2, suit)) || (holds(r + 1, suit) && holds(r + 2, suit));
    }

    // A wrong move: the hint shows and nothing else changes.
    void expectHint(const char* hint, const std::multiset<std::string>& hand, const char* what) {
        EXPECT_EQ(this->hint(), hint) << what;
        EXPECT_EQ(handOf(*human), hand) << what;
        seen(what);
    }

    void firstTurn() {
        const auto hand = handOf(*human);
        // In every round, not only the first, the offered up-card lies open to the finger.
        if (Card* offered = rule->LastCardRecycle()) {
            EXPECT_TRUE(driver.canTap(*offered->gameObject())) << "the up-card is covered";
        }
        if (!triedFirstTurnStock) {
            triedFirstTurnStock = true;
            clearHint();
            tapStock();
            expectHint(Player::kHintDrawDiscard, hand, "stock tapped in the first turn");
            EXPECT_TRUE(human->CanSelectCard && human->IsFirstTurn);
            return;
        }
        // Now and then the up-card is taken whatever it is.
        if (!wanted(rule->LastCardRecycle()) && firstTurns++ % 3 != 1) {
            EXPECT_TRUE(driver.tap("btnPass"));
            EXPECT_FALSE(human->IsFirstTurn);
            EXPECT_FALSE(driver.isActive("btnPass"));
            passed = true;
            seen("passed");
            return;
        }
        Card* upcard = rule->LastCardRecycle();
        tapPile();
        EXPECT_EQ(human->ListCard().size(), 11u);
        EXPECT_EQ(human->ListCard().back(), upcard) << "a tapped card lands at the right end";
        seen("took the up-card");
    }

    // The computer thinks over the up-card the human passed: the human drags it out of turn.
    void dragUpcardOutOfTurn() {
        triedOutOfTurnDrag = true;
        Card* upcard = rule->LastCardRecycle();
        if (!upcard || !driver.canTap(*upcard->gameObject())) return;
        const auto hand = handOf(*human);
        clearHint();
        driver.drag(*upcard->gameObject(), *human->ListCard()[5]->gameObject());
        expectHint(Player::kHintNotYourTurn, hand, "up-card dragged out of turn");
        EXPECT_EQ(rule->LastCardRecycle(), upcard);
    }

    void draw() {
        if (!triedDrawPhaseDrag) {
            // A hand card dropped on the discard area in the draw phase goes back, to the right end.
            triedDrawPhaseDrag = true;
            const auto hand = handOf(*human);
            Card* card = human->ListCard().front();
            clearHint();
            driver.drag(*card->gameObject(), *pile());
            expectHint(Player::kHintDrawCard, hand, "card dragged in the draw phase");
            EXPECT_EQ(human->ListCard().back(), card);
            EXPECT_TRUE(human->CanSelectCard);
            return;
        }
        Card* top = rule->LastCardRecycle();
        const size_t stock = rule->mListCardOnBoard.size();
        // The pile's card when it joins a card of the hand, taken by a tap or a drag in turn.
        const int way = wanted(top) ? 1 + moves++ % 2 : 0;
        switch (way) {
            case 0:
                tapStock();
                EXPECT_EQ(rule->mListCardOnBoard.size(), stock - 1);
                seen("drew by tapping the stock");
                break;
            case 1:
                tapPile();
                EXPECT_EQ(human->ListCard().back(), top) << "a tapped card lands at the right end";
                seen("drew by tapping the pile");
                break;
            default: {
                // In every round, not only the first, the offered card lies open to the finger.
                EXPECT_TRUE(driver.canTap(*top->gameObject())) << "the discard card is covered";
                // Dropped on the middle of the fan, the card lands beside the card it was dropped on (the
                // raised neighbours decide which side), not at the right end as a tapped one does.
                Card* target = human->ListCard()[human->ListCard().size() / 2];
                driver.drag(*top->gameObject(), *target->gameObject());
                const auto& hand = human->ListCard();
                const long at = std::find(hand.begin(), hand.end(), top) - hand.begin();
                const long by = std::find(hand.begin(), hand.end(), target) - hand.begin();
                EXPECT_EQ(std::abs(at - by), 1) << "a dropped card lands where it was dropped";
                seen("drew by dragging the discard card into the hand");
            }
        }
        EXPECT_EQ(human->ListCard().size(), 11u);
        EXPECT_TRUE(human->CanRemoveCard);
    }

    void discard() {
        for (const char* button : {"btnBigGin", "btnGin", "btnKnock"})
            if (driver.isActive(button)) {
                EXPECT_TRUE(driver.tap(button));
                seen(std::string("pressed ") + button);
                return;
            }
        const auto hand = handOf(*human);
        if (!triedDiscardPhaseTap) {
            triedDiscardPhaseTap = true;
            clearHint();
            tapPile();
            expectHint(Player::kHintPlayCard, hand, "pile tapped in the discard phase");
            return;
        }
        if (!rearranged) {
            rearranged = true;
            Card* first = human->ListCard().front();
            driver.drag(*first->gameObject(), *human->ListCard()[5]->gameObject());
            EXPECT_EQ(handOf(*human), hand);
            EXPECT_NE(human->ListCard().front(), first);
            EXPECT_TRUE(human->CanRemoveCard);
            seen("rearranged the hand");
            return;
        }
        human->checkPoint(true);
        CardList odd = human->ListOddAfterSort();
        Card* worst = odd.empty() ? human->ListCard().back() : odd.back();
        const size_t stock = rule->mListCardOnBoard.size();
        driver.drag(*worst->gameObject(), *pile());
        EXPECT_EQ(human->ListCard().size(), 10u);
        EXPECT_FALSE(human->CanRemoveCard);
        if (stock > 2) {
            EXPECT_EQ(rule->LastCardRecycle(), worst);
        }
        seen("discarded by dragging onto the pile");
    }

    void idle() {
        if (triedIdleTap || computer->ListCard().size() != 10 || passed) return;
        triedIdleTap = true;
        const auto hand = handOf(*human);
        clearHint();
        tapPile();
        expectHint(Player::kHintNotYourTurn, hand, "pile tapped out of turn");
    }

    void move() {
        if (human->IsFirstTurn && human->CanSelectCard)
            firstTurn();
        else if (passed && computer->IsFirstTurn && !triedOutOfTurnDrag)
            dragUpcardOutOfTurn();
        else if (human->CanSelectCard)
            draw();
        else if (human->CanRemoveCard)
            discard();
        else
            idle();
    }

    // What changes when a move is made; a person waits for the cards to land before the next one.
    auto table() const {
        return std::tuple(human->CanSelectCard, human->CanRemoveCard, human->IsFirstTurn,
                          computer->CanSelectCard, computer->CanRemoveCard, computer->IsFirstTurn,
                          rule->mListCardOnBoard.size(), rule->mListCardRecycle.size(),
                          human->ListCard().size());
    }

    bool playRound(double seconds = 900) {
        newRound();
        const size_t before = summaries.size();
        auto last = table();
        double calm = 0;  // seconds since the last change
        for (double t = 0; t < seconds; t += kFrame) {
            driver.step();
            EXPECT_TRUE(cardsConserved());
            if (summaries.size() > before) return true;
            if (rule->IsRoundOver() || rule->IsDealing()) continue;
            calm = table() == last ? calm + kFrame : 0;
            last = table();
            if (calm < kSettle) continue;
            move();
            EXPECT_TRUE(cardsConserved());
        }
        ADD_FAILURE() << "no round scored: human " << human->ListCard().size() << " draw "
                      << human->CanSelectCard << " discard " << human->CanRemoveCard;
        return false;
    }

    // Rounds until the match is won; false when a round was not scored.
    bool playMatch(int mostRounds = 20) {
        rule->startGame(true);
        for (int round = 0; round < mostRounds; ++round) {
            if (!playRound()) return false;
            const RoundSummary& summary = summaries.back();
            seen(summary.winner == RoundSummary::Seat::Human      ? "human won a round"
                 : summary.winner == RoundSummary::Seat::Computer ? "computer won a round"
                                                                  : "drawn round");
            waitForResult();
            if (!matchPanel->shown.empty()) {
                seen("match over");
                return true;
            }
            roundPanel->pressContinue();
        }
        return true;
    }
};

class PlayerMatch : public ::testing::TestWithParam<GameType> {};

TEST_P(PlayerMatch, HumanPlaysWholeMatchesThroughTheDriver) {
    Seen seen;
    int passShown = 0, passHidden = 0;
    for (std::uint64_t seed : {3u, 11u, 29u, 58u}) {
        SCOPED_TRACE(seed);
        MatchTable table(GetParam(), seed);
        ASSERT_TRUE(table.playMatch());
        seen.add(table.seen);
        // The opponent thought over every move for 1.5 to 3 seconds of game time, the human's moves
        // between its own notwithstanding.
        EXPECT_FALSE(table.computer->pauses.empty());
        for (double pause : table.computer->pauses) {
            EXPECT_GE(pause, Computer::kMinPause);
            EXPECT_LE(pause, Computer::kMaxPause + RoundTable::kFrame + 1e-6);
        }
        passShown += table.passShown;
        passHidden += table.passHidden;
    }
    for (const char* what :
         {"stock tapped in the first turn", "card dragged in the draw phase",
          "pile tapped in the discard phase", "pile tapped out of turn", "up-card dragged out of turn",
          "passed", "took the up-card", "drew by tapping the stock", "drew by tapping the pile",
          "drew by dragging the discard card into the hand", "rearranged the hand",
          "discarded by dragging onto the pile", "human won a round", "computer won a round", "match over"})
        EXPECT_GT(seen[what], 0) << what;
    // The Pass button is asked for at every first turn of the human and hidden after each answer.
    EXPECT_GT(passShown, 0);
    EXPECT_GE(passHidden, passShown);
    for (const auto& [what, count] : seen.counts) {
        std::string key = what;
        std::replace(key.begin(), key.end(), ' ', '_');
        RecordProperty(key, count);
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, PlayerMatch,
                         ::testing::Values(GameType::KNOCK_GIN, GameType::STRAIGHT_GIN, GameType::BIG_GIN,
                                           GameType::OKLAHOMA));

}  // namespace
