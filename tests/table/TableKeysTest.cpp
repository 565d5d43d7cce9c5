// The card table played from the keyboard: the keys go through the requests the taps and drags make,
// so they are refused out of their phase exactly as those are, and a popup over the table takes them all.
#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AIMessage.h"
#include "Card.h"
#include "CardIdentity.h"
#include "HumanPolicy.h"
#include "Player.h"
#include "TableScreen.h"
#include "platform/ui/Key.h"

using platform::Key;
using platform::Modifiers;

namespace {

std::vector<CardCode> codes(const std::string& text) {
    std::vector<CardCode> result;
    std::istringstream words(text);
    for (std::string word; words >> word;)
        if (auto code = parseCardCode(word))
            result.push_back(*code);
        else
            ADD_FAILURE() << "no card " << word;
    return result;
}

struct TableKeysTest : TableScreen {
    Card* focused() const { return screen()->mKeys.Focused(); }
    // The ring shows over that card.
    bool ringedOver(const Card* card) const {
        const platform::GameObject* ring = screen()->mKeys.Ring();
        if (!ring || !card || !ring->activeInHierarchy()) return false;
        const platform::Vec3 at = ring->position();
        const platform::Vec3 over = card->gameObject()->position();
        return std::abs(at.x - over.x) < 0.5f && std::abs(at.y - over.y) < 0.5f;
    }
    int indexIn(const Card* card) const {
        const CardList& hand = human()->ListCard();
        auto it = std::find(hand.begin(), hand.end(), card);
        return it == hand.end() ? -1 : static_cast<int>(it - hand.begin());
    }
    // Moves the ring onto the card with the arrows, as a player would; false when it never got there.
    bool focusOn(const Card* card) {
        for (int press = 0; press < 24 && focused() != card; ++press) {
            const int from = focused() ? indexIn(focused()) : -1;
            driver->pressKey(from >= 0 && from > indexIn(card) ? Key::Left : Key::Right);
        }
        return focused() == card;
    }
    AIMessage* bubble() const { return dynamic_cast<AIMessage*>(human()->mAIMessController.get()); }
    std::string hint() const { return bubble() && bubble()->isShowing() ? bubble()->message() : ""; }
    // A new match, played on by no one until the human may draw: in the first turn (offered the up-card
    // first, which depends on the deal) or in a later one. Tries a few matches for the first turn.
    bool reachDrawPhase(bool firstTurn) {
        for (int match = 0; match < 6; ++match) {
            // No interstitial in the way, and the gold for one more stake.
            profile().resetCountDownInterstitialAds();
            profile().addCoin(1000);
            if (!leaveThroughThePauseDialog() || !waitForDeal()) return false;
            const bool came = driver->runUntil(
                [&] { return human()->CanSelectCard || (firstTurn && rule()->mPlayer2->CanRemoveCard); },
                1200);
            if (came && human()->CanSelectCard && human()->IsFirstTurn == firstTurn) return true;
            if (!firstTurn && came && !human()->CanSelectCard) {
                // The computer took the up-card: the human's draw follows its discard.
                if (driver->runUntil([&] { return human()->CanSelectCard; }, 1200)) return true;
            }
        }
        return false;
    }
    bool shown(const char* path) const { return driver->isActive(path); }

    // The human's turn, with nothing on its way and no popup: the table waits for a key.
    bool humansMove() const {
        BaseGameRule* r = rule();
        return r && !r->IsRoundOver() && !r->IsDealing() && !manager->TopmostPopup() &&
               (human()->CanSelectCard || human()->CanRemoveCard);
    }
};

// One whole match with nothing but keys: the arrows and Enter discard, Space and D draw, P passes, K, G
// and B end rounds, and Tab and Enter press Continue on each round's result.
TEST_F(TableKeysTest, AWholeMatchIsPlayedByKeysAlone) {
    HumanPolicy choices(*driver);  // only its choices are used: which card to take, which to throw
    int keyMoves = 0;
    bool pressedSomethingWithTab = false;
    for (int frame = 0; frame < 60 * 60 * 30 && !shown("GameScene/pnlWinLose"); ++frame) {
        // No interstitial comes between these rounds, so the match is played by keys alone.
        profile().resetCountDownInterstitialAds();
        if (MyTrellisPopup* popup = manager->TopmostPopup(); popup && popup->State() == EBaseState::Update) {
            driver->pressKey(Key::Escape);  // the rating prompt, declined as the back key declines it
            continue;
        }
        if (shown("GameScene/pnlEndRound/btnContinue") &&
            driver->canTap("GameScene/pnlEndRound/btnContinue")) {
            platform::GameObject* next = driver->find("GameScene/pnlEndRound/btnContinue");
            for (int tab = 0; tab < 12 && manager->KeyNavigator().Focused() != next; ++tab)
                driver->pressKey(Key::Tab);
            ASSERT_EQ(manager->KeyNavigator().Focused(), next) << "Tab never reached Continue";
            driver->pressKey(Key::Enter);
            pressedSomethingWithTab = true;
            driver->advance(0.5);
            continue;
        }
        if (!humansMove()) {
            driver->step();
            continue;
        }
        Player& seat = dynamic_cast<Player&>(*human());
        if (seat.CanSelectCard) {
            Card* up = rule()->LastCardRecycle();
            if (up && choices.wouldMeld(seat.ListCard(), up))
                driver->pressKey(Key::D);
            else
                driver->pressKey(seat.IsFirstTurn && shown("GameScene/btnPass") ? Key::P : Key::Space);
        } else if (shown("GameScene/btnBigGin")) {
            driver->pressKey(Key::B);
        } else if (shown("GameScene/btnGin")) {
            driver->pressKey(Key::G);
        } else if (shown("GameScene/btnKnock")) {
            driver->pressKey(Key::K);
        } else {
            ASSERT_TRUE(focusOn(HumanPolicy::highestDeadwood(*rule())));
            driver->pressKey(Key::Enter);
        }
        ++keyMoves;
        driver->advance(HumanPolicy::kPauseBetweenMoves);
    }
    ASSERT_TRUE(shown("GameScene/pnlWinLose")) << "the match never ended";
    EXPECT_TRUE(pressedSomethingWithTab) << "the match had more than one round";
    EXPECT_GT(keyMoves, 10);
    const bool humanWon = human()->CurrentPoint >= 100;
    EXPECT_NE(humanWon, rule()->mPlayer2->CurrentPoint >= 100) << "exactly one seat reaches the target";
}

// Every key of the table, pressed where it may not act, is refused as its tap or drag is: the same hint
// (or none), and the hand, the piles and the phase stay as they were.
TEST_F(TableKeysTest, EveryKeyOutOfItsPhaseIsRefusedAsItsTapWouldBe) {
    enum class Phase { ComputersTurn, FirstTurn, Draw, Discard };
    struct Case {
        Key key;
        Phase phase;
        const char* hint;  // "" when the refusal shows nothing
        const char* why;
    };
    const Case cases[] = {
        {Key::Space, Phase::ComputersTurn, Player::kHintNotYourTurn, "the stock tapped out of turn"},
        {Key::D, Phase::ComputersTurn, Player::kHintNotYourTurn, "the discard tapped out of turn"},
        {Key::Enter, Phase::ComputersTurn, "", "a card dropped on the pile out of turn goes back silently"},
        {Key::P, Phase::ComputersTurn, "", "no Pass button is shown"},
        {Key::K, Phase::ComputersTurn, "", "no Knock button is shown"},
        {Key::G, Phase::ComputersTurn, "", "no Gin button is shown"},
        {Key::B, Phase::ComputersTurn, "", "no Big Gin button is shown"},
        {Key::Space, Phase::FirstTurn, Player::kHintDrawDiscard,
         "the stock may not be drawn in the first turn"},
        {Key::Enter, Phase::FirstTurn, Player::kHintDrawCard, "a card dropped on the pile before the draw"},
        {Key::K, Phase::FirstTurn, "", "no Knock before the draw"},
        {Key::P, Phase::Draw, "", "Pass is only for the first turn"},
        {Key::Enter, Phase::Draw, Player::kHintDrawCard, "a card dropped on the pile before the draw"},
        {Key::G, Phase::Draw, "", "no Gin before the draw"},
        {Key::Space, Phase::Discard, Player::kHintPlayCard, "the stock tapped after the draw"},
        {Key::D, Phase::Discard, Player::kHintPlayCard, "the discard tapped after the draw"},
        {Key::P, Phase::Discard, "", "Pass is gone after the draw"},
        {Key::K, Phase::Discard, "", "this hand may not knock"},
        {Key::B, Phase::Discard, "", "this hand is no Big Gin"},
    };
    // A hand far from knocking: every refusal leaves it as it is.
    const std::string hand10 = "KS QH JD 9C 7S 5H 3D 2C KD QC";
    const std::string computer10 = "KH QD JC 9S 7D 5C 3S 2D KC JH";
    std::optional<Phase> reached;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(platform::keyName(c.key)) + ": " + c.why);
        switch (c.phase) {
            case Phase::ComputersTurn:
                ASSERT_TRUE(
                    rule()->dealPosition(codes(hand10), codes(computer10 + " QS"), codes("8H").front()));
                break;
            case Phase::Discard:
                ASSERT_TRUE(
                    rule()->dealPosition(codes(hand10 + " 8H"), codes(computer10), codes("QS").front()));
                break;
            case Phase::FirstTurn:
            case Phase::Draw:
                // A refusal changes nothing, so the cases of one phase share its table.
                if (reached == c.phase) break;
                ASSERT_TRUE(reachDrawPhase(c.phase == Phase::FirstTurn)) << "the phase never came";
                break;
        }
        reached = c.phase;
        driver->step();
        driver->pressKey(Key::Right);  // a card is ringed, for Enter
        ASSERT_NE(focused(), nullptr);
        bubble()->clear();
        const CardList handBefore = human()->ListCard();
        const size_t stock = rule()->mListCardOnBoard.size();
        const size_t pile = rule()->mListCardRecycle.size();
        const bool draw = human()->CanSelectCard;
        const bool discard = human()->CanRemoveCard;
        driver->pressKey(c.key);
        EXPECT_EQ(hint(), c.hint);
        EXPECT_EQ(human()->ListCard(), handBefore);
        EXPECT_EQ(rule()->mListCardOnBoard.size(), stock);
        EXPECT_EQ(rule()->mListCardRecycle.size(), pile);
        EXPECT_EQ(human()->CanSelectCard, draw);
        EXPECT_EQ(human()->CanRemoveCard, discard);
    }
}

// The keys that act: the ring moves and moves its card, O sorts, Enter discards the ringed card and the
// ring goes on to the card now in its place.
TEST_F(TableKeysTest, TheRingMovesItsCardAndEnterDiscardsIt) {
    ASSERT_TRUE(rule()->dealPosition(codes("KS QH JD 9C 7S 5H 3D 2C KD QC 8H"),
                                     codes("AH 2H 3H 4S 5S 6S 8D 9D TD JH"), codes("QS").front()));
    driver->step();
    EXPECT_EQ(focused(), nullptr) << "no focus before the first arrow";
    driver->pressKey(Key::Left);
    Card* last = human()->ListCard().back();
    ASSERT_EQ(focused(), last) << "the first Left rings the last card";
    EXPECT_TRUE(ringedOver(last));
    driver->pressKey(Key::Left, Modifiers::withShift());
    EXPECT_EQ(indexIn(last), 9) << "Shift+Left moved the card one place";
    EXPECT_EQ(focused(), last) << "the ring moves with it";
    driver->pressKey(Key::Left);
    EXPECT_EQ(indexIn(focused()), 8);
    EXPECT_TRUE(ringedOver(focused()));
    EXPECT_FALSE(ringedOver(last));
    Card* thrown = focused();
    driver->pressKey(Key::Enter);
    EXPECT_EQ(rule()->LastCardRecycle(), thrown);
    EXPECT_EQ(human()->ListCard().size(), 10u);
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(indexIn(focused()), 8) << "the ring stays at its place";
    driver->advance(0.6);  // the hand closes the gap
    EXPECT_TRUE(ringedOver(focused()));
    const platform::GameObject* ring = screen()->mKeys.Ring();
    for (const Card* card : human()->ListCard())
        EXPECT_LT(card->gameObject()->siblingIndex(), ring->siblingIndex()) << "no card lies over the ring";
}

// While a popup is open the table takes no key; Escape opens the pause dialog and closes it again.
TEST_F(TableKeysTest, APopupOverTheTableTakesEveryKey) {
    ASSERT_TRUE(driver->runUntil([&] { return humansMove(); }, 1200));
    driver->pressKey(Key::Escape);
    ASSERT_TRUE(driver->runUntil([&] { return popupShown(EPopupID::DialogEsc); }));
    const CardList handBefore = human()->ListCard();
    const size_t stock = rule()->mListCardOnBoard.size();
    bubble()->clear();
    for (Key key : {Key::Right, Key::Space, Key::D, Key::P, Key::O, Key::Enter})
        driver->pressKey(key);
    driver->pressKey(Key::Right, Modifiers::withShift());
    EXPECT_EQ(focused(), nullptr);
    EXPECT_EQ(screen()->mKeys.Ring(), nullptr);
    EXPECT_EQ(human()->ListCard(), handBefore);
    EXPECT_EQ(rule()->mListCardOnBoard.size(), stock);
    EXPECT_EQ(hint(), "");
    EXPECT_TRUE(popupShown(EPopupID::DialogEsc));
    driver->pressKey(Key::Escape);
    ASSERT_TRUE(driver->runUntil([&] { return manager->TopmostPopup() == nullptr; }));
    driver->step();
    driver->pressKey(Key::Right);
    EXPECT_NE(focused(), nullptr) << "with the popup gone the table takes keys again";
}

}  // namespace
