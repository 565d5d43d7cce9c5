// Touching a card the way a player does: presses, drags and releases through the headless driver and
// the real hit test, on a card cloned from the shipped template, over a discard area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card.h"
#include "CardTemplate.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/motion/MotionSystems.h"
#include "platform/motion/TriggerArea.h"
#include "platform/ui/Canvas.h"

using platform::GameObject;
using platform::Vec2;

namespace {
struct CardTouch : ::testing::Test {
    platform::World world{platform::WorldConfig{GINRUMMY_ASSETS_DIR}};
    platform::headless::Driver driver{world};
    GameObject* canvas = nullptr;
    GameObject* recycle = nullptr;
    Card* card = nullptr;
    std::vector<std::string> journal;

    void SetUp() override {
        registerCardClasses();
        platform::installMotionSystems(world);
        canvas = world.createObject("Table");
        canvas->addComponent<platform::Canvas>();
        canvas->addComponent<platform::GraphicRaycaster>();
        // The discard area: an overlap area only, it catches no touches.
        recycle = world.createObject("dummyRecycle", canvas);
        recycle->setRectLayout({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {200, 260}});
        recycle->setTag(Card::kRecycleAreaTag);
        recycle->addComponent<platform::TriggerArea>();

        card = cardFromTemplate(world, canvas, CardName::SEVEN, CardType::HEARTS);
        card->gameObject()->setName("card");
        card->gameObject()->setAnchoredPosition({-400, -200});
        card->showCardName(true);
        card->OnEventPointDown = [this](Card* touched, platform::PointerEventData&) {
            journal.push_back(touched->code() + " down");
        };
        card->OnEventDrag = [this](Card* touched, platform::PointerEventData&) {
            journal.push_back(touched->code() + " drag");
        };
        card->OnEventPointUp = [this](Card* touched, platform::PointerEventData&) {
            journal.push_back(touched->code() + " up" + (touched->mIsPointDownCard ? " dragging" : "") +
                              (touched->IsTriggerRecycle ? " over the discard pile" : ""));
        };
        driver.step();  // the card's first frame
    }

    Vec2 centreOfCard() const { return platform::headless::Driver::centreOf(*card->gameObject()); }
    std::vector<std::string> dragSteps() const {
        std::vector<std::string> steps;
        for (const std::string& line : journal)
            if (line.ends_with(" drag")) steps.push_back(line);
        return steps;
    }
};
}  // namespace

TEST_F(CardTouch, TheCardRootIsWhatATouchHitsNotItsPictures) {
    EXPECT_EQ(driver.hitAt(centreOfCard()), card->gameObject());
    EXPECT_TRUE(driver.canTap("card"));
}

TEST_F(CardTouch, ADraggedCardFollowsThePointerAndIsSeenOverTheDiscardArea) {
    card->setCanDrag(true);
    ASSERT_TRUE(driver.drag("card", "dummyRecycle", {5, true}));
    EXPECT_EQ(journal.front(), "7H down");
    EXPECT_EQ(dragSteps().size(), 5u);
    // The release handler runs with the drag already over and the overlap already known.
    EXPECT_EQ(journal.back(), "7H up over the discard pile");
    EXPECT_TRUE(card->IsTriggerRecycle);
    EXPECT_FALSE(card->mIsPointDownCard);
    EXPECT_EQ(centreOfCard(), *driver.centreOf("dummyRecycle"));

    // Dragged off the area again, the overlap ends.
    journal.clear();
    driver.dragBetween(centreOfCard(), {300, 300});
    EXPECT_FALSE(card->IsTriggerRecycle);
    EXPECT_EQ(journal.back(), "7H up");
}

TEST_F(CardTouch, AnAreaWithAnotherTagIsNoDiscardArea) {
    recycle->setTag("Untagged");
    card->setCanDrag(true);
    ASSERT_TRUE(driver.drag("card", "dummyRecycle"));
    EXPECT_EQ(centreOfCard(), *driver.centreOf("dummyRecycle"));
    EXPECT_FALSE(card->IsTriggerRecycle);
    EXPECT_EQ(journal.back(), "7H up");
}

TEST_F(CardTouch, APressOnACardThatMayNotBeDraggedIsToldButMovesNothing) {
    const Vec2 before = centreOfCard();
    ASSERT_TRUE(driver.drag("card", "dummyRecycle"));
    EXPECT_EQ(journal, std::vector<std::string>{"7H down"});  // no drag steps, no release
    EXPECT_EQ(centreOfCard(), before);
    EXPECT_FALSE(card->mIsPointDownCard);
    EXPECT_FALSE(card->IsTriggerRecycle);
}

TEST_F(CardTouch, APressHandlerThatTakesTheCardAwayStopsTheDragBeforeItStarts) {
    // The round controller makes the discard card undraggable from its press handler outside the draw
    // phase: the press is told first, so that decides.
    card->setCanDrag(true);
    card->OnEventPointDown = [this](Card* touched, platform::PointerEventData&) {
        journal.push_back("down");
        touched->setCanDrag(false);
    };
    const Vec2 before = centreOfCard();
    ASSERT_TRUE(driver.drag("card", "dummyRecycle"));
    EXPECT_EQ(journal, std::vector<std::string>{"down"});
    EXPECT_EQ(centreOfCard(), before);
}

TEST_F(CardTouch, APressCaughtByAPictureOfTheCardStartsNoDrag) {
    // Only a press on the card itself picks it up; one that lands on a child is told and nothing more.
    card->gameObject()->findChild("imgMain")->getComponent<platform::Image>()->raycastTarget = true;
    card->setCanDrag(true);
    const Vec2 before = centreOfCard();
    driver.dragBetween(before, {800, 600});
    EXPECT_EQ(journal, std::vector<std::string>{"7H down"});
    EXPECT_EQ(centreOfCard(), before);
}

TEST_F(CardTouch, APressPutsTheCardUnderTheFingerAtOnce) {
    card->setCanDrag(true);
    const Vec2 touch = centreOfCard() + Vec2{40, -60};
    driver.press(touch);
    EXPECT_TRUE(card->mIsPointDownCard);
    EXPECT_EQ(centreOfCard(), touch);
    driver.release(touch);
    EXPECT_FALSE(card->mIsPointDownCard);
    EXPECT_EQ(journal, (std::vector<std::string>{"7H down", "7H up"}));
}

TEST_F(CardTouch, ACardPutAwayInTheMiddleOfADragForgetsThatDrag) {
    card->setCanDrag(true);
    driver.press(centreOfCard());
    ASSERT_TRUE(card->mIsPointDownCard);
    card->gameObject()->setActive(false);
    EXPECT_FALSE(card->mIsPointDownCard);
    card->gameObject()->setActive(true);
    card->setCanDrag(false);
    const Vec2 before = centreOfCard();
    driver.dragBetween(before, {900, 700});
    EXPECT_EQ(centreOfCard(), before);  // a later press that may not drag moves nothing
    EXPECT_TRUE(dragSteps().empty());
}

// A card on a pile takes no press of its own: a tap on it is the table's tap. A card whose press someone
// listens for keeps its taps, and a drag is no tap.
TEST_F(CardTouch, ATapOnACardNoOneListensToReachesTheTableBelow) {
    struct TableTaps : platform::Component, platform::PointerClickHandler {
        int taps = 0;
        void onPointerClick(platform::PointerEventData&) override { ++taps; }
    };
    auto* table = canvas->addComponent<TableTaps>();
    driver.tap(*card->gameObject());
    EXPECT_EQ(table->taps, 0) << "the seat listens to this card";

    card->OnEventPointDown.reset();
    card->OnEventDrag.reset();
    card->OnEventPointUp.reset();
    driver.tap(*card->gameObject());
    EXPECT_EQ(table->taps, 1);
    card->setCanDrag(true);
    driver.drag(*card->gameObject(), *recycle);
    EXPECT_EQ(table->taps, 1) << "a drag is no tap";
}
