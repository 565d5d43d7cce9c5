// The mouse pointer with no button down: what it hovers hears enter and exit, a button under it shows
// its highlighted tint, and the pointer shape follows what the hovered (or dragged) object asks for.
// A finger never hovers: it leaves no highlight and no hand behind.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputSystem.h"

using namespace platform;
using platform::headless::Driver;

namespace {

// A card that can be picked up while `liftable` holds, as the table's cards ask for a hand.
class LiftableProbe : public TouchProbe,
                      public kinds::Down,
                      public kinds::Drag,
                      public kinds::Enter,
                      public kinds::Exit,
                      public CursorShapeSource {
  public:
    bool liftable = true;
    // Worked out from the flag at each call, so a test can change the answer by setting the flag.
    CursorKind cursorShape() const override { return liftable ? CursorKind::Hand : CursorKind::Arrow; }
};

// Kept free of the test base class so that the pointer shape test can build a scene of its own for
// each case. The fixture below joins the two.
struct HoverScene : UiScene {
    GameObject* card = nullptr;
    GameObject* label = nullptr;  // a child of the card: the card's shape reaches it
    GameObject* button = nullptr;
    LiftableProbe* probe = nullptr;
    Button* pushButton = nullptr;

    HoverScene() {
        GameObject* canvas = makeCanvas("Canvas", 0);
        card = makeWidget("card", canvas, {100, 100, 150, 210});
        probe = listen<LiftableProbe>(card);
        // The area is given within the card, so the label lies on top of it and is what the
        // pointer hits there.
        label = makeWidget("label", card, {10, 10, 60, 40});
        button = makeWidget("button", canvas, {600, 100, 200, 100});
        pushButton = button->addComponent<Button>();
        // One frame runs before any pointer event, so each test begins with a scene that has
        // already been updated once.
        driver.step();
    }
    Color buttonTint() const { return button->getComponent<Graphic>()->tint(); }
    // Clear of both widgets: the card covers x 100 to 250 and y 100 to 310, the button x 600 to
    // 800 and y 100 to 200.
    Vec2 empty() const { return {1500, 900}; }
};

struct Hover : HoverScene, ::testing::Test {};

}  // namespace

TEST_F(Hover, TheMouseEntersAndLeavesWhatItHovers) {
    driver.hover(Driver::centreOf(*card));
    driver.hover(empty());
    driver.hover(Driver::centreOf(*card));
    // Leaving the window has to send the same exit as moving to an empty spot, or the card would
    // stay hovered with no mouse present.
    driver.leaveWindow();
    EXPECT_EQ(journal, (std::vector<std::string>{"card.enter", "card.exit", "card.enter", "card.exit"}));
    EXPECT_FALSE(driver.input().isHovering());
    EXPECT_EQ(driver.input().hovered(), nullptr);
}

TEST_F(Hover, AButtonUnderTheMouseShowsItsHighlightedTintAndLosesItWhenTheMouseGoes) {
    const ColorBlock& colors = pushButton->colors;
    driver.hover(Driver::centreOf(*button));
    driver.advance(0.5);  // past the fade
    EXPECT_EQ(pushButton->currentSelectionState(), SelectionState::Highlighted);
    // The tint moves to its new colour over time, so an exact comparison holds only once the fade
    // has ended.
    EXPECT_EQ(buttonTint(), colors.colorFor(SelectionState::Highlighted));
    driver.hover(empty());
    driver.advance(0.5);
    EXPECT_EQ(pushButton->currentSelectionState(), SelectionState::Normal);
    EXPECT_EQ(buttonTint(), colors.colorFor(SelectionState::Normal));
}

TEST_F(Hover, ThePointerShapeFollowsTheHoveredOrDraggedObject) {
    struct Case {
        const char* what;
        // Takes the scene as an argument because the scene does not exist yet when the table is
        // written.
        std::function<void(HoverScene&)> act;
        CursorKind expected;
    };
    const std::vector<Case> cases = {
        {"the mouse over a liftable card", [](HoverScene& s) { s.driver.hover(Driver::centreOf(*s.card)); },
         CursorKind::Hand},
        {"the mouse over the card's own picture (a child)",
         [](HoverScene& s) { s.driver.hover(Driver::centreOf(*s.label)); }, CursorKind::Hand},
        {"the mouse over a card that cannot be picked up",
         [](HoverScene& s) {
             // Set before the pointer arrives, so the card already asks for the arrow when it is
             // first hovered.
             s.probe->liftable = false;
             s.driver.hover(Driver::centreOf(*s.card));
         },
         CursorKind::Arrow},
        {"the mouse over a plain button", [](HoverScene& s) { s.driver.hover(Driver::centreOf(*s.button)); },
         CursorKind::Arrow},
        {"the mouse over the card, then out of the window",
         [](HoverScene& s) {
             s.driver.hover(Driver::centreOf(*s.card));
             s.driver.leaveWindow();
         },
         CursorKind::Arrow},
        {"a card held and dragged off itself keeps the hand",
         [](HoverScene& s) {
             s.driver.hover(Driver::centreOf(*s.card));
             s.driver.press(Driver::centreOf(*s.card));
             // The pointer is now over nothing, so the hand can only come from the object being
             // dragged.
             s.driver.move(s.empty());
         },
         CursorKind::Hand},
        {"a finger resting on the card (no hover)",
         [](HoverScene& s) { s.driver.tapAt(Driver::centreOf(*s.card)); }, CursorKind::Arrow},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A new scene for each case, because some cases end with the button still held or the flag
        // changed, and that must not reach the next one.
        HoverScene scene;
        test.act(scene);
        EXPECT_EQ(scene.driver.input().cursor(), test.expected);
    }
}

TEST_F(Hover, WhatMovesUnderAStillMouseIsHoveredWithoutAMove) {
    driver.hover(Driver::centreOf(*card));
    // The card moves from x = 100 to x = 700 while the pointer rests at x = 175, so the card
    // slides out from under it.
    card->setAnchoredPosition(card->anchoredPosition() + Vec2{600, 0});
    // One frame is enough, since the hover is worked out again in a frame without any pointer
    // event.
    driver.step();
    EXPECT_EQ(journal.back(), "card.exit");
    EXPECT_EQ(driver.input().cursor(), CursorKind::Arrow);
}

TEST_F(Hover, APressEndsTheHoverAndTheEventsSayWhichIsWhich) {
    driver.hover(Driver::centreOf(*card));
    // The probe keeps the last event it heard. Here that is the enter, marked as hovering, and
    // after the press it is the down, which is not.
    EXPECT_TRUE(probe->last.hovering);
    driver.press(Driver::centreOf(*card));
    EXPECT_EQ(journal.back(), "card.down");
    EXPECT_FALSE(probe->last.hovering);
    EXPECT_FALSE(driver.input().isHovering());
}
