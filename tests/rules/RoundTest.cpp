// Whole rounds between two seats that play by a simple rule, for every variant over many seeds, and the
// first turn's paths. The cards are checked after every frame.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RoundFixture.h"
#include "profile/SpriteManager.h"

namespace {
using Seat = RoundSummary::Seat;

// Recurses from each root through all children, so an object left behind anywhere in the tree
// raises the count. The lambda is held in a std::function because it has to call itself by name.
size_t countObjects(const platform::World& world) {
    size_t count = 0;
    std::function<void(platform::GameObject*)> visit = [&](platform::GameObject* object) {
        ++count;
        for (platform::GameObject* child : object->children())
            visit(child);
    };
    for (platform::GameObject* root : world.roots())
        visit(root);
    return count;
}

// Takes the handler count of nine profile callback lists in a fixed order. Two snapshots can then
// be compared as whole vectors, and a handler added without being removed shows up as a larger
// number.
std::vector<size_t> profileCallbacks() {
    PlayerInfo& p = *PlayerInfo::Instance();
    return {p.OnChangeMatchPoint.size(), p.OnChangeCoin.size(),   p.OnChangeLevel.size(),
            p.OnChangeExp.size(),        p.OnChangeVolumn.size(), p.OnChangeAvatar.size(),
            p.OnUnlockItem.size(),       p.OnChooseItem.size(),   p.OnChangePlayerInfo.size()};
}

// What the scoring says a round must come to, from the deadwood the reckoning showed.
void expectScoredByTheRules(const RoundSummary& s, GameType type) {
    SCOPED_TRACE(s.kind);
    const bool humanEnded = s.ender == Seat::Human;
    // These two are deadwood counts, not seats: the first belongs to whoever ended the round, the
    // second to the other seat. The checks below can then be written once for both directions.
    const int knocker = humanEnded ? s.humanDeadwood : s.computerDeadwood;
    const int defender = humanEnded ? s.computerDeadwood : s.humanDeadwood;
    // A drawn round returns here, so the variant and rate checks at the end run only for rounds
    // that have a winner.
    if (s.kind == "Tie") {
        EXPECT_EQ(s.winner, Seat::None);
        EXPECT_EQ(s.points, 0);
        return;
    }
    if (s.kind == "Knock") {
        EXPECT_TRUE(type == GameType::KNOCK_GIN || type == GameType::OKLAHOMA);
        EXPECT_GT(knocker, 0);
        // The comparison is strict because equal deadwood counts as an undercut. An ender with 4
        // against 20 wins 20 - 4 = 16 points.
        EXPECT_LT(knocker, defender);
        EXPECT_EQ(s.winner, s.ender);
        EXPECT_EQ(s.bonus, 0);
        EXPECT_EQ(s.points, defender - knocker);
    } else if (s.kind == "Undercut") {
        // An ender with no deadwood would have gin, so an undercut needs more than zero. Equal
        // counts belong here too: 8 against 8 gives the other seat 0 + 25 = 25 points.
        EXPECT_GT(knocker, 0);
        EXPECT_GE(knocker, defender);
        EXPECT_NE(s.winner, s.ender);
        EXPECT_EQ(s.bonus, 25);
        EXPECT_EQ(s.points, knocker - defender + 25);
    } else if (s.kind == "Gin" || s.kind == "Big Gin") {
        EXPECT_EQ(knocker, 0);
        EXPECT_EQ(s.winner, s.ender);
        EXPECT_EQ(s.bonus, s.kind == "Gin" ? 25 : 31);
        // The ender has nothing to subtract, so the whole defending deadwood counts. Against 30
        // that makes 55 points for gin and 61 for big gin.
        EXPECT_EQ(s.points, defender + s.bonus);
        if (s.kind == "Big Gin") {
            EXPECT_EQ(type, GameType::BIG_GIN);
        }
        EXPECT_TRUE(s.laidOff.empty()) << "no lay-off against gin";
    } else {
        ADD_FAILURE() << "unknown kind";
    }
    // Knocking where the variant allows none is refused.
    if (type == GameType::STRAIGHT_GIN || type == GameType::BIG_GIN) {
        EXPECT_NE(s.kind, "Knock");
    }
    // Deadwood counts double only in Oklahoma under a spade.
    const bool spade = !s.upcard.empty() && s.upcard.back() == 'S';
    // The conditional binds last, so this reads as (Oklahoma and spade) ? 2 : 1. The suit is the
    // last letter of the card code, as in "7S".
    EXPECT_EQ(s.rate, type == GameType::OKLAHOMA && spade ? 2 : 1);
    // The deadwood in the summary is expected to have the rate applied already, so 7 points of
    // cards appear as 14 and an odd number means the doubling was missed.
    if (s.rate == 2) {
        EXPECT_EQ(s.humanDeadwood % 2, 0);
        EXPECT_EQ(s.computerDeadwood % 2, 0);
    }
}

// One parameter set for the test below. The endings must each turn up at least once over all of
// its seeds together, not in every match.
struct VariantRun {
    GameType type;
    const char* name;
    std::vector<const char*> endings;
};
class WholeRounds : public ::testing::TestWithParam<VariantRun> {};
}  // namespace

TEST_P(WholeRounds, EveryCardStaysInOnePlaceAndEveryRoundScoresByTheRules) {
    const GameType type = GetParam().type;
    std::map<std::string, int> kinds;
    // Counted over all seeds, like the kinds, so that the checks after the loop can prove both
    // outcomes of a match were really played.
    int humanMatches = 0, computerMatches = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RoundTable table(type, seed);
        PlayerInfo& profile = *PlayerInfo::Instance();
        const int coinBefore = profile.Coin();
        table.rule->startGame(true);
        // The 100 is the fixture's default bet, which the table above was built with.
        EXPECT_EQ(profile.Coin(), coinBefore - 100) << "the stake leaves the gold when the match starts";
        // The test keeps its own sums for the match and compares them with the controller's
        // running totals after each round.
        int humanTotal = 0, computerTotal = 0;
        // Thirty is only a cap on the rounds of one match; the loop normally leaves through the
        // break once the match panel has been filled.
        for (int round = 0; round < 30; ++round) {
            // The deal: 0.4 seconds; afterwards 31 in the stock, ten in each hand, the up-card alone.
            if (round == 0) {
                // The deal has to be checked before playRound, whose seats start drawing as soon
                // as dealing ends. The numbers add up to the deck: 52 - 10 - 10 - 1 = 31.
                table.world->advance(1.0, RoundTable::kFrame);
                EXPECT_EQ(table.rule->mTextNumberCard->text, "31");
                EXPECT_EQ(table.human->ListCard().size(), 10u);
                EXPECT_EQ(table.computer->ListCard().size(), 10u);
                EXPECT_EQ(table.rule->mListCardRecycle.size(), 1u);
            }
            // This must be an ASSERT: without a scored round, back() on the next line could read
            // an empty list.
            ASSERT_TRUE(table.playRound());
            const RoundSummary& s = table.summaries.back();
            expectScoredByTheRules(s, type);
            ++kinds[s.kind];
            if (s.kind == "Tie") {
                EXPECT_FALSE(table.shown("Knock") || table.shown("Gin") || table.shown("Big Gin"))
                    << "no end button outlives a drawn round";
                EXPECT_EQ(table.rule->mListCardOnBoard.size(), 2u) << "drawn with two cards left";
            }
            (s.winner == Seat::Human ? humanTotal : computerTotal) += s.points;
            // A tie falls into the computer's side of the sum above, but with 0 points, so both
            // totals still hold.
            EXPECT_EQ(s.humanTotal, humanTotal);
            EXPECT_EQ(s.computerTotal, computerTotal);
            EXPECT_EQ(s.variant, type);
            // Whether the match is over is read from which panel was filled, so the result has to
            // be open before that is looked at.
            table.waitForResult();
            ASSERT_TRUE(table.rule->mIsShowResult);
            if (!table.matchPanel->shown.empty()) {
                // The match is over: a won match paid the pot once, a lost one nothing.
                const bool humanWon = humanTotal >= 100;
                ++(humanWon ? humanMatches : computerMatches);
                // With 1000 gold at first, the stake leaves 900. A win pays back 200, both stakes,
                // for 1100, and a loss stays at 900.
                EXPECT_EQ(table.matchPanel->shown.back().currentCoin, humanWon ? 200 : 0);
                EXPECT_EQ(profile.Coin(), coinBefore - 100 + (humanWon ? 200 : 0));
                EXPECT_EQ(table.matchPanel->shown.back().totalCoin, profile.Coin());
                EXPECT_EQ(table.matchPanel->shown.size(), 1u);
                break;
            }
            // Continue calls startGame(false), which goes on with the same match, so the totals
            // carry over into the next round.
            table.roundPanel->pressContinue();
        }
        if (type == GameType::STRAIGHT_GIN || type == GameType::BIG_GIN) {
            // The flag stays set once the button has been shown, so even an offer withdrawn
            // between two checks would be caught here.
            EXPECT_FALSE(table.knockOffered) << "no Knock button where knocking is not allowed";
        }
    }
    // Without at least one match won by each seat, one side of the payout checks above would pass
    // without ever having run.
    EXPECT_GT(humanMatches, 0) << "a won match was paid";
    EXPECT_GT(computerMatches, 0);
    // These seeds reach every ending the variant has.
    for (const char* kind : GetParam().endings)
        EXPECT_GT(kinds[kind], 0) << kind;
}

// The last argument names each case after the variant. Test names may not contain spaces, which is
// why these are short single words while the endings use the full kinds.
INSTANTIATE_TEST_SUITE_P(
    Variants, WholeRounds,
    ::testing::Values(VariantRun{GameType::KNOCK_GIN, "Knock", {"Knock", "Undercut", "Gin", "Tie"}},
                      VariantRun{GameType::STRAIGHT_GIN, "Straight", {"Gin", "Tie"}},
                      VariantRun{GameType::BIG_GIN, "Big", {"Big Gin", "Gin", "Tie"}},
                      VariantRun{GameType::OKLAHOMA, "Oklahoma", {"Knock", "Undercut", "Gin", "Tie"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rounds, TheSameSeedDealsTheSameCardsTwice) {
    // Each call builds a new table, so the shuffle starts again from the seed and owes nothing to
    // an earlier deal.
    auto deal = [](std::uint64_t seed) {
        RoundTable table(GameType::KNOCK_GIN, seed);
        table.rule->startGame(true);
        // Read before any frame runs, while the hands are still empty: the up-card plus 51 stock
        // cards make up the whole deck. deckOrder puts a space after every code, so the expected
        // text ends in one too.
        return table.rule->mFirstCard->code() + " " + table.deckOrder();
    };
    const std::string first = deal(77);
    EXPECT_EQ(first, deal(77));
    // Guards against a deal that ignores its seed, which would pass the line above.
    EXPECT_NE(first, deal(78));
    // Seed 77 deals this forever (the up-card, then the stock from its bottom): a change of shuffle shows.
    EXPECT_EQ(
        first,
        "7H 3H 4H 7S QS TC 2D 5D JD AH JS AS TS 8S 8D 2C 4D 5S TD 7D TH AC JH KH 9C KD 8C QD 2S 3C 9D 7C 6S "
        "QC JC 6C AD 4S KS KC 9S 5C 3S 3D 6D QH 9H 2H 6H 4C 8H 5H ");
}

TEST(Rounds, TwoHundredRoundsKeepTheObjectsAndTheProfileCallbacksFlat) {
    // The bet is 0, so starting match after match takes no stake from the gold.
    RoundTable table(GameType::KNOCK_GIN, 5, 0);
    table.rule->startGame(true);
    // The baseline is taken after one full round with its result open, the same point at which
    // every later round is measured. Whatever the first round creates once is thus already
    // counted.
    ASSERT_TRUE(table.playRound());
    table.waitForResult();
    const size_t objects = countObjects(*table.world);
    const std::vector<size_t> callbacks = profileCallbacks();
    for (int round = 0; round < 200; ++round) {
        if (!table.matchPanel->shown.empty() && table.matchPanel->gameObject()->activeSelf()) {
            table.matchPanel->pressNewGame();
            // Emptied by hand because the panel only ever appends; otherwise the old match's entry
            // would still be there when the next round's result is examined.
            table.matchPanel->shown.clear();
        } else {
            table.roundPanel->pressContinue();
        }
        ASSERT_TRUE(table.playRound());
        table.waitForResult();
        // ASSERT stops at the first round that drifts, so the message names the round where the
        // growth began.
        ASSERT_EQ(countObjects(*table.world), objects) << "after round " << round;
        ASSERT_EQ(profileCallbacks(), callbacks) << "after round " << round;
    }
    // The controller gone, none of its handlers stays behind.
    const size_t choose = PlayerInfo::Instance()->OnChooseItem.size();
    table.rule->refresh(true);
    table.world->destroy(table.rule);
    table.world->step(RoundTable::kFrame);
    // Only the controller's own handler may go; other listeners to the choice are left alone,
    // hence one less and not zero.
    EXPECT_EQ(PlayerInfo::Instance()->OnChooseItem.size(), choose - 1);
    // The fixture adds no handlers to the seats' lists, so zero means the controller has taken
    // back all of its own.
    EXPECT_EQ(table.human->OnRemoveCard.size(), 0u);
    EXPECT_EQ(table.human->OnRequestEndGame.size(), 0u);
    EXPECT_EQ(table.computer->OnRequestCardOnBoard.size(), 0u);
    EXPECT_EQ(table.computer->OnRequestCardRecycle.size(), 0u);
}

// ---- the first turn ----

namespace {
// Starts a round in which `humanFirst` decides who moves first.
void startWithFirst(RoundTable& table, bool humanFirst) {
    // The match is opened first, because a new match picks the starting seat by itself. The flags
    // set afterwards take effect in the following startGame(false), where the seat that did not
    // win last moves first. The final second outlasts the deal.
    table.rule->startGame(true);
    table.rule->mPlayer1->IsLastWin = !humanFirst;
    table.rule->mPlayer2->IsLastWin = humanFirst;
    table.rule->startGame(false);
    table.world->advance(1.0, RoundTable::kFrame);
}
}  // namespace

TEST(FirstTurn, HumanFirstBothPassThenTheHumanHasAnOrdinaryDraw) {
    RoundTable table(GameType::KNOCK_GIN);
    startWithFirst(table, true);
    ASSERT_TRUE(table.human->IsFirstTurn);
    EXPECT_TRUE(table.shown("Pass"));
    EXPECT_TRUE(table.rule->mFirstCard->mCanDrag);
    EXPECT_EQ(table.rule->mCardHightlight1, table.rule->mFirstCard);
    EXPECT_FALSE(table.computer->CanSelectCard);

    // The human passes through the controller, as the Pass button does, while the computer's seat
    // passes by itself in act().
    table.rule->onClickPass();
    EXPECT_FALSE(table.shown("Pass"));
    EXPECT_FALSE(table.rule->mFirstCard->mCanDrag);
    ASSERT_TRUE(table.computer->IsFirstTurn);
    table.computer->act();  // passes too
    EXPECT_TRUE(table.human->CanSelectCard);
    // The draw flag is on while the first-turn flag is off, so act() would now draw from the stock
    // instead of passing.
    EXPECT_FALSE(table.human->IsFirstTurn);
    // The stock is listed from its bottom, so back() is the top card, the one to be drawn next.
    EXPECT_EQ(table.rule->mCardHightlight2, table.rule->mListCardOnBoard.back());
    EXPECT_TRUE(table.rule->mCardHightlight2->IsHightLightPlayer);
    EXPECT_TRUE(table.rule->mFirstCard->IsHightLightPlayer) << "the up-card may still be taken";
    EXPECT_TRUE(table.rule->mFirstCard->mCanDrag);
    EXPECT_TRUE(table.cardsConserved());
}

TEST(FirstTurn, HumanFirstTakesTheUpCardAndTheComputerDrawsAfterTheDiscard) {
    RoundTable table(GameType::KNOCK_GIN);
    startWithFirst(table, true);
    Card* up = table.rule->mFirstCard;
    table.human->takeUpCard = true;
    table.human->act();
    EXPECT_FALSE(table.shown("Pass"));
    EXPECT_EQ(table.human->ListCard().back(), up) << "a tapped card lands at the right end";
    EXPECT_TRUE(table.rule->mListCardRecycle.empty());
    // The hand now holds 11 cards, so the same call discards. Because the seat is still in its
    // first turn, discard() also reports that the offer was not passed, and only then does the
    // turn move on.
    table.human->act();  // discards
    EXPECT_FALSE(table.computer->IsFirstTurn) << "the computer gets no up-card offer";
    EXPECT_TRUE(table.computer->CanSelectCard);
    EXPECT_TRUE(table.cardsConserved());
}

TEST(FirstTurn, ComputerFirstPassesThenTheHumanIsOfferedAndPassingLetsTheComputerDraw) {
    RoundTable table(GameType::KNOCK_GIN);
    startWithFirst(table, false);
    ASSERT_TRUE(table.computer->IsFirstTurn);
    EXPECT_FALSE(table.human->CanSelectCard);
    EXPECT_FALSE(table.shown("Pass"));
    table.computer->act();
    ASSERT_TRUE(table.human->IsFirstTurn);
    EXPECT_TRUE(table.shown("Pass"));
    EXPECT_EQ(table.rule->mCardHightlight1, table.rule->mFirstCard);
    // Both seats have now declined, so the turn returns to the seat that started, here the
    // computer.
    table.rule->onClickPass();
    EXPECT_FALSE(table.shown("Pass"));
    EXPECT_TRUE(table.computer->CanSelectCard);
    EXPECT_FALSE(table.human->CanSelectCard);
}

TEST(FirstTurn, ComputerFirstTakesTheUpCard) {
    RoundTable table(GameType::KNOCK_GIN);
    startWithFirst(table, false);
    Card* up = table.rule->mFirstCard;
    table.computer->takeUpCard = true;
    table.computer->act();
    EXPECT_TRUE(cardlist::contains(table.computer->ListCard(), up));
    EXPECT_FALSE(table.human->IsFirstTurn);
    table.computer->act();  // discards
    EXPECT_TRUE(table.human->CanSelectCard);
    EXPECT_FALSE(table.human->IsFirstTurn) << "an ordinary draw";
    EXPECT_TRUE(table.cardsConserved());
}

TEST(FirstTurn, ANewMatchLetsEachSeatMoveFirstAboutHalfTheTime) {
    int humanFirst = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        RoundTable table(GameType::KNOCK_GIN, seed);
        table.rule->startGame(true);
        // The flag is already set when startGame returns, so no frame has to be played for each
        // seed.
        humanFirst += table.human->IsFirstTurn ? 1 : 0;
    }
    // An even chance over 40 seeds gives about 20. The bounds allow 9 to 31, wide enough for
    // chance but not for a seat that nearly always starts. The seeds are fixed, so the result
    // repeats.
    EXPECT_GT(humanFirst, 8);
    EXPECT_LT(humanFirst, 32);
}

TEST(FirstTurn, TheDiscardCardDraggedIntoTheHandLandsWhereItIsDropped) {
    RoundTable table(GameType::KNOCK_GIN);
    startWithFirst(table, true);
    Card* up = table.rule->mFirstCard;
    // Set before the events, since the seat reports this as the position in the hand where the
    // card is dropped. Index 3 is the fourth place.
    table.human->dropPosition = 3;
    platform::PointerEventData event;
    // The card's own events are raised directly, so the test covers the whole way from the card
    // through the controller to the seat.
    up->OnEventPointDown(up, event);
    up->OnEventDrag(up, event);
    up->OnEventPointUp(up, event);
    EXPECT_EQ(table.human->dragCalls,
              (std::vector<std::string>{"down " + up->code(), "drag " + up->code(), "up " + up->code()}));
    ASSERT_EQ(table.human->ListCard().size(), 11u);
    EXPECT_EQ(table.human->ListCard()[3], up);
    EXPECT_TRUE(table.human->CanRemoveCard);
    EXPECT_TRUE(table.cardsConserved());
}

TEST(Table, TheChosenBackgroundDressesTheTableAndALaterChoiceFollowsWhileTheControllerLives) {
    RoundTable table(GameType::KNOCK_GIN);
    PlayerInfo& profile = *PlayerInfo::Instance();
    const auto& backgrounds = SpriteManager::Instance()->ListBG();
    ASSERT_EQ(backgrounds.size(), 5u);
    // With missing or identical pictures, the comparisons below could not tell whether a choice
    // had been followed.
    if (!backgrounds[1] || !backgrounds[2] || backgrounds[1] == backgrounds[2])
        GTEST_SKIP() << "a build without the generated backgrounds";
    platform::Image* felt = table.screen->findDescendant("imgBgGame")->getComponent<platform::Image>();
    platform::Image* backdrop = table.screen->findDescendant("pnlGame")->getComponent<platform::Image>();
    profile.unlockItem(TypeItem::BG, 3);
    // Item numbers start at 1 and the list at 0, so item 3 is backgrounds[2].
    profile.chooseItem(TypeItem::BG, 3);
    EXPECT_EQ(felt->sprite(), backgrounds[2]);
    EXPECT_EQ(backdrop->sprite(), backgrounds[2]);

    table.rule->refresh(true);
    table.world->destroy(table.rule);
    table.world->step(RoundTable::kFrame);
    profile.unlockItem(TypeItem::BG, 2);
    profile.chooseItem(TypeItem::BG, 2);
    // Item 2 would have put backgrounds[1] here, so the unchanged picture shows that the handler
    // is gone.
    EXPECT_EQ(felt->sprite(), backgrounds[2]) << "a destroyed controller no longer follows the choice";
}

TEST(Table, TouchesOnTheTableReachBothSeatsTheHumansFirst) {
    struct CountingSeat : RuleSeat {
        // Both seats write into one shared log, which is what makes the order between them
        // visible. It must be set before the first touch, since the handlers use it unchecked.
        std::vector<std::string>* log = nullptr;
        std::string name;
        void onPointerDown(platform::PointerEventData&) override { log->push_back(name + " down"); }
        void onPointerUp(platform::PointerEventData&) override { log->push_back(name + " up"); }
    };
    platform::World world{platform::WorldConfig{GINRUMMY_ASSETS_DIR}};
    world.setPreferences(std::make_unique<platform::Preferences>(":memory:"));
    std::vector<std::string> log;
    platform::GameObject* screen = world.createObject("Table");
    auto* first = world.createObject("Player1", screen)->addComponent<CountingSeat>();
    auto* second = world.createObject("Player2", screen)->addComponent<CountingSeat>();
    first->log = second->log = &log;
    first->name = "human";
    second->name = "computer";
    auto* rule = screen->addComponent<KnockGin>();
    // The order of the seats matters: the one passed first is the human's and is expected to hear
    // of each touch first.
    rule->init(first, second, 100, world.createObject("stock", screen), world.createObject("pile", screen));
    platform::PointerEventData event;
    rule->onPointerDown(event);
    rule->onPointerUp(event);
    EXPECT_EQ(log, (std::vector<std::string>{"human down", "computer down", "human up", "computer up"}));
}
