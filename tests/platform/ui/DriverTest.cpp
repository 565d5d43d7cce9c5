/*
 * Checks the headless driver, which touches, types into and reads a UI scene the way a player
 * would. Each test gets a fresh scene, acts through the driver, and then compares the journal
 * written by the probes, the frame counter and the captured warnings. A touch goes through the hit
 * test, so a covered or hidden object refuses it: the call returns false, logs why and sends no
 * event. Log captures are created before the calls whose warnings they look for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/Log.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputSystem.h"

using namespace platform;

namespace {

// A menu on a scaled canvas (a 1280x720 screen on the 1920x1080 reference), a hidden option panel with
// a name field, an overlay that can block it, and a table canvas with a card and a discard bin.
struct DriverScene : ::testing::Test, UiScene {
    // The UiScene base is built before this initializer runs, so its world is ready for
    // makeCanvas.
    GameObject* menu = makeCanvas("Menu", 0);
    GameObject* overlay = nullptr;
    InputField* field = nullptr;
    CardProbe* card = nullptr;

    void SetUp() override {
        driver.setScreenSize(1280, 720);
        // Only the menu canvas gets a scaler here. Its sizes are in reference units, and 1280 /
        // 1920 and 720 / 1080 both give 2/3.
        menu->addComponent<CanvasScaler>();
        GameObject* panel = world.createObject("pnlMain", menu);
        panel->stretchToParent();
        makeProbe<PadProbe>("btnPlay", panel, {800, 400, 320, 120});
        makeProbe<PadProbe>("btnSettings", panel, {800, 200, 320, 120});
        GameObject* options = world.createObject("pnlOption", menu);
        options->stretchToParent();
        options->setActive(false);
        field = makeWidget("inputPlayerName", options, {600, 500, 600, 100})->addComponent<InputField>();
        // Created after both panels and as large as the whole reference area, so once active it
        // lies over every button of the menu. It starts inactive, and a test that wants blocked
        // touches turns it on.
        overlay = makeWidget("overlay", menu, {0, 0, 1920, 1080});
        overlay->setActive(false);

        // Order -10 puts the table behind the menu canvas at 0, so the menu's overlay can also
        // block touches meant for the card.
        GameObject* table = makeCanvas("Table", -10);
        card = makeProbe<CardProbe>("card", table, {100, 100, 150, 210});
        makeProbe<DropProbe>("bin", table, {1000, 100, 150, 210});
    }
};

// A bare name, a path with a leading slash and a path without one all reach the same kind of
// target. The journal also fixes the order within each tap: down, up, then click.
TEST_F(DriverScene, TapsObjectsByNameAndByPathThroughTheHitTest) {
    EXPECT_TRUE(driver.tap("btnPlay"));
    EXPECT_TRUE(driver.tap("/Menu/pnlMain/btnSettings"));
    EXPECT_TRUE(driver.tap("Menu/pnlMain/btnPlay"));
    EXPECT_EQ(journal, (std::vector<std::string>{"btnPlay.down", "btnPlay.up", "btnPlay.click",
                                                 "btnSettings.down", "btnSettings.up", "btnSettings.click",
                                                 "btnPlay.down", "btnPlay.up", "btnPlay.click"}));
}

TEST_F(DriverScene, ReportsMissingAndInactiveObjectsAndSendsNothing) {
    LogCapture capture;
    EXPECT_FALSE(driver.tap("btnNope"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "[Driver] tap(): Could not find \"btnNope\""));
    // The field itself was never switched off; its parent panel was, and that is enough to refuse
    // the tap.
    EXPECT_FALSE(driver.tap("inputPlayerName"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "\"Menu/pnlOption/inputPlayerName\" is not active"));
    // The card exists and only the target is missing. The empty journal below shows that both ends
    // are looked up before the card is pressed.
    EXPECT_FALSE(driver.drag("card", "nowhere"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "[Driver] drag(): Could not find \"nowhere\""));
    EXPECT_TRUE(journal.empty());
    // A refused call does not even run a frame, so a failed lookup leaves the clock where it was.
    EXPECT_EQ(world.time().frameCount, 0u);
}

TEST_F(DriverScene, ReportsWhatWouldCatchTheTapInstead) {
    overlay->setActive(true);
    LogCapture capture;
    // canTap answers the same question as tap but sends no event, so a test can ask first without
    // changing the scene.
    EXPECT_FALSE(driver.canTap("btnPlay"));
    EXPECT_FALSE(driver.tap("btnPlay"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning,
                                 "A touch on \"Menu/pnlMain/btnPlay\" would be caught by \"Menu/overlay\""));
    EXPECT_TRUE(journal.empty());

    // The overlay stays active but no longer takes part in the hit test, so the same tap now
    // reaches the button beneath.
    overlay->getComponent<Graphic>()->raycastTarget = false;
    EXPECT_TRUE(driver.canTap("btnPlay"));
    EXPECT_TRUE(driver.tap("btnPlay"));
}

TEST_F(DriverScene, FindsInactiveObjectsAndReadsWhereThingsAre) {
    EXPECT_EQ(driver.find("inputPlayerName"), field->gameObject());
    EXPECT_EQ(driver.find("pnlOption/inputPlayerName"), field->gameObject());  // first part: any object
    EXPECT_EQ(driver.find("Menu/inputPlayerName"), nullptr);                   // paths go child by child
    EXPECT_FALSE(driver.isActive("inputPlayerName"));
    EXPECT_TRUE(driver.isActive("btnPlay"));
    EXPECT_FALSE(driver.isActive("btnNope"));

    // The menu canvas is at 2/3 scale: canvas units are not pixels, world positions are.
    EXPECT_EQ(*driver.localPositionOf("btnPlay"), Vec3(-160, -140, 0));
    // The world position is the lower left corner in pixels: 800 x 2/3 = 533.3 and 400 x 2/3 =
    // 266.7. The local position above is counted from the middle of the panel in canvas units: 800
    // - 960 = -160 and 400 - 540 = -140.
    Vec3 corner = *driver.positionOf("btnPlay");
    EXPECT_NEAR(corner.x, 800 * 2.0f / 3, 1e-3);
    EXPECT_NEAR(corner.y, 400 * 2.0f / 3, 1e-3);
    // Half the size is added before scaling: 800 + 320 / 2 = 960 and 400 + 120 / 2 = 460, which
    // gives the pixel (640, 306.7).
    Vec2 centre = *driver.centreOf("btnPlay");
    EXPECT_NEAR(centre.x, 960 * 2.0f / 3, 1e-3);
    EXPECT_NEAR(centre.y, 460 * 2.0f / 3, 1e-3);
    // centreOf and hitAt share pixel coordinates, so a centre can be passed on without converting
    // it.
    EXPECT_EQ(driver.hitAt(centre)->name(), "btnPlay");
    EXPECT_FALSE(driver.positionOf("btnNope").has_value());
}

TEST_F(DriverScene, DragsInStepsThatEachMeetAFixedStep) {
    EXPECT_TRUE(driver.drag("card", "bin"));
    EXPECT_EQ(journal.back(), "card.endDrag");
    // The target hears the drop before the dragged card hears the end of its drag, so a drop
    // handler runs while the card has not yet finished.
    EXPECT_EQ(journal[journal.size() - 2], "bin.drop");
    // Without options a drag makes five moves. The assertion stops the test here if the number
    // differs, before the entries are compared.
    ASSERT_EQ(card->fixedStepsAtDrag.size(), 5u);
    // Strictly rising counts mean that at least one fixed step ran between neighbouring moves, so
    // physics-style code sees every position on the way.
    for (size_t i = 1; i < card->fixedStepsAtDrag.size(); ++i)
        EXPECT_GT(card->fixedStepsAtDrag[i], card->fixedStepsAtDrag[i - 1]) << "drag step " << i;
    // Compared exactly, because the last move must land on the centre of the bin and not merely
    // near it.
    EXPECT_EQ(card->last.position, *driver.centreOf("bin"));
}

TEST_F(DriverScene, DragsWithoutWaitingMayShareAFixedStep) {
    // At 60 frames a second and 50 fixed steps a second, some frames run none.
    driver.dragBetween(*driver.centreOf("card"), {900, 500}, {6, false});
    // The options asked for six moves with no waiting. The five gaps between them last 5/60 s,
    // about 83 ms, which is room for about four fixed steps of 20 ms, so some neighbours see the
    // same count.
    ASSERT_EQ(card->fixedStepsAtDrag.size(), 6u);
    bool shared = false;
    for (size_t i = 1; i < card->fixedStepsAtDrag.size(); ++i)
        shared = shared || card->fixedStepsAtDrag[i] == card->fixedStepsAtDrag[i - 1];
    EXPECT_TRUE(shared);
}

TEST_F(DriverScene, RunsUntilAConditionOrTheCap) {
    // The run stops in the first frame where the condition holds, so the counter reads exactly 5.
    EXPECT_TRUE(driver.runUntil([&] { return world.time().frameCount >= 5; }));
    EXPECT_EQ(world.time().frameCount, 5u);

    LogCapture capture;
    EXPECT_FALSE(driver.runUntil([] { return false; }, 10));
    // The cap counts frames of this call and not of the world: 5 frames from before plus 10 makes
    // 15.
    EXPECT_EQ(world.time().frameCount, 15u);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "did not hold within 10 frames"));
}

TEST_F(DriverScene, AdvancesSecondsInFramesOfItsDelta) {
    driver.setFrameDelta(0.05f);
    driver.advance(1.0);
    // One second in frames of 0.05 s is 20 frames. The time is compared with a tolerance because
    // 0.05 has no exact binary form.
    EXPECT_EQ(world.time().frameCount, 20u);
    EXPECT_NEAR(world.time().time, 1.0, 1e-6);
    // A frame of 0.05 s is longer than a fixed step of 0.02 s, so a single frame is enough to meet
    // one.
    driver.stepUntilFixedStep();
    EXPECT_EQ(world.time().frameCount, 21u);
}

TEST_F(DriverScene, TypesOneCharacterPerFrame) {
    // The panel has to be shown first, since a tap on a field in a hidden panel is refused.
    driver.find("pnlOption")->setActive(true);
    ASSERT_TRUE(driver.tap("inputPlayerName"));
    std::vector<std::string> edits;
    // The handler writes to a local list while the field lives on in the fixture, so it is removed
    // before the test returns.
    auto token = field->onValueChanged.add([&](const std::string& text) { edits.push_back(text); });
    // Counted as a difference, so that frames used by the tap do not matter.
    auto before = world.time().frameCount;
    driver.typeText("Ana");
    EXPECT_EQ(world.time().frameCount - before, 3u);
    EXPECT_EQ(edits, (std::vector<std::string>{"A", "An", "Ana"}));
    field->onValueChanged.remove(token);
}

}  // namespace

namespace {

TEST_F(DriverScene, DeliversAnEventStraightToOneComponentPastEverythingAbove) {
    overlay->setActive(true);  // no touch could reach the card now
    // The component is passed directly, so neither a name lookup nor a hit test decides who hears
    // the event.
    EXPECT_TRUE(driver.deliver(*card, headless::PointerEventKind::Down));
    EXPECT_TRUE(driver.deliver(*card, headless::PointerEventKind::Drag, {400, 300}));
    EXPECT_EQ(journal, (std::vector<std::string>{"card.down", "card.drag"}));
    EXPECT_EQ(card->last.position, Vec2(400, 300));
    // The event is filled in as a real press would fill it: the card is recorded as the pressed
    // object although no ray was cast.
    EXPECT_EQ(card->last.pressRaycast.get(), card->gameObject());
    EXPECT_TRUE(card->last.dragging);
    EXPECT_EQ(world.time().frameCount, 0u);  // at once, outside the frame

    LogCapture capture;
    // CardProbe takes no click, so the call is refused with a warning instead of being dropped
    // silently.
    EXPECT_FALSE(driver.deliver(*card, headless::PointerEventKind::Click));
    EXPECT_TRUE(capture.contains(LogLevel::Warning,
                                 "[Driver] deliver(): The component on \"Table/card\" does "
                                 "not take that event"));
    card->gameObject()->setActive(false);
    // The card does take Up events, so this refusal comes from its being inactive and not from the
    // kind of event.
    EXPECT_FALSE(driver.deliver(*card, headless::PointerEventKind::Up));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "\"Table/card\" is not active and enabled"));
    EXPECT_EQ(journal.size(), 2u);
}

// The readers return an empty optional when the object or the widget is missing, which keeps that
// case apart from a real value such as an empty text or zero.
TEST_F(DriverScene, ReadsNothingWhereThereIsNoSuchWidget) {
    EXPECT_EQ(driver.colorOf("card"), Color::white());  // a bare graphic has a colour ...
    EXPECT_EQ(driver.textOf("card"), std::nullopt);     // ... but no text, picture or value
    EXPECT_EQ(driver.spriteOf("card"), std::nullopt);
    EXPECT_EQ(driver.fillAmountOf("card"), std::nullopt);
    EXPECT_EQ(driver.clickListenerCount("card"), std::nullopt);
    EXPECT_EQ(driver.sliderValue("card"), std::nullopt);
    EXPECT_EQ(driver.pageOf("card"), std::nullopt);
    EXPECT_EQ(driver.colorOf("btnNope"), std::nullopt);
    EXPECT_EQ(driver.touchFlagOf("btnNope"), std::nullopt);
    // The field is found though hidden; it takes input once its panel shows.
    EXPECT_EQ(driver.inputTextOf("inputPlayerName"), "");
    EXPECT_EQ(driver.isInteractable("inputPlayerName"), true);

    LogCapture capture;
    EXPECT_FALSE(driver.setSlider("card", 3));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "[Driver] setSlider(): \"Table/card\" has no slider"));
    // A missing object and an object without the right widget give different warnings, so a log
    // tells a wrong name from a wrong target.
    EXPECT_FALSE(driver.swipePage("btnNope", 1));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "[Driver] swipePage(): Could not find \"btnNope\""));
    EXPECT_EQ(world.time().frameCount, 0u);
}

TEST_F(DriverScene, TypesIntoAFieldAfterTappingItForTheFocus) {
    driver.find("pnlOption")->setActive(true);
    EXPECT_TRUE(driver.typeInto("inputPlayerName", "Zoé"));
    EXPECT_EQ(driver.inputTextOf("inputPlayerName"), "Zoé");
    EXPECT_TRUE(driver.typeInto("inputPlayerName", "!"));  // still focused: no second tap
    EXPECT_EQ(field->text(), "Zoé!");

    overlay->setActive(true);
    // Enter ends the edit, so the next typeInto has to tap for the focus again and meets the
    // overlay. With the focus kept, no tap would be needed and nothing would be blocked.
    driver.pressEnter();
    LogCapture capture;
    EXPECT_FALSE(driver.typeInto("inputPlayerName", "x"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "would be caught by \"Menu/overlay\""));
    EXPECT_EQ(field->text(), "Zoé!");
}

}  // namespace

TEST_F(DriverScene, AmongNamesakesTheActiveOneIsFoundAndAnyOneCanBeTouchedItself) {
    // Two dialogs of one name, the first hidden, each with its own "btnClose".
    GameObject* hidden = world.createObject("DialogSetting", menu);
    hidden->stretchToParent();
    makeProbe<PadProbe>("btnClose", hidden, {100, 900, 100, 100});
    hidden->setActive(false);
    GameObject* open = world.createObject("DialogSetting", menu);
    open->stretchToParent();
    GameObject* close = makeProbe<PadProbe>("btnClose", open, {1700, 900, 100, 100})->gameObject();
    // Guards the setup: if the plain search already returned the open dialog's button, the checks
    // below would prove nothing about preferring active objects.
    ASSERT_NE(world.findAnywhere("btnClose"), close);  // depth first, the hidden one comes first
    EXPECT_EQ(driver.find("btnClose"), close);
    EXPECT_EQ(driver.find("DialogSetting/btnClose"), close);
    EXPECT_EQ(driver.find("Menu/DialogSetting/btnClose"), close);
    EXPECT_TRUE(driver.tap("DialogSetting/btnClose"));
    // With none active, the hidden one is still found (and reported as hidden when touched).
    open->setActive(false);
    // Both buttons carry the same name, so the parent is what tells which one was found.
    EXPECT_EQ(driver.find("DialogSetting/btnClose")->parent(), hidden);

    // Three cards of one name, each with a journal of its own: each is touched as itself.
    GameObject* table = world.findRoot("Table");
    std::vector<GameObject*> cards;
    // Sized up front and never grown, because each probe keeps a pointer to its element and a
    // reallocation would leave that pointer dangling.
    std::vector<std::vector<std::string>> heard(3);
    for (int i = 0; i < 3; ++i) {
        auto* probe =
            makeProbe<CardProbe>("Card", table, {400.0f + 200 * static_cast<float>(i), 500, 150, 210});
        probe->journal = &heard[static_cast<size_t>(i)];
        cards.push_back(probe->gameObject());
    }
    EXPECT_TRUE(driver.canTap(*cards[2]));
    EXPECT_TRUE(driver.tap(*cards[2]));
    EXPECT_TRUE(driver.pressOn(*cards[1]));
    // Released where it was pressed, so the card hears only down and up and no drag begins.
    driver.release(headless::Driver::centreOf(*cards[1]));
    EXPECT_TRUE(driver.drag(*cards[0], *world.findAnywhere("bin")));
    EXPECT_EQ(heard[2], (std::vector<std::string>{"Card.down", "Card.up"}));
    EXPECT_EQ(heard[1], (std::vector<std::string>{"Card.down", "Card.up"}));
    ASSERT_FALSE(heard[0].empty());
    EXPECT_EQ(heard[0].front(), "Card.down");
    EXPECT_NE(std::find(heard[0].begin(), heard[0].end(), "Card.beginDrag"), heard[0].end())
        << testing::PrintToString(heard[0]);
    overlay->setActive(true);
    EXPECT_FALSE(driver.canTap(*cards[0]));  // behind the overlay
}
