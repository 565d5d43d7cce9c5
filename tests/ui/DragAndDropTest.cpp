// Dragging a chip between slots with the pointer, as a person would: press, moves and release through the
// headless driver and the real hit test.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "MyTrellisDragHandler.h"
#include "MyTrellisDropHandler.h"
#include "UIClasses.h"
#include "platform/ComponentRegistry.h"
#include "platform/EngineSystems.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "support/SupportComponents.h"

using platform::Vec2;
using platform::Vec3;

namespace {

// Centres are given on the 1920 x 1080 screen, under a parent centred at `parentCentre`.
nlohmann::json widget(const char* name, Vec2 centre, Vec2 size,
                      nlohmann::json components = nlohmann::json::array(), Vec2 parentCentre = {960, 540}) {
    // Screen centres become offsets from the parent's centre. A slot at x 1200 under the canvas
    // gets 1200 - 960 = 240, and a chip at 200 in the hand centred at 300 gets -100. A nested
    // widget must therefore be given its parent's centre.
    return {{"name", name},
            {"rect",
             {{"anchoredPosition", {centre.x - parentCentre.x, centre.y - parentCentre.y}},
              {"size", {size.x, size.y}}}},
            {"components", components}};
}
nlohmann::json image() {
    return {{"type", "Image"}, {"raycastTarget", true}};
}

// A hand at x 300 holding two chips, a lift at x 0 that carries it while dragged, and two slots.
class DragAndDropTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::registerPlatformComponents();
        registerSupportComponents();
        registerUIClasses();
        world = std::make_unique<platform::World>(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
        platform::installEngineSystems(*world);
        driver = std::make_unique<platform::headless::Driver>(*world);
        driver->setScreenSize(1920, 1080);
        nlohmann::json hand = widget("Hand", {300, 540}, {400, 200});
        // The order of the children matters: Chip2 has sibling index 0 and Chip index 1, and the
        // tests check that a chip returns to its own place.
        hand["children"] = {
            widget("Chip2", {200, 540}, {50, 50}, {image(), {{"type", "MyTrellisDragHandler"}}}, {300, 540}),
            widget("Chip", {300, 540}, {100, 100}, {image(), {{"type", "MyTrellisDragHandler"}}},
                   {300, 540})};
        nlohmann::json canvas = {
            {"name", "Canvas"},
            {"rect", nlohmann::json::object()},
            {"components",
             {{{"type", "Canvas"}},
              {{"type", "CanvasScaler"}, {"scaleMode", 1}, {"referenceResolution", {1920, 1080}}},
              {{"type", "GraphicRaycaster"}}}},
            {"children",
             {hand, widget("Lift", {0, 540}, {10, 10}),
              widget("SlotA", {1200, 540}, {160, 120}, {image(), {{"type", "MyTrellisDropHandler"}}}),
              widget("SlotB", {1600, 540}, {160, 120}, {image(), {{"type", "MyTrellisDropHandler"}}})}}};
        world->instantiateTree(canvas);
        // One frame runs before the components are fetched and configured, so the tests begin with
        // a scene that has already been through a frame.
        driver->step();
        chip = driver->find("Chip");
        drag = chip->getComponent<MyTrellisDragHandler>();
        drag->ParentOjectWhenDragging(driver->find("Lift"));
        slotA = driver->find("SlotA")->getComponent<MyTrellisDropHandler>();
        slotB = driver->find("SlotB")->getComponent<MyTrellisDropHandler>();
    }
    // Dereferences what the driver returns, so it may only be used with the name of a widget that
    // can be found.
    Vec2 centre(const char* name) const { return *driver->centreOf(name); }

    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::headless::Driver> driver;
    platform::GameObject* chip = nullptr;
    MyTrellisDragHandler* drag = nullptr;
    MyTrellisDropHandler* slotA = nullptr;
    MyTrellisDropHandler* slotB = nullptr;
};

}  // namespace

TEST_F(DragAndDropTest, ADroppedChipMovesIntoTheSlotTakesItsSizeAndIsHeld) {
    int drops = 0, begins = 0, ends = 0;
    slotA->OnEventPointerDrop().add([&](platform::PointerEventData&) { ++drops; });
    // The dragged item is already published when the begin event is raised, so a subscriber can
    // rely on Item() there.
    drag->OnEventPointerBeginDrag().add([&](platform::PointerEventData&) {
        ++begins;
        EXPECT_EQ(MyTrellisDragHandler::Item(), chip);
    });
    drag->OnEventPointerEndDrag().add([&](platform::PointerEventData&) { ++ends; });
    ASSERT_TRUE(driver->drag("Chip", "SlotA"));
    EXPECT_EQ(chip->parent()->name(), "SlotA");
    EXPECT_EQ(slotA->Item(), chip);
    EXPECT_EQ(centre("Chip").x, centre("SlotA").x);
    EXPECT_EQ(centre("Chip").y, centre("SlotA").y);
    // The chip began at 100 by 100 and has taken over the slot's size.
    EXPECT_EQ(chip->size(), (Vec2{160, 120}));
    EXPECT_EQ(MyTrellisDragHandler::Item(), nullptr);
    // Each of the three events must occur exactly once in a complete drag.
    EXPECT_EQ(std::tuple(begins, drops, ends), std::tuple(1, 1, 1));
    EXPECT_EQ(driver->catchesTouches("Chip"), true);  // touches blocked again

    // Dragged on to the other slot, it leaves the first one free.
    ASSERT_TRUE(driver->drag("Chip", "SlotB"));
    EXPECT_EQ(slotB->Item(), chip);
    // A slot that kept its old item would go on refusing other chips, so leaving it has to clear
    // the slot.
    EXPECT_EQ(slotA->Item(), nullptr);
}

TEST_F(DragAndDropTest, ReleasedOutsideEverySlotTheChipGoesBackUnderItsParentWhereItWasLetGo) {
    // Without the offset the chip's centre follows the pointer itself, so the release point can be
    // compared directly with its position.
    drag->IsApplyTouchOffset(false);
    // A scale other than 1 would reveal any change made while the chip moves to the lift and back.
    chip->setLocalScale({1.5f, 1.5f, 1});
    ASSERT_TRUE(driver->drag("Chip", Vec2{500, 700}));
    EXPECT_EQ(chip->parent()->name(), "Hand");
    EXPECT_EQ(chip->siblingIndex(), 1);
    // The lift sits 300 left of the hand: the chip still lands where it was released.
    EXPECT_EQ(chip->position().x, 500);
    EXPECT_EQ(chip->position().y, 700);
    EXPECT_EQ(chip->localScale(), (Vec3{1.5f, 1.5f, 1}));
    EXPECT_EQ(chip->sizeDelta(), (Vec2{100, 100}));

    // Resetting means going back to where this drag began, at (500, 700) after the release above,
    // and not to the place the chip had when the scene was built.
    drag->IsResetPositionAfterDragging(true);
    ASSERT_TRUE(driver->drag("Chip", Vec2{900, 200}));
    EXPECT_EQ(chip->position().x, 500);
    EXPECT_EQ(chip->position().y, 700);
}

TEST_F(DragAndDropTest, AFullSlotOrADisabledOneTakesNothingAndOnlyTheDisabledOneTells) {
    int dropsA = 0, dropsB = 0;
    ASSERT_TRUE(driver->drag("Chip", "SlotA"));
    // Subscribed after the first chip has landed, so that its own drop is not counted.
    slotA->OnEventPointerDrop().add([&](platform::PointerEventData&) { ++dropsA; });
    slotB->OnEventPointerDrop().add([&](platform::PointerEventData&) { ++dropsB; });
    platform::GameObject* second = driver->find("Chip2");
    ASSERT_TRUE(driver->drag("Chip2", "SlotA"));
    EXPECT_EQ(second->parent()->name(), "Hand");
    EXPECT_EQ(second->siblingIndex(), 0);
    EXPECT_EQ(slotA->Item(), chip);
    // A full slot refuses silently, while the disabled slot below refuses too but still raises its
    // drop event.
    EXPECT_EQ(dropsA, 0);

    slotB->IsEnable(false);
    ASSERT_TRUE(driver->drag("Chip2", "SlotB"));
    EXPECT_EQ(second->parent()->name(), "Hand");
    EXPECT_EQ(slotB->Item(), nullptr);
    EXPECT_EQ(dropsB, 1);
}

TEST_F(DragAndDropTest, ABoundaryKeepsTheChipInsideItInScreenPixels) {
    // The boundary is twice the chip's size; on a screen half the reference size the canvas halves.
    driver->setScreenSize(960, 540);
    driver->step();
    platform::GameObject* boundary = world->createObject("Boundary");
    boundary->setRectLayout({});
    boundary->setSizeDelta({200, 200});
    boundary->setParent(driver->find("Hand"), false);
    drag->Boundary(boundary);
    drag->IsApplyTouchOffset(false);
    const Vec3 middle = boundary->position();
    // On the half-size screen the hand's centre is at (150, 270), which is the third target. The
    // others lie far outside the boundary in different directions.
    for (Vec2 to : {Vec2{900, 500}, Vec2{0, 0}, Vec2{150, 270}, Vec2{960, 0}}) {
        driver->press(*driver->centreOf("Chip"));
        // A first short move gets the drag going, so that the next move is handled as dragging.
        driver->move(*driver->centreOf("Chip") + Vec2{20, 20});
        driver->move(to);
        // The chip may move by half the difference of the sizes, (200 - 100) / 2 = 50 units, which
        // the canvas scale of 0.5 turns into 25 pixels either way.
        EXPECT_LE(std::abs(chip->position().x - middle.x), 100 * 0.5f / 2 + 0.01f) << to.x;
        EXPECT_LE(std::abs(chip->position().y - middle.y), 100 * 0.5f / 2 + 0.01f) << to.y;
        driver->release(to);
    }
    // Wider than its boundary, it stays centred on it.
    chip->setSizeDelta({300, 50});
    driver->press(*driver->centreOf("Chip"));
    driver->move(*driver->centreOf("Chip") + Vec2{20, 20});
    driver->move({900, 520});
    EXPECT_FLOAT_EQ(chip->position().x, middle.x);
    // Vertically there is still room: (200 - 50) * 0.5 / 2 = 37.5 pixels. The pointer is far
    // above, so the chip stops at the upper limit.
    EXPECT_FLOAT_EQ(chip->position().y, middle.y + (200 - 50) * 0.5f / 2);
    driver->release({900, 520});
}

TEST_F(DragAndDropTest, TheTouchOffsetKeepsTheDistanceFoundWhenTheDragBegan) {
    const Vec2 start = centre("Chip") + Vec2{30, 20};
    driver->press(start);
    driver->move(start + Vec2{20, 0});  // past the threshold: the drag begins here
    driver->move(start + Vec2{200, 100});
    // The drag begins with the pointer 50 right of the chip's centre and 20 above it. The pointer
    // ends at (530, 660), and subtracting that distance gives (480, 640), the values expected
    // here.
    EXPECT_EQ(chip->position().x, 300 + 180);
    EXPECT_EQ(chip->position().y, 540 + 100);
    driver->release(start + Vec2{200, 100});
}

TEST_F(DragAndDropTest, CancelPutsTheChipBackWhileTheDragGoesOn) {
    drag->IsResetPositionAfterDragging(true);
    driver->press(centre("Chip"));
    driver->move(centre("Chip") + Vec2{40, 0});
    driver->move({800, 300});
    // Makes sure the drag has really lifted the chip, as otherwise finding it in the hand after
    // Cancel would prove nothing.
    ASSERT_EQ(chip->parent()->name(), "Lift");
    drag->Cancel();
    EXPECT_EQ(chip->parent()->name(), "Hand");
    EXPECT_EQ(chip->position().x, 300);
    // Cancel restores the parent and the position but does not end the drag. The chip remains the
    // current item until the pointer is released.
    EXPECT_EQ(MyTrellisDragHandler::Item(), chip);
    EXPECT_TRUE(drag->IsDragging());
    driver->release({800, 300});
    EXPECT_FALSE(drag->IsDragging());
}

TEST_F(DragAndDropTest, AChipSwitchedOffOrDestroyedMidDragIsNoLongerTheItemAndNoSlotTakesIt) {
    // Switching off comes first because that chip can be put back for the second round. After the
    // destroying round the chip pointer must not be used again.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        driver->press(centre("Chip"));
        driver->move(centre("Chip") + Vec2{40, 0});
        driver->move(centre("SlotA"));
        ASSERT_EQ(MyTrellisDragHandler::Item(), chip);
        if (destroy)
            world->destroy(chip);
        else
            chip->setActive(false);
        // The check comes a frame after the chip is switched off or destroyed, while the pointer
        // is still held down over the slot.
        driver->step();
        EXPECT_EQ(MyTrellisDragHandler::Item(), nullptr);
        int drops = 0;
        // Replaces the subscribers instead of adding one. The handler from the previous round
        // refers to that round's drops variable, which no longer exists.
        slotA->OnEventPointerDrop().assign([&](platform::PointerEventData&) { ++drops; });
        driver->release(centre("SlotA"));
        EXPECT_EQ(slotA->Item(), nullptr);
        // A slot dropped on while nothing is dragged still tells.
        if (!destroy) {
            EXPECT_EQ(drops, 1);
            // During a drag the chip lets touches through. This must have been undone even though
            // the drag ended abnormally, or the next round could not press the chip.
            EXPECT_EQ(chip->getComponent<platform::CanvasGroup>()->blocksRaycasts, true);
            chip->setActive(true);
            // Switched off in mid-drag, the chip is not relied on to have returned by itself. It
            // goes back to the middle of the hand, where the next round starts.
            chip->setParent(driver->find("Hand"), false);
            chip->setAnchoredPosition({0, 0});
            driver->step();
        }
    }
}
