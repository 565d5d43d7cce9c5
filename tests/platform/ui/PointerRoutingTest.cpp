/*
 * Feeds presses, moves, releases and scrolls into one table scene and compares the journal its
 * probes write, with entries such as "card.down", with the expected order. A touch goes to the
 * topmost object hit and from there up through its parents to the nearest one that handles that
 * kind of event. Press, click and drag may thus find different targets, and most cases turn on
 * such a difference. The table of cases runs first, one fresh scene per case; the tests after it
 * look at timing, event data, hover, scrolling and targets that vanish mid-press.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/RaycastFilter.h"

using namespace platform;

namespace {

// Clips touches to its own object's rectangle, as a rectangular mask does.
class TestMask : public Component, public RaycastFilter {
  public:
    // Looks at the mask's own rectangle only; the part of a child that sticks out is cut off
    // because the filter sits on its parent.
    bool allowsRaycastAt(Vec2 point) const override { return gameObject()->containsWorldPoint(point); }
};

// A small table scene: a table area holding a card, then buttons, overlapping siblings, a slider with a knob,
// a rotated card, a masked strip, and above it a top canvas with a popup and a blocker, and a canvas without
// raycaster.
struct RoutingScene : UiScene {
    GameObject* top = nullptr;
    GameObject* main = nullptr;
    GameObject* hudCanvas = nullptr;
    GameObject* blocker = nullptr;
    GameObject* overlapB = nullptr;
    CanvasGroup* ghostGroup = nullptr;

    // Coordinates run from the lower left corner. Sibling order matters: a later sibling lies over
    // an earlier one, so the table comes first in its canvas and the blocker last in its own.
    // Several pairs share a rectangle on purpose, such as ghost and underGhost or hud and
    // underHud, so that the journal shows which of the two took the touch. Call it once per scene,
    // before any gesture.
    void build() {
        top = makeCanvas("CanvasOnTop", 1000);  // created first: sorting order, not creation, decides
        main = makeCanvas("Canvas", -1000);
        // The highest sorting order of the three but no raycaster, so its widgets let touches
        // through until a case adds one.
        hudCanvas = makeCanvas("CanvasHud", 5000, false);

        makeProbe<ClickProbe>("popup", top, {1400, 600, 300, 300});
        makeProbe<PadProbe>("pad", top, {1400, 300, 200, 200});
        GameObject* ghost = makeWidget("ghost", top, {1000, 600, 200, 200});
        listen<ClickProbe>(ghost);
        ghostGroup = ghost->addComponent<CanvasGroup>();
        ghostGroup->blocksRaycasts = false;
        // Covers the whole screen and has no listener: once active it swallows a touch without
        // writing to the journal.
        blocker = makeWidget("blocker", top, {0, 0, 1920, 1080});
        blocker->setActive(false);

        GameObject* table = makeWidget("table", main, {0, 0, 1920, 1080});
        listen<TableProbe>(table);
        GameObject* card = makeWidget("card", table, {100, 100, 150, 210});
        // The card's image covers it completely and has no listener, so touches on the card hit
        // the image first and have to bubble.
        listen<CardProbe>(card);
        makeWidget("imgMain", card, {0, 0, 150, 210});
        makeProbe<ClickProbe>("chip", table, {1500, 950, 100, 100});
        GameObject* button = makeWidget("button", main, {400, 100, 200, 100});
        listen<ClickProbe>(button);
        makeWidget("label", button, {20, 20, 160, 60});
        GameObject* slider = makeWidget("slider", main, {600, 50, 400, 200});
        listen<DragProbe>(slider);
        // The knob handles presses and the slider around it handles drags, so one gesture that
        // starts on the knob involves two targets.
        makeProbe<Probe<kinds::Down, kinds::Up>>("knob", slider, {100, 50, 100, 100});
        GameObject* overlapA = makeWidget("overlapA", main, {1000, 100, 200, 200});
        listen<ClickProbe>(overlapA);
        // Reaches from 1150 to 1250 across and 250 to 350 up on screen, past its parent's corner.
        // The point (1175, 275) therefore lies on the badge, on overlapA and on overlapB at once.
        makeProbe<ClickProbe>("aBadge", overlapA, {150, 150, 100, 100});
        overlapB = makeProbe<ClickProbe>("overlapB", main, {1100, 100, 200, 200})->gameObject();
        makeProbe<ClickProbe>("underGhost", main, {1000, 600, 200, 200});
        makeProbe<ClickProbe>("underHud", main, {1400, 100, 300, 150});
        makeProbe<DropProbe>("bin", main, {1250, 700, 100, 100});
        GameObject* fan = makeWidget("fan", main, {});
        // Pivot at the bottom centre, so the rotation below turns the card about (1675, 400).
        fan->setRectLayout({{0, 0}, {0, 0}, {0.5f, 0}, {1675, 400}, {150, 210}});
        fan->setLocalEulerAngles({0, 0, 30});
        listen<ClickProbe>(fan);
        // The masked child is 600 wide and the viewport 300, from x = 100 to 400. A touch at x =
        // 200 is inside both, one at x = 550 inside the child alone.
        GameObject* viewport = world.createObject("viewport", main);
        viewport->setRectLayout({{0, 0}, {0, 0}, {0, 0}, {100, 600}, {300, 200}});
        viewport->addComponent<TestMask>();
        makeProbe<ClickProbe>("masked", viewport, {0, 0, 600, 200});

        makeProbe<ClickProbe>("hud", hudCanvas, {1400, 100, 300, 150});
    }

    // Dereferences the lookup's result, so the name must belong to an object in the scene.
    Vec2 centre(const char* name) { return *driver.centreOf(name); }
    // A point of the rotated card in its own space (pivot at its bottom centre), on screen.
    Vec2 onFan(float x, float y) {
        // The usual counterclockwise rotation, then the shift to the pivot. The point (0, 200),
        // near the card's top, lands at about (1575, 573).
        float angle = 30 * kDegToRad;
        return Vec2{1675, 400} +
               Vec2{x * std::cos(angle) - y * std::sin(angle), x * std::sin(angle) + y * std::cos(angle)};
    }
};

struct RoutingCase {
    // Also serves as the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* title;
    // May be null, for the scene just as `build` leaves it; the gesture is called without such a
    // check and must be set.
    std::function<void(RoutingScene&)> setup;
    std::function<void(RoutingScene&)> gesture;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by name and prints the title in place of the raw bytes of the
// struct.
void PrintTo(const RoutingCase& routingCase, std::ostream* out) {
    *out << routingCase.title;
}

// What the table records when a tap reaches it. Cases aimed at a miss expect this list, which
// proves that the touch passed through to the table behind.
const std::vector<std::string> kTableTap{"table.down", "table.up", "table.click"};

// A click needs the press target to be the nearest click handler too, and the release to be over
// it. Where nothing up the chain handles presses, as with the button, the click handler itself
// stands as the press target. An empty list means that something caught the touch and nobody was
// told.
const RoutingCase kRoutingCases[] = {
    {"CardImageBubblesToTheCardNeverToTheTable",
     nullptr,
     [](auto& s) { s.driver.tap("imgMain"); },
     {"card.down", "card.up"}},
    {"EmptyTableTakesTheWholeTap", nullptr,
     [](auto& s) {
         s.driver.tapAt({1850, 1000});
     },
     kTableTap},
    // The press bubbles to the nearest press handler, which then is not the click handler.
    {"ClickOnlyWidgetInsideAPressTakingAreaLosesItsClick",
     nullptr,
     [](auto& s) { s.driver.tap("chip"); },
     {"table.down", "table.up"}},
    {"ClickOnlyButtonIsReachedThroughItsLabel",
     nullptr,
     [](auto& s) { s.driver.tap("label"); },
     {"button.click"}},
    {"HigherCanvasWinsThoughCreatedFirst", nullptr, [](auto& s) { s.driver.tap("popup"); }, {"popup.click"}},
    {"LaterSiblingCoversEarlierSiblingAndItsChild",
     nullptr,
     [](auto& s) {
         s.driver.tapAt({1175, 275});
     },
     {"overlapB.click"}},
    {"ReorderedSiblingsSwapWhoIsOnTop",
     [](auto& s) { s.overlapB->setSiblingIndex(0); },
     [](auto& s) {
         s.driver.tapAt({1175, 275});
     },
     {"aBadge.click"}},
    {"TouchCatchingOverlaySwallowsTheTap",
     [](auto& s) { s.blocker->setActive(true); },
     [](auto& s) { s.driver.tap("button"); },
     {}},
    {"OverlayWithItsTouchFlagOffLetsTheTapThrough",
     [](auto& s) {
         s.blocker->setActive(true);
         // Inside a generic lambda the type of `s` is dependent, so the member template call needs
         // the `template` keyword.
         s.blocker->template getComponent<Graphic>()->raycastTarget = false;
     },
     [](auto& s) { s.driver.tap("button"); },
     {"button.click"}},
    {"CanvasWithoutRaycasterGetsNoTouches",
     nullptr,
     [](auto& s) { s.driver.tap("hud"); },
     {"underHud.click"}},
    {"CanvasWithRaycasterGetsThem",
     [](auto& s) { s.hudCanvas->template addComponent<GraphicRaycaster>(); },
     [](auto& s) { s.driver.tap("hud"); },
     {"hud.click"}},
    {"CanvasGroupNotBlockingLetsTouchesThrough",
     nullptr,
     [](auto& s) { s.driver.tap("ghost"); },
     {"underGhost.click"}},
    {"CanvasGroupBlockingKeepsThem",
     [](auto& s) { s.ghostGroup->blocksRaycasts = true; },
     [](auto& s) { s.driver.tap("ghost"); },
     {"ghost.click"}},
    {"RotatedCardIsHitWhereItIsDrawn",
     nullptr,
     [](auto& s) { s.driver.tapAt(s.onFan(0, 200)); },
     {"fan.click"}},
    {"RotatedCardIsNotHitWhereItWouldStandUpright", nullptr,
     [](auto& s) {
         // Upright, the card would cover this point, 70 right of the pivot and 200 above it.
         // Turned back by 30 degrees the point lies about 161 to the side, beyond the half width
         // of 75.
         s.driver.tapAt(Vec2{1675, 400} + Vec2{70, 200});
     },
     kTableTap},
    {"MaskLetsTouchesInsideItsArea",
     nullptr,
     [](auto& s) {
         s.driver.tapAt({200, 700});
     },
     {"masked.click"}},
    {"MaskClipsTouchesOutsideItsArea", nullptr,
     [](auto& s) {
         s.driver.tapAt({550, 700});
     },
     kTableTap},
    {"ReleaseOverAnotherTargetGoesToThePressTargetWithoutClick",
     nullptr,
     [](auto& s) {
         s.driver.press(s.centre("pad"));
         s.driver.release(s.centre("popup"));
     },
     {"pad.down", "pad.up"}},
    {"WanderingAwayAndBackStillClicks",
     nullptr,
     [](auto& s) {
         s.driver.press(s.centre("pad"));
         s.driver.move(s.centre("popup"));
         s.driver.release(s.centre("pad"));
     },
     {"pad.down", "pad.up", "pad.click"}},
    {"MovementBelowTheDragThresholdStaysATap", nullptr,
     [](auto& s) {
         s.driver.press({1850, 1000});
         // A move of about 5.8 px, still under the threshold.
         s.driver.move({1855, 1003});
         s.driver.release({1855, 1003});
     },
     kTableTap},
    {"DragStepsBeginPastTheThreshold",
     nullptr,
     [](auto& s) {
         Vec2 at = s.centre("card");
         s.driver.press(at);
         s.driver.move(at + Vec2{5, 0});
         // 12 px from the press is past the threshold. The begin and the first drag step both come
         // from this one move, while the 5 px move before it reports nothing.
         s.driver.move(at + Vec2{12, 0});
         s.driver.release(at + Vec2{12, 0});
     },
     {"card.down", "card.beginDrag", "card.drag", "card.up", "card.endDrag"}},
    {"DragTakenByAnotherTargetReleasesThePressEarlyWithoutClick",
     nullptr,
     [](auto& s) {
         // Three steps give three slider drags. The knob gets its release as soon as the slider's
         // drag begins, not at the end of the gesture, and the later release adds no second
         // "knob.up".
         s.driver.dragBetween(s.centre("knob"), s.centre("knob") + Vec2{200, 0}, {3, false});
     },
     {"knob.down", "slider.beginDrag", "knob.up", "slider.drag", "slider.drag", "slider.drag",
      "slider.endDrag"}},
    // The usual toolkit rule: one target for press and drag, released over itself, still clicks.
    {"DragAndReleaseOnTheSameTargetStillClicks",
     nullptr,
     [](auto& s) {
         s.driver.dragBetween({1850, 1000}, {1800, 950}, {2, false});
     },
     {"table.down", "table.beginDrag", "table.drag", "table.drag", "table.up", "table.click",
      "table.endDrag"}},
    {"DragEndsWithADropBeforeTheEndOfTheDrag",
     nullptr,
     [](auto& s) {
         // The drop goes to what lies under the pointer at the release, the end of the drag to the
         // object that was dragged.
         s.driver.drag("card", "bin", {2, false});
     },
     {"card.down", "card.beginDrag", "card.drag", "card.drag", "card.up", "bin.drop", "card.endDrag"}},
};

struct PointerRouting : ::testing::TestWithParam<RoutingCase>, RoutingScene {
    // GoogleTest makes a new fixture object for each case, so the scene and the journal start out
    // fresh.
    void SetUp() override { build(); }
};

TEST_P(PointerRouting, DeliversToTheRightTargets) {
    const RoutingCase& routingCase = GetParam();
    if (routingCase.setup) routingCase.setup(*this);
    routingCase.gesture(*this);
    EXPECT_EQ(journal, routingCase.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PointerRouting, ::testing::ValuesIn(kRoutingCases),
                         [](const auto& info) { return std::string(info.param.title); });

// ---- the rest of the pointer's behaviour -----------------------------------------------------------

struct PointerTest : ::testing::Test {
    RoutingScene scene;
    void SetUp() override { scene.build(); }
};

TEST_F(PointerTest, EventsWaitForTheNextFrameAndArriveBeforeItsUpdates) {
    struct Watcher : Component {
        std::vector<std::string>* journal = nullptr;
        void update(float) override { journal->push_back("update"); }
    };
    scene.world.createObject("watcher")->addComponent<Watcher>()->journal = &scene.journal;
    // This step gives the watcher its first update, which is then cleared, so the journal holds
    // only what follows the touches.
    scene.driver.step();
    scene.journal.clear();

    InputSystem& input = scene.driver.input();
    input.pointerDown(scene.centre("popup"));
    input.pointerUp(scene.centre("popup"));
    // Input is only queued here; no handler runs inside `pointerDown` or `pointerUp`.
    EXPECT_TRUE(scene.journal.empty());
    scene.driver.step();
    EXPECT_EQ(scene.journal, (std::vector<std::string>{"popup.click", "update"}));
}

TEST_F(PointerTest, EventDataCarriesPositionsAndTheObjectsHit) {
    auto* card = scene.world.findAnywhere("card")->getComponent<CardProbe>();
    Vec2 at = scene.centre("imgMain");
    scene.driver.press(at);
    EXPECT_EQ(card->last.position, at);
    EXPECT_EQ(card->last.pressPosition, at);
    // The raycast result is the image that was hit, while the press and drag targets are the card
    // that the event bubbled to.
    EXPECT_EQ(card->last.pressRaycast.get(), scene.world.findAnywhere("imgMain"));
    EXPECT_EQ(card->last.pointerPress.get(), card->gameObject());
    EXPECT_EQ(card->last.pointerDrag.get(), card->gameObject());

    scene.driver.move(at + Vec2{30, 0});
    scene.driver.move(at + Vec2{50, 20});
    EXPECT_EQ(card->last.position, at + Vec2(50, 20));
    EXPECT_EQ(card->last.pressPosition, at);
    // The delta counts from the previous move, not from the press: (50, 20) - (30, 0) = (20, 20).
    EXPECT_EQ(card->last.delta, Vec2(20, 20));
    EXPECT_TRUE(card->last.dragging);
    scene.driver.release(at + Vec2{50, 20});
    EXPECT_FALSE(scene.driver.input().isPointerDown());
}

TEST_F(PointerTest, RaycastListsEveryHitTopmostFirst) {
    std::vector<std::string> names;
    for (GameObject* hit : scene.driver.hitsAt({1175, 275}))
        names.push_back(hit->name());
    EXPECT_EQ(names, (std::vector<std::string>{"overlapB", "aBadge", "overlapA", "table"}));  // depth first
    // The single raycast agrees with the head of the list. Left of the screen no widget is hit,
    // hence the null below.
    EXPECT_EQ(scene.driver.input().raycast({1175, 275})->name(), "overlapB");
    EXPECT_EQ(scene.driver.input().raycast({-5, 10}), nullptr);
}

TEST_F(PointerTest, IsPointerOverUiFollowsThePointer) {
    InputSystem& input = scene.driver.input();
    EXPECT_FALSE(input.isPointerOverUI());  // no pointer seen yet
    scene.driver.move(scene.centre("popup"));
    EXPECT_TRUE(input.isPointerOverUI());
    scene.driver.move({-50, -50});
    EXPECT_FALSE(input.isPointerOverUI());
}

TEST_F(PointerTest, HoverEntersAndExitsAlongTheChain) {
    GameObject* top = scene.top;
    GameObject* frame = scene.makeWidget("frame", top, {100, 900, 400, 150});
    scene.listen<HoverProbe>(frame);
    scene.makeProbe<HoverProbe>("left", frame, {0, 0, 150, 150});
    scene.makeProbe<HoverProbe>("right", frame, {250, 0, 150, 150});
    // Left, then right, then off the frame. Going from one child to the other leaves the shared
    // parent entered, so the frame gets one enter and one exit in all. A child comes before its
    // parent both on the way in and on the way out.
    scene.driver.move({150, 950});
    scene.driver.move({400, 950});
    scene.driver.move({1850, 1000});
    EXPECT_EQ(scene.journal, (std::vector<std::string>{"left.enter", "frame.enter", "left.exit",
                                                       "right.enter", "right.exit", "frame.exit"}));
}

TEST_F(PointerTest, ScrollGoesToTheNearestScrollHandler) {
    GameObject* list = scene.makeWidget("list", scene.top, {100, 900, 400, 150});
    scene.listen<ScrollProbe>(list);
    scene.makeProbe<ClickProbe>("row", list, {0, 0, 400, 50});
    // The point is on the row, which has no scroll handler, so the event climbs to the list.
    scene.driver.scrollAt({200, 920}, {0, -3});
    EXPECT_EQ(scene.journal, (std::vector<std::string>{"list.scroll"}));
}

TEST_F(PointerTest, ASecondPressWithoutReleaseEndsTheFirstOne) {
    InputSystem& input = scene.driver.input();
    input.pointerDown(scene.centre("pad"));
    // The first press is closed as if released where it was, hence the pad's click. All three
    // calls are handled in the one step below, in the order they were made.
    input.pointerDown(scene.centre("popup"));
    input.pointerUp(scene.centre("popup"));
    scene.driver.step();
    EXPECT_EQ(scene.journal, (std::vector<std::string>{"pad.down", "pad.up", "pad.click", "popup.click"}));
}

TEST_F(PointerTest, PressTargetDestroyedMidPressIsForgottenSafely) {
    Vec2 at = scene.centre("card");
    scene.driver.press(at);
    scene.world.destroy(scene.world.findAnywhere("card"));
    scene.driver.step();
    // Far enough to start a drag, but with the card gone neither the table behind it nor the
    // button at the release takes over the gesture.
    scene.driver.move(at + Vec2{40, 0});
    scene.driver.release(scene.centre("button"));
    EXPECT_EQ(scene.journal, (std::vector<std::string>{"card.down"}));
}

TEST_F(PointerTest, DeactivatedPressTargetGetsItsReleaseOnceActiveAgain) {
    // A card put away while held and brought back must not stay "held" for ever.
    scene.driver.press(scene.centre("card"));
    GameObject* card = scene.world.findAnywhere("card");
    card->setActive(false);
    // The frame passes with the card inactive; the press must outlast it for the release to arrive
    // later.
    scene.driver.step();
    card->setActive(true);
    scene.driver.release(scene.centre("card"));
    EXPECT_EQ(scene.journal, (std::vector<std::string>{"card.down", "card.up"}));
}

TEST_F(PointerTest, DragThresholdIsAdjustable) {
    scene.driver.input().setDragThreshold(2);
    Vec2 at = scene.centre("card");
    scene.driver.press(at);
    // 3 px would be too little at the default threshold, where 5 px does not yet drag, but it
    // exceeds the 2 set here.
    scene.driver.move(at + Vec2{3, 0});
    EXPECT_EQ(scene.journal, (std::vector<std::string>{"card.down", "card.beginDrag", "card.drag"}));
}

}  // namespace
