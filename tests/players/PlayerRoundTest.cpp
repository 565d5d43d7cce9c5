// Whole rounds between the real computer and the real human seat, the human's moves made through the
// headless driver's taps and drags on the piles and the cards, through the real hit test.
#include <gtest/gtest.h>

#include <utility>

#include "ComputerSeatTable.h"
#include "Player.h"
#include "platform/headless/Driver.h"
#include "platform/ui/Canvas.h"

namespace {

struct DrivenTable : RoundTableOf<TimedComputer, Player> {
    platform::headless::Driver driver;
    int hintsSeen = 0;

    DrivenTable(GameType type, std::uint64_t seed)
        : RoundTableOf<TimedComputer, Player>(type, seed, 100, dressSeatPlace), driver(*world, kFrame) {
        // The screen as the screen manager shows it: a root canvas that takes touches.
        screen->addComponent<platform::Canvas>();
        screen->addComponent<platform::GraphicRaycaster>();
        driver.step();
    }

    platform::GameObject* stock() const { return screen->findChild("imgCardShadowOnboard"); }
    platform::GameObject* pile() const { return screen->findChild("imgCardShadowRecycle"); }

    // A tap on a pile, handed to the controller's table tap at the pile's centre: through the hit test
    // the press is taken by the pile's top card (a card takes presses) and no click reaches the table.
    void tapPile(platform::GameObject* marker) {
        platform::PointerEventData event;
        event.position = platform::headless::Driver::centreOf(*marker);
        rule->onPointerClick(event);
        driver.step();
    }

    // One move of the human, as a person would make it; false when it is not the human's move.
    bool move() {
        if (human->CanSelectCard) {
            Card* upcard = rule->LastCardRecycle();
            if (human->IsFirstTurn || !upcard) {
                // The stock is refused in the first turn: the hint shows, then the pile is tapped.
                tapPile(stock());
                if (human->IsFirstTurn && human->CanSelectCard) {
                    auto* box = dynamic_cast<AIMessage*>(human->mAIMessController.get());
                    EXPECT_EQ(box ? box->message() : "", Player::kHintDrawDiscard);
                    ++hintsSeen;
                    tapPile(pile());
                }
            } else if (rule->mListCardOnBoard.size() % 2 == 0) {
                tapPile(stock());
            } else {
                // The discard card slid into the middle of the hand.
                Card* middle = human->ListCard()[human->ListCard().size() / 2];
                driver.drag(*upcard->gameObject(), *middle->gameObject());
            }
            return true;
        }
        if (human->CanRemoveCard) {
            if (pressEndButton()) return true;
            human->checkPoint(true);
            CardList odd = human->ListOddAfterSort();
            Card* worst = odd.empty() ? human->ListCard().back() : odd.back();
            driver.drag(*worst->gameObject(), *pile());
            return true;
        }
        return false;
    }

    bool playDrivenRound(double seconds = 900) {
        const size_t before = summaries.size();
        for (double t = 0; t < seconds; t += kFrame) {
            driver.step();
            EXPECT_TRUE(cardsConserved());
            if (summaries.size() > before) return true;
            if (rule->IsRoundOver() || rule->IsDealing()) continue;
            move();
        }
        ADD_FAILURE() << "no round scored: human " << human->ListCard().size() << " draw "
                      << human->CanSelectCard << " discard " << human->CanRemoveCard;
        return false;
    }
};

class PlayerRound : public ::testing::TestWithParam<GameType> {};

TEST_P(PlayerRound, HumanPlaysThroughTheDriver) {
    int humanWon = 0;
    int hints = 0;
    for (std::uint64_t seed : {3u, 11u}) {
        SCOPED_TRACE(seed);
        DrivenTable table(GetParam(), seed);
        table.rule->startGame(true);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(table.playDrivenRound());
            if (table.summaries.back().winner == RoundSummary::Seat::Human) ++humanWon;
            table.waitForResult();
            if (!table.matchPanel->shown.empty()) break;
            hints += std::exchange(table.hintsSeen, 0);
            table.roundPanel->pressContinue();
        }
    }
    RecordProperty("human_won", humanWon);
    RecordProperty("first_turn_hints", hints);
}

INSTANTIATE_TEST_SUITE_P(Variants, PlayerRound,
                         ::testing::Values(GameType::KNOCK_GIN, GameType::STRAIGHT_GIN, GameType::BIG_GIN,
                                           GameType::OKLAHOMA));

}  // namespace
