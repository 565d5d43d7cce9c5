// The speech bubble's 3 seconds, the opponent's identity and greeting, and its two hand layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "ComputerSeatTable.h"
#include "GeneratedArt.h"
#include "TableFixture.h"
#include "platform/Log.h"
#include "profile/GoldHelper.h"

namespace {
// Length of one simulated frame in seconds. Time in these tests moves through advance and step, so
// no real waiting is involved.
constexpr float kFrame = 1.0f / 30;

// Members are built in the order they are declared: the world has to exist before the box, and the
// box before its text and bubble. Moving a line up would use a member that is not yet set.
struct BubbleTest : ::testing::Test {
    platform::World world{platform::WorldConfig{GINRUMMY_ASSETS_DIR}};
    platform::GameObject* box = world.createObject("imgMessBox");
    platform::Text* text = world.createObject("txtMess", box)->addComponent<platform::Text>();
    AIMessage* bubble = box->addComponent<AIMessage>();

    BubbleTest() { bubble->mTextMess = text; }
};

// The second message comes at 2.0 s. After 2.9 s more, 4.9 s have passed since the first message,
// so a timer still counting from that one would have hidden the bubble at 3.0 s. The last 0.2 s
// bring the second message to 3.1 s, just past its end.
TEST_F(BubbleTest, AMessageShowsForThreeSecondsAndANewOneStartsThemAgain) {
    bubble->setMessage("Hello!");
    EXPECT_TRUE(bubble->isShowing());
    EXPECT_EQ(text->text, "Hello!");
    world.advance(2.0, kFrame);
    bubble->setMessage("Pass!");
    world.advance(2.9, kFrame);
    EXPECT_TRUE(bubble->isShowing()) << "the second message restarted the 3 seconds";
    EXPECT_EQ(text->text, "Pass!");
    world.advance(0.2, kFrame);
    EXPECT_FALSE(bubble->isShowing());
}

TEST_F(BubbleTest, AClearedBubbleStaysHidden) {
    bubble->setMessage("Good luck!");
    world.advance(1.0, kFrame);
    bubble->clear();
    EXPECT_FALSE(bubble->isShowing());
    // Shown again by hand, a cleared bubble has no running message to hide it.
    box->setActive(true);
    // The message had used 1 of its 3 seconds when it was cleared. A timer left running would hide
    // the box within the next 2 seconds, well inside these 5.
    world.advance(5.0, kFrame);
    EXPECT_TRUE(bubble->isShowing());
}

// Kept as a set, so the order of the identities in the seat's list does not matter.
const std::set<std::string> kNames = {"Rusty Pike", "Gale Norrow", "Baron Tumble", "Inspector Oak",
                                      "Ziggy Fen",  "Pip Caldera", "Red Juniper",  "Luna Vale",
                                      "Sir Quarry", "Hank Bristle"};

// The log member is built before the constructor body runs, so it also captures what is logged
// while the art is added.
struct Identity : TableFixture {
    platform::LogCapture log;
    Identity() { addGeneratedArt(world); }
    // Builds a seat with its texts and avatar picture and returns it ready to check. The three
    // fields are wired after addComponent has returned, and the frame comes after the wiring, so
    // whatever that frame writes to them finds them set.
    Computer* dressed() {
        platform::GameObject* place = world.createObject("Player2");
        dressSeatPlace(world, place);
        auto* name = world.createObject("txtPlayerName", place)->addComponent<platform::Text>();
        auto* coin = world.createObject("txtCoin", place)->addComponent<platform::Text>();
        auto* avatar = world.createObject("imgAvatar", place)->addComponent<platform::Image>();
        auto* seat = place->addComponent<Computer>();
        seat->mTextPlayerName = name;
        seat->mTextTotalPlayerCoin = coin;
        seat->mImgPlayerAvatar = avatar;
        world.step(kFrame);
        return seat;
    }
};

TEST_F(Identity, TenIdentitiesAndOneOfThemShown) {
    Computer* seat = dressed();
    ASSERT_EQ(seat->mListComp.size(), 10u);
    std::set<std::string> names;
    for (size_t i = 0; i < seat->mListComp.size(); ++i) {
        const CompInfo& info = seat->mListComp[i];
        names.insert(info.name);
        // Avatar numbers start at 1: index 0 is img_avatar_1 and index 9 is img_avatar_10.
        EXPECT_EQ(info.avatar, "img_avatar_" + std::to_string(i + 1));
        EXPECT_GE(info.level, 2);
        EXPECT_LT(info.level, 30);
        EXPECT_GE(info.coin, 4000);
        EXPECT_LT(info.coin, 600000);
    }
    // With ten entries in the list, equal sets also prove that no name occurs twice, since a
    // repeat would leave nine names.
    EXPECT_EQ(names, kNames);
    // Which identity the seat shows is not fixed here, so it is found by the displayed name. As
    // the names are distinct, the match also settles which coins and avatar to expect.
    auto shown = std::find_if(seat->mListComp.begin(), seat->mListComp.end(),
                              [&](const CompInfo& info) { return info.name == seat->PlayerName(); });
    ASSERT_NE(shown, seat->mListComp.end());
    EXPECT_EQ(seat->mTextTotalPlayerCoin->text, GoldHelper::parseLargeGold(shown->coin));
#ifdef GINRUMMY_GENERATED_ASSETS_DIR
    EXPECT_EQ(seat->mImgPlayerAvatar->spritePath(), "Sprites/Avatar/" + shown->avatar);
#else
    // Without the generated pictures the load is still asked for that avatar.
    EXPECT_TRUE(log.contains("\"Sprites/Avatar/" + shown->avatar + "\""));
#endif
    EXPECT_EQ(seat->CurrentPoint, 0);
}

// If the four greetings are equally likely, a given one is missed in all forty rounds with a
// chance of 0.75^40, about 1 in 100000, so seeing all four is a fair demand.
TEST_F(Identity, GreetsEachTimeItBecomesActive) {
    Computer* seat = dressed();
    const std::set<std::string> greetings = {"Hello!", "Hi!", "Have a nice day!", "Good luck!"};
    std::set<std::string> seen;
    AIMessage* bubble = seat->gameObject()->findChild("imgMessBox")->getComponent<AIMessage>();
    for (int i = 0; i < 40; ++i) {
        // Hides the greeting of the round before, so a visible bubble below has to come from the
        // new activation.
        bubble->clear();
        seat->gameObject()->setActive(false);
        seat->gameObject()->setActive(true);
        EXPECT_TRUE(bubble->isShowing());
        EXPECT_TRUE(greetings.count(bubble->message())) << bubble->message();
        seen.insert(bubble->message());
    }
    EXPECT_EQ(seen, greetings);
}

TEST_F(Identity, HandLiesFaceDownInARowAndIsRevealedCentredAtTheEnd) {
    Computer* seat = dressed();
    const CardList hand = cards("2H 9S KD");
    for (Card* card : hand)
        seat->receiveCard(card, -1);
    world.advance(1.0, kFrame);
    const CardList& row = seat->ListCard();
    ASSERT_EQ(row.size(), 3u);
    for (size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(row[i]->code());
        EXPECT_FALSE(row[i]->IsShowCard);
        // Places run from -400 in steps of 80: -400, -320 and -240 for the three cards.
        EXPECT_NEAR(row[i]->gameObject()->localPosition().x, 80.0f * i - 400, 0.01);
        EXPECT_NEAR(row[i]->gameObject()->localEulerAngles().z, 180, 0.01);
    }
    seat->showCardEndGame();
    world.advance(1.0, kFrame);
    for (size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(row[i]->code());
        EXPECT_TRUE(row[i]->IsShowCard);
        // Three cards 100 apart around the middle: -100, 0 and 100. The cast comes before the
        // subtraction because i is unsigned and 0 - 1 would wrap to a huge number.
        EXPECT_NEAR(row[i]->gameObject()->localPosition().x, 100.0f * (static_cast<float>(i) - 1), 0.01);
        EXPECT_NEAR(row[i]->gameObject()->localPosition().y, 180, 0.01);
        EXPECT_NEAR(row[i]->gameObject()->localScale().x, 0.7, 0.001);
        // The remainder lets a card that ends on a full turn of 360 degrees count as upright.
        EXPECT_NEAR(std::fmod(row[i]->gameObject()->localEulerAngles().z, 360), 0, 0.01);
    }
}

TEST_F(Identity, TheRingCountsDownTenSecondsOfFixedStepsAndStopsAtTheEnd) {
    Computer* seat = dressed();
    platform::Image* ring =
        seat->gameObject()->findChild("imgOutlinePlayer")->getComponent<platform::Image>();
    int draws = 0;
    // Subscribed before the turn begins, so no draw request can be missed.
    seat->OnRequestCardOnBoard.add([&draws] { ++draws; });
    seat->inTurnChooseCard();
    EXPECT_TRUE(ring->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1);
    world.advance(5.0, kFrame);
    // Half of the ten seconds is gone. The tolerance of 0.02 equals 0.2 s, or six frames.
    EXPECT_NEAR(ring->fillAmount(), 0.5, 0.02);
    // Without a discard pile to read, it draws from the stock after its pause; the ring never forces it.
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(seat->CanSelectCard);
    world.advance(7.0, kFrame);
    // Twelve seconds have passed in all; the ring stays at empty and does not go below it.
    EXPECT_NEAR(ring->fillAmount(), 0, 0.01);
    seat->inTurnChooseCard();
    world.advance(1.0, kFrame);
    seat->showCardEndGame();
    // Read one second into the second turn, when the ring is partly run down, so a countdown that
    // kept going would show up as a different value.
    const float stopped = ring->fillAmount();
    world.advance(4.0, kFrame);
    EXPECT_FLOAT_EQ(ring->fillAmount(), stopped) << "the end of the round stops the countdown";
    EXPECT_FALSE(ring->enabled());
    EXPECT_TRUE(ring->gameObject()->activeSelf());
    // The count is still that of the first turn: the second turn had not drawn when the round
    // ended, and its pending draw does not follow in the four seconds after.
    EXPECT_EQ(draws, 1) << "nor does it draw after the round is over";
}

// The same card object is handed over twice, with a different second argument. Both the list and
// the separate card count must stay at 1, so the two remain in step.
TEST_F(Identity, ARepeatedCardIsRefused) {
    Computer* seat = dressed();
    Card* card = cards("5C").front();
    seat->receiveCard(card, -1);
    seat->receiveCard(card, 0);
    EXPECT_EQ(seat->ListCard().size(), 1u);
    EXPECT_EQ(seat->TotalCardInHand, 1);
}

}  // namespace
