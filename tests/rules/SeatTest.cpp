// The seat: its requests, turn phases, points text, the hand's coming and going and the reset between
// rounds. The seats are built from layout data, as the game screen's are.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BasePlayer.h"
#include "CardTemplate.h"
#include "SeatBubble.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/motion/MotionSystems.h"
#include "profile/PlayerInfo.h"
#include "support/MyPoolManager.h"

using platform::GameObject;
using platform::Routine;
namespace fs = std::filesystem;

namespace {

// A seat that lays its hand out in a straight row, as a seat's layout would: colour, stop, move.
class RowSeat : public BasePlayer {
  public:
    using BasePlayer::mGroupColor;
    using BasePlayer::mListCard;
    using BasePlayer::mListCardVirtual;
    using BasePlayer::mListOdd;
    // Time passed to the latest layout. Tests put it back to -1, which no layout uses, to see
    // whether the next operation lays the hand out again.
    float lastLayoutTime = -1;

    // Pointer input does nothing on this seat; the tests call the seat's operations directly.
    void onPointerClick(platform::PointerEventData&) override {}
    void onPointerDown(platform::PointerEventData&) override {}
    void onDrag(platform::PointerEventData&) override {}
    void onPointerUp(platform::PointerEventData&) override {}

  protected:
    // Puts the card at index times the card distance, and 180 lower once the round has ended: with
    // a distance of 90, index 3 goes to x 270. A move still under way is stopped first, so that it
    // cannot pull the card towards its old place.
    void setPositionByIndex(Card* card, int index, float time) override {
        checkHightlightCard(card, index);
        card->forceStopMove();
        card->moveLocalTo({_CARD_DISTANCE_ * static_cast<float>(index), mIsEndGame ? -180.0f : 0.0f, 0},
                          time);
        lastLayoutTime = time;
    }
};

// The speech bubble: it talks for three seconds.
class TalkingBubble : public platform::Component, public SeatBubble {
  public:
    int clears = 0;
    // Gives the bubble a running coroutine that lasts long enough for a test to see whether the
    // seat's refresh stops it.
    void say() { startCoroutine(talk(), "talk"); }
    // Only counts the call and leaves the talk running, so a test that finds the talk stopped
    // knows that clear did not do it.
    void clear() override { ++clears; }

  private:
    Routine talk() { co_await platform::WaitForSeconds{3}; }
};

// Stands in for a seat's pending action: a wait that would still be running when the test
// refreshes the seat.
Routine thinkFor(float seconds) {
    co_await platform::WaitForSeconds{seconds};
}

// The tree starts inactive so that makeSeat can name it before the seat wakes. The component data
// gives paths for the two texts but says nothing of the ring or the bubble, which the seat has to
// find among its children.
const char* kSeatLayout = R"({
  "name": "Player", "active": false,
  "components": [{"type": "RowSeat", "_CARD_DISTANCE_": 90, "mTextPointToKnock": "pnlInfo/txtPointToKnock",
                  "mTextPlayerName": "pnlInfo/txtPlayerName"}],
  "children": [
    {"name": "pnlInfo", "children": [
      {"name": "txtPointToKnock", "components": [{"type": "Text"}]},
      {"name": "txtPlayerName", "components": [{"type": "Text", "text": "Ann"}]},
      {"name": "imgAvatar", "children": [
        {"name": "imgOutlinePlayer", "active": false, "components": [{"type": "Image"}]}]}]},
    {"name": "imgMessBox", "components": [{"type": "TalkingBubble"}]}]
})";

// Every test gets a fresh world with two active seats under one table object. The profile is
// reached through its own instance and reads the match target from this world's preferences.
struct Seats : ::testing::Test {
    fs::path dir;
    std::unique_ptr<platform::World> world;
    GameObject* table = nullptr;
    RowSeat* seat1 = nullptr;
    RowSeat* seat2 = nullptr;

    void SetUp() override {
        // The classes must be registered before any tree is built, because the layout names its
        // components by these strings.
        registerCardClasses();
        platform::ComponentRegistry::instance().add<RowSeat>("RowSeat");
        platform::ComponentRegistry::instance().add<TalkingBubble>("TalkingBubble");
        // Process id and test name keep the preferences of tests running side by side apart; a
        // directory left by an earlier run under the same name is removed before use.
        dir = fs::temp_directory_path() / ("ginrummy-seat-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        world = std::make_unique<platform::World>(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
        // Preferences go in before the seats are made, since a seat reads the stored match target
        // when it becomes active.
        world->setPreferences(
            std::make_unique<platform::Preferences>(dir / platform::Preferences::kFileName));
        platform::installMotionSystems(*world);
        table = world->createObject("pnlGame");
        seat1 = makeSeat("Player1");
        seat2 = makeSeat("Player2");
        world->step(1.0f / 60);  // the seats start
    }
    void TearDown() override {
        // The world owns the preferences, so it is destroyed before their directory is deleted.
        world.reset();
        fs::remove_all(dir);
    }

    // Builds a seat under the table and activates it last, when its name is set. The returned
    // pointer belongs to the world and is dead once the table is destroyed.
    RowSeat* makeSeat(const char* name) {
        GameObject* object = world->instantiateTree(nlohmann::json::parse(kSeatLayout), table);
        object->setName(name);
        object->setActive(true);
        return object->getComponent<RowSeat>();
    }
    static std::string pointText(const BasePlayer* seat) { return seat->mTextPointToKnock->text; }
    // Null when the seat found no bubble or one of another class, which is what the creation test
    // checks for.
    static TalkingBubble* bubbleOf(const BasePlayer* seat) {
        return dynamic_cast<TalkingBubble*>(seat->mAIMessController.get());
    }

    // Cards as the round controller makes them: through the pool, face down under the table.
    Card* deal(CardName name, CardType type) {
        GameObject* object = MyPoolManager::Instance()->Use("Prefabs/UI/Card", true);
        // Cards go back to the pool inactive, so one that is used again has to be switched on
        // here.
        object->setActive(true);
        object->setParent(table, false);
        auto* card = object->getComponent<Card>();
        card->init(name, type);
        card->showCardName(false);
        return card;
    }
    std::vector<Card*> dealHand(const std::vector<const char*>& codes) {
        std::vector<Card*> cards;
        for (const char* code : codes) {
            // The codes must be readable ones such as 9D, rank then suit: the parsed result is
            // used without a check.
            CardCode parsed = *parseCardCode(code);
            cards.push_back(deal(parsed.name, parsed.type));
        }
        return cards;
    }
    // Joins the codes in hand order, so one comparison of strings checks both which cards are
    // there and where they stand.
    static std::string text(const CardList& list) {
        std::string result;
        for (const Card* card : list)
            result += (result.empty() ? "" : " ") + card->code();
        return result;
    }
};
}  // namespace

TEST_F(Seats, TheLayoutDataSetsTheWidgetsAndTheCreationFindsTheRingAndTheBubble) {
    EXPECT_EQ(seat1->_CARD_DISTANCE_, 90);
    // The layout gives only the card distance; this and the next two ratios must come from the
    // seat's own defaults.
    EXPECT_EQ(seat1->_RATIO_Y_POSITION_, 4);
    EXPECT_EQ(seat1->_RATIO_MAIN_PING_POSITION_, 35);
    EXPECT_EQ(seat1->_RATIO_SUB_PING_POSITION_, 25);
    EXPECT_EQ(seat1->PlayerName(), "Ann");
    ASSERT_TRUE(seat1->mImgOutlinePlayer);
    EXPECT_EQ(seat1->mImgOutlinePlayer->gameObject()->name(), "imgOutlinePlayer");
    EXPECT_NE(bubbleOf(seat1), nullptr);
    // Both seats are built from the same data, so each must find the ring in its own tree and not
    // the first one in the scene.
    EXPECT_NE(seat1->mImgOutlinePlayer.get(), seat2->mImgOutlinePlayer.get());

    seat1->hightlightAvatar(true);
    EXPECT_TRUE(seat1->mImgOutlinePlayer->gameObject()->activeSelf());
    seat1->hightlightAvatar(false);
    EXPECT_FALSE(seat1->mImgOutlinePlayer->gameObject()->activeSelf());
}

TEST_F(Seats, ThePointsTextShowsPointsOverTheTarget) {
    EXPECT_EQ(pointText(seat1), "0/100");
    // Setting the field leaves the text alone; addPoint adds to it and rewrites the text, giving
    // 25 + 12 = 37.
    seat1->CurrentPoint = 25;
    seat1->addPoint(12);
    EXPECT_EQ(seat1->CurrentPoint, 37);
    EXPECT_EQ(pointText(seat1), "37/100");
}

TEST_F(Seats, AChangeOfTheMatchTargetRewritesBothSeatsAndKeepsTheirPoints) {
    seat1->addPoint(30);
    seat2->addPoint(45);
    PlayerInfo& profile = *PlayerInfo::Instance();
    profile.MatchPoint(150);
    EXPECT_EQ(pointText(seat1), "30/150");
    EXPECT_EQ(pointText(seat2), "45/150");
    EXPECT_EQ(seat1->CurrentPoint, 30);
    EXPECT_EQ(seat2->MatchPoint(), 150);
    EXPECT_EQ(world->preferences()->getInt("MatchPoint"), 150);

    // An inactive seat does not follow; activated again it reads the target afresh and follows once.
    seat2->gameObject()->setActive(false);
    profile.MatchPoint(200);
    EXPECT_EQ(pointText(seat2), "45/150");
    // One listener is left, the active seat. Switching the other on again must bring the count to
    // 2, and a further off and on must leave it there, or each change would reach that seat more
    // than once.
    EXPECT_EQ(profile.OnChangeMatchPoint.size(), 1u);
    seat2->gameObject()->setActive(true);
    EXPECT_EQ(pointText(seat2), "45/200");
    EXPECT_EQ(profile.OnChangeMatchPoint.size(), 2u);
    seat2->gameObject()->setActive(false);
    seat2->gameObject()->setActive(true);
    EXPECT_EQ(profile.OnChangeMatchPoint.size(), 2u);
}

TEST_F(Seats, ASeatReadsTheStoredTargetAndStopsFollowingItWhenItGoes) {
    // The target a player chose in an earlier run.
    world->preferences()->setInt("MatchPoint", 200);
    RowSeat* late = makeSeat("Player3");
    EXPECT_EQ(late->MatchPoint(), 200);
    EXPECT_EQ(pointText(late), "0/200");

    // The profile outlives the scene: the seats unsubscribe when they go.
    PlayerInfo& profile = *PlayerInfo::Instance();
    // The two seats of the fixture and the late one.
    EXPECT_EQ(profile.OnChangeMatchPoint.size(), 3u);
    world->destroy(table);
    // Destruction is carried out at the flush, so the subscriptions can be checked only after it.
    // Destroying the table takes all three seats with it.
    world->flushDestroyed();
    EXPECT_TRUE(profile.OnChangeMatchPoint.empty());
    // A listener left behind would be called here on a destroyed seat.
    profile.MatchPoint(150);  // nobody left to tell
}

TEST_F(Seats, RefreshKeepsThePointsUnlessANewMatchStartsOrTheyPassTheTarget) {
    struct Case {
        int points;
        bool isResetPoint;
        int pointsAfter;
        const char* textAfter;
    };
    const Case cases[] = {
        {99, false, 99, "99/100"},
        {100, false, 100, "100/100"},  // exactly at the target: kept
        {101, false, 0, "101/100"},    // past it: cleared, the text changes at its next rewrite
        {40, true, 0, "0/100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + (c.isResetPoint ? " new match" : " next round"));
        // The rows share one seat and kept points carry over: without this reset the 99 of the
        // first row would be added to the 100 of the second.
        seat1->CurrentPoint = 0;
        seat1->addPoint(c.points);
        seat1->refresh(c.isResetPoint);
        EXPECT_EQ(seat1->CurrentPoint, c.pointsAfter);
        EXPECT_EQ(pointText(seat1), c.textAfter);
    }
}

TEST_F(Seats, TurnOperationsSetThePhaseFlags) {
    struct Flags {
        bool firstTurn, select, remove;
        bool operator==(const Flags&) const = default;
    };
    // Reads the flags anew at each call, so one comparison covers all three after every operation.
    auto flags = [&] { return Flags{seat1->IsFirstTurn, seat1->CanSelectCard, seat1->CanRemoveCard}; };
    std::vector<bool> answers;
    seat1->inFirstTurn([&](bool passed) { answers.push_back(passed); });
    EXPECT_EQ(flags(), (Flags{true, true, false}));
    // Moving on to the discard swaps select for remove but leaves the first-turn flag set; only
    // the pass ends the first turn, and it reports true to the callback exactly once.
    seat1->inTurnRemoveCard();
    EXPECT_EQ(flags(), (Flags{true, false, true}));
    seat1->inTurnChooseCard();
    EXPECT_EQ(flags(), (Flags{true, true, false}));
    seat1->onClickPass();
    EXPECT_EQ(flags(), (Flags{false, false, false}));
    EXPECT_EQ(answers, std::vector<bool>{true});

    // Knock, gin and big gin all ask for the same thing: the controller reads the hand.
    int endRequests = 0;
    auto token = seat1->OnRequestEndGame.add([&] { ++endRequests; });
    seat1->onClickKnock();
    seat1->onClickGin();
    seat1->onClickBigGin();
    EXPECT_EQ(endRequests, 3);
    // The listener holds a reference to a local counter, while the seat lives on until TearDown,
    // so it is taken off before the test returns.
    seat1->OnRequestEndGame.remove(token);
}

TEST_F(Seats, AReceivedCardJoinsTheHandWhereItIsPutAndTheHandIsLaidOut) {
    std::vector<Card*> cards = dealHand({"2C", "9D", "KS", "5H", "JD", "3S"});
    cards[3]->hightlightForPlayer(true);  // the discard card, offered to the human
    seat1->receiveCard(cards[0], -1);
    seat1->receiveCard(cards[1], -1);
    // Both -1 and an index past the end append. The next cards go in by position: 5H at 0 gives 5H
    // 2C 9D KS, then JD at 2 gives 5H 2C JD 9D KS.
    seat1->receiveCard(cards[2], 99);  // beyond the hand: the right end
    seat1->receiveCard(cards[3], 0);   // leftmost
    seat1->receiveCard(cards[4], 2);
    seat1->receiveCard(cards[5], -1);
    EXPECT_EQ(text(seat1->ListCard()), "5H 2C JD 9D KS 3S");
    EXPECT_EQ(seat1->TotalCardInHand, 6);
    EXPECT_FALSE(cards[3]->IsHightLightPlayer);
    EXPECT_EQ(seat1->lastLayoutTime, 0.2f);
    for (Card* card : cards)
        EXPECT_EQ(card->gameObject()->parent(), seat1->gameObject());
    // Longer than the 0.2 seconds of the layout, so the cards have arrived; JD at index 2 stands
    // at 2 * 90 = 180.
    world->advance(0.3);
    EXPECT_EQ(cards[4]->gameObject()->localPosition(), platform::Vec3(180, 0, 0));

    platform::LogCapture capture;
    // A card already in the hand is refused with an error in the log; neither its place nor the
    // order of the others changes.
    seat1->receiveCard(cards[1], 0);
    EXPECT_TRUE(capture.contains(platform::LogLevel::Error, "Card is existed, please check your code"));
    EXPECT_EQ(text(seat1->ListCard()), "5H 2C JD 9D KS 3S");
}

TEST_F(Seats, ALaidOffCardLeavesOneHandSortedAndJoinsTheOther) {
    for (Card* card : dealHand({"KC", "5H", "6H", "7H", "8D", "8C", "8S", "2D"}))
        seat1->receiveCard(card, -1);
    for (Card* card : dealHand({"9H", "TS", "JS", "QS"}))
        seat2->receiveCard(card, -1);
    Card* nine = seat2->ListCard()[0];
    // The giving seat switches to its end-of-round state by this call alone. The receiving seat
    // takes the card at the right end, and does not sort 9H in beside 7H.
    seat2->moveCardToOther(nine, *seat1, -1);
    EXPECT_EQ(text(seat2->ListCard()), "TS JS QS");
    EXPECT_TRUE(seat2->IsEndGame());
    EXPECT_EQ(text(seat1->ListCard()), "KC 5H 6H 7H 8D 8C 8S 2D 9H");
    EXPECT_EQ(nine->gameObject()->parent(), seat1->gameObject());
}

TEST_F(Seats, ShowingTheHandAtTheEndOfTheRoundTurnsEveryCardFaceUp) {
    std::vector<Card*> cards = dealHand({"4D", "5D", "6D", "QH"});
    for (Card* card : cards)
        seat2->receiveCard(card, -1);
    // Receiving a card also lays the hand out in 0.2 seconds, so the old value is wiped to prove
    // that showing the hand made a layout of its own.
    seat2->lastLayoutTime = -1;
    seat2->showCardEndGame();
    EXPECT_TRUE(seat2->IsEndGame());
    EXPECT_EQ(seat2->lastLayoutTime, 0.2f);
    for (Card* card : cards)
        EXPECT_TRUE(card->IsShowCard) << card->code();
    world->advance(0.3);
    EXPECT_EQ(cards[3]->gameObject()->localPosition(), platform::Vec3(270, -180, 0));
}

TEST_F(Seats, RefreshGivesEveryCardBackToThePoolAndStopsTheSeatAndItsBubble) {
    std::vector<Card*> cards = dealHand({"5H", "6H", "7H", "9C", "9D", "9S", "2D", "KC"});
    // Stops one short of the end: the king is held back to be drawn and discarded on its own
    // below.
    for (size_t i = 0; i + 1 < cards.size(); ++i)
        seat2->receiveCard(cards[i], -1);
    seat2->checkPoint(false);
    Card* king = cards.back();
    seat2->receiveCard(king, -1);  // drawn
    seat2->sortCard(false);
    seat2->removeOddCard(king);  // discarded: out of the hand, only in the last sort's deadwood
    // The three assertions fix the case that matters: the discarded king is in neither the hand
    // nor the virtual list, so a refresh that went through those two alone would never return it
    // to the pool.
    ASSERT_TRUE(cardlist::contains(seat2->mListOdd, king));
    ASSERT_FALSE(cardlist::contains(seat2->mListCard, king));
    ASSERT_FALSE(cardlist::contains(seat2->mListCardVirtual, king));
    seat2->inFirstTurn([](bool) {});
    seat2->inTurnRemoveCard();
    seat2->showCardEndGame();
    // Together with the talking bubble this leaves work pending on both components, so the zero
    // counts after the refresh mean something.
    seat2->startCoroutine(thinkFor(2.5f), "WaitRemoveCard");
    bubbleOf(seat2)->say();
    ASSERT_EQ(seat2->runningCoroutineCount(), 1u);

    seat2->refresh(false);
    MyPool* pool = MyPoolManager::Instance()->GetPool("Prefabs/UI/Card");
    // Most of these cards stand in several of the seat's lists and the king only in the deadwood;
    // all eight must end up free and switched off.
    for (Card* card : cards) {
        EXPECT_TRUE(pool->IsFree(card->gameObject())) << card->code();
        EXPECT_FALSE(card->gameObject()->activeSelf()) << card->code();
    }
    EXPECT_TRUE(seat2->ListCard().empty());
    EXPECT_TRUE(seat2->ListManual().empty());
    EXPECT_TRUE(seat2->ListGroupAfterSort().empty());
    EXPECT_TRUE(seat2->mListOdd.empty());
    EXPECT_TRUE(seat2->mListCardVirtual.empty());
    EXPECT_EQ(seat2->runningCoroutineCount(), 0u);
    EXPECT_EQ(bubbleOf(seat2)->runningCoroutineCount(), 0u);
    EXPECT_EQ(bubbleOf(seat2)->clears, 1);
    EXPECT_FALSE(seat2->CanSelectCard);
    EXPECT_FALSE(seat2->CanRemoveCard);
    EXPECT_FALSE(seat2->IsFirstTurn);
    EXPECT_FALSE(seat2->IsEndGame());
    // The callback of the first turn is dropped as well, so a later pass cannot answer for a round
    // that is over.
    EXPECT_FALSE(seat2->OnCallbackFirstTurnIsPass);

    // Returned once or twice, a card is free once; the next deal may take it again.
    seat2->refresh(false);
    // Eight cards give eight free entries even after a second refresh; a card entered twice could
    // be dealt to two places at once.
    EXPECT_EQ(pool->FreeCount(), cards.size());
}
