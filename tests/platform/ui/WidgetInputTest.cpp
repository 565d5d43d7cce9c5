// Real widgets driven through the real input path: the headless driver feeds the input system, which
// hit-tests and routes to the widgets' own handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TouchProbe.h"
#include "WidgetFixture.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace platform;
using nlohmann::json;

namespace {

// A menu laid out for 1920x1080 and shown on a 1280x720 screen (canvas units are 1.5 pixels), written as
// layout data would be (references are paths from the template's root). The panel behind the widgets
// takes presses, as a table area does.
const char* kMenu = R"({
  "name": "Canvas",
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "pnlMain", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Image"}],
     "children": [
       {"name": "btnPlay", "rect": {"size": [320, 120]}, "position": [0, 0],
        "components": [{"type": "Image"}, {"type": "Button"}],
        "children": [{"name": "Text", "rect": {"size": [300, 100]},
                      "components": [{"type": "Text", "text": "Play", "fontSize": 48}]}]},
       {"name": "toggleSound", "rect": {"size": [100, 100]}, "position": [-700, 350],
        "components": [{"type": "Image", "sprite": "Sprites/UI/toggle_bg"},
                       {"type": "Toggle", "isOn": true, "checkGraphic": "pnlMain/toggleSound/Checkmark"}],
        "children": [{"name": "Checkmark", "rect": {"size": [80, 80]},
                      "components": [{"type": "Image", "sprite": "Sprites/UI/toggle_check"}]}]},
       {"name": "sliderBetCoin", "rect": {"size": [600, 40]}, "position": [0, -350],
        "components": [{"type": "Image"},
                       {"type": "Slider", "minValue": 5, "maxValue": 50, "wholeNumbers": true, "value": 5,
                        "fillRect": "pnlMain/sliderBetCoin/Fill Area/Fill",
                        "handleRect": "pnlMain/sliderBetCoin/Handle Slide Area/Handle"}],
        "children": [
          {"name": "Fill Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           "children": [{"name": "Fill", "rect": {"size": [0, 0]},
                         "components": [{"type": "Image", "raycastTarget": false}]}]},
          {"name": "Handle Slide Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           "children": [{"name": "Handle", "rect": {"size": [40, 0]}, "components": [{"type": "Image"}]}]}]},
       {"name": "scrollHistory", "rect": {"size": [400, 300]}, "position": [-600, -50],
        "components": [{"type": "Image"}, {"type": "RectMask"},
                       {"type": "ScrollRect", "content": "pnlMain/scrollHistory/Content", "horizontal": false,
                        "inertia": false}],
        "children": [{"name": "Content",
                      "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                      "components": [{"type": "VerticalLayoutGroup", "childForceExpandHeight": false},
                                     {"type": "ContentSizeFitter", "verticalFit": 2}]}]},
       {"name": "scrollAvatar", "rect": {"size": [300, 300]}, "position": [600, 50],
        "components": [{"type": "Image"}, {"type": "RectMask"},
                       {"type": "PagedScrollView", "content": "pnlMain/scrollAvatar/Content"}],
        "children": [{"name": "Content",
                      "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
                      "components": [{"type": "HorizontalLayoutGroup", "childForceExpandWidth": false},
                                     {"type": "ContentSizeFitter", "horizontalFit": 2}]}]},
       {"name": "imgAvatar", "rect": {"size": [120, 120]}, "position": [600, 300],
        "components": [{"type": "Image", "sprite": "Sprites/Avatar/img_avatar_1", "raycastTarget": false}]},
       {"name": "inputPlayerName", "rect": {"size": [500, 80]}, "position": [0, 350],
        "components": [{"type": "Image"},
                       {"type": "InputField", "characterLimit": 12, "textComponent": "pnlMain/inputPlayerName/Text",
                        "placeholder": "pnlMain/inputPlayerName/Placeholder"}],
        "children": [
          {"name": "Placeholder", "rect": {"size": [480, 60]},
           "components": [{"type": "Text", "text": "Enter name...", "raycastTarget": false,
                           "color": [0.5, 0.5, 0.5, 1]}]},
          {"name": "Text", "rect": {"size": [480, 60]},
           "components": [{"type": "Text", "raycastTarget": false}]}]},
       {"name": "pnlHint", "rect": {"size": [400, 200]}, "position": [0, 0],
        "components": [{"type": "Image"}, {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}]}
    ]}
  ]
})";

// Its sorting order puts this canvas above the menu's. The full-screen overlay starts inactive, so
// taps reach the menu until a test switches it on.
const char* kTop = R"({
  "name": "CanvasOnTop",
  "components": [{"type": "Canvas", "sortingOrder": 1000}, {"type": "CanvasScaler"}, {"type": "GraphicRaycaster"}],
  "children": [{"name": "overlay", "active": false,
                "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                "components": [{"type": "Image", "color": [0, 0, 0, 0.6]}]}]
})";

// Builds the whole menu without depending on the test framework's fixture class, so that a
// table-driven test can make a fresh scene for each case.
struct MenuScene {
    World world;
    // Holds on to the world, so it is declared after it and is destroyed before it.
    headless::Driver driver{world};
    std::vector<std::string> journal;
    PadProbe* panel = nullptr;

    MenuScene() {
        // The templates name their components by type, so the types must be registered before the
        // trees are instantiated.
        registerPlatformComponents();
        installWidgetSystems(world);
        // One pixel is 1920 / 1280 = 1.5 canvas units, the factor behind the pixel figures in the
        // tests below.
        driver.setScreenSize(1280, 720);
        world.instantiateTree(json::parse(kMenu));
        world.instantiateTree(json::parse(kTop));
        // The probe handles press, release and click but no drags. Whatever a widget in front does
        // not take for itself bubbles up to here and lands in the journal, so an empty journal
        // shows that nothing leaked through.
        panel = driver.find("pnlMain")->addComponent<PadProbe>();
        panel->journal = &journal;
        // Ten rows of 100 units make a list 1000 high in a 300-unit view, and ten pages of 300
        // units fill a strip that shows one page at a time.
        for (int i = 1; i <= 10; ++i) {
            // Two objects are called Content, so the path has to include the parent's name.
            GameObject* row = world.createObject("ItemScore", driver.find("scrollHistory/Content"));
            row->setRectLayout({});
            row->addComponent<Image>();
            row->addComponent<LayoutElement>()->preferredHeight = 100;
            GameObject* page =
                world.createObject("img_avatar_" + std::to_string(i), driver.find("scrollAvatar/Content"));
            page->setRectLayout({});
            page->addComponent<Image>()->setSprite("Sprites/Avatar/img_avatar_" + std::to_string(i),
                                                   {300, 300});
            page->addComponent<LayoutElement>()->preferredWidth = 300;
        }
        driver.step();  // lays the lists out
    }

    // The object found is used without a check, so the path must name one that exists in the
    // scene.
    template <class T>
    T* widget(const char* path) {
        return driver.find(path)->getComponent<T>();
    }
};

// Gives each TEST_F its own freshly built menu, with the scene's members in direct reach.
struct Menu : ::testing::Test, MenuScene {};

// ---- buttons ---------------------------------------------------------------------------------------

TEST_F(Menu, AButtonInsideAPressTakingPanelClicksThroughItsLabel) {
    int clicks = 0;
    auto* play = widget<Button>("btnPlay");
    play->onClick.add([&] { ++clicks; });
    EXPECT_EQ(driver.clickListenerCount("btnPlay"), 1u);
    // The topmost hit is the label, which handles no clicks itself; the click bubbles up to the
    // button that is its parent. The hint panel covers this spot too but lets touches pass.
    EXPECT_EQ(driver.hitAt(*driver.centreOf("btnPlay"))->name(), "Text");  // the label is on top

    EXPECT_TRUE(driver.tap("btnPlay"));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal.empty());  // the panel saw nothing of it

    // In canvas units this is (-810, -390) from the centre, clear of all the widgets.
    driver.tapAt({100, 100});  // bare panel
    EXPECT_EQ(journal, (std::vector<std::string>{"pnlMain.down", "pnlMain.up", "pnlMain.click"}));
    EXPECT_EQ(clicks, 1);
}

TEST(MenuButton, DoesNotClickWhileSwitchedOffOrCovered) {
    struct Case {
        const char* name;
        // Changes one thing in a fresh scene before the tap. The lambdas capture nothing, so they
        // convert to plain function pointers.
        void (*arrange)(MenuScene&);
        // What reaches the panel shows who took the press. A button that is switched off still
        // absorbs it, and the overlay sits on another canvas, so both leave the list empty. The
        // hint has no handlers of its own, so a press on it bubbles up to its parent, the panel.
        std::vector<std::string> panelHears;
    };
    const Case cases[] = {
        {"not interactable", [](MenuScene& m) { m.widget<Button>("btnPlay")->setInteractable(false); }, {}},
        {"a group above turns interaction off",
         [](MenuScene& m) { m.driver.find("pnlMain")->addComponent<CanvasGroup>()->interactable = false; },
         {}},
        {"a touch-catching overlay on the top canvas",
         [](MenuScene& m) { m.driver.find("overlay")->setActive(true); },
         {}},
        {"the hint over it blocks touches again",
         [](MenuScene& m) { m.widget<CanvasGroup>("pnlHint")->blocksRaycasts = true; },
         {"pnlMain.down", "pnlMain.up", "pnlMain.click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScene scene;
        int clicks = 0;
        scene.widget<Button>("btnPlay")->onClick.add([&] { ++clicks; });
        c.arrange(scene);
        // Taps the screen position, so whatever lies on top there receives the touch.
        scene.driver.tapAt(*scene.driver.centreOf("btnPlay"));
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(scene.journal, c.panelHears);
    }
}

TEST_F(Menu, ACanvasGroupThatDoesNotBlockTouchesLetsTheTapThrough) {
    int clicks = 0;
    widget<Button>("btnPlay")->onClick.add([&] { ++clicks; });
    // The hint lies over the button and is drawn, half transparent, but takes no touches.
    EXPECT_EQ(driver.touchFlagOf("pnlHint"), true);
    // The picture's own touch flag stays on; the group on the same object overrules it.
    EXPECT_EQ(driver.catchesTouches("pnlHint"), false);
    EXPECT_FLOAT_EQ(driver.drawColorOf("pnlHint")->a, 0.5f);
    EXPECT_TRUE(driver.canTap("btnPlay"));
    EXPECT_TRUE(driver.tap("btnPlay"));
    EXPECT_EQ(clicks, 1);
}

// ---- toggles and sliders ---------------------------------------------------------------------------

TEST_F(Menu, ATapFlipsTheToggleAndItsCheckMark) {
    // The template already has the toggle on. The listener joins afterwards, so the list starts
    // with the first flip.
    std::vector<bool> told;
    widget<Toggle>("toggleSound")->onValueChanged.add([&](bool on) { told.push_back(on); });
    EXPECT_EQ(driver.toggleIsOn("toggleSound"), true);

    EXPECT_TRUE(driver.toggle("toggleSound"));
    EXPECT_EQ(driver.toggleIsOn("toggleSound"), false);
    // The check mark is hidden by its alpha; its object need not be switched off.
    EXPECT_FLOAT_EQ(driver.drawColorOf("toggleSound/Checkmark")->a, 0);
    EXPECT_TRUE(driver.setToggle("toggleSound", true));
    EXPECT_FLOAT_EQ(driver.drawColorOf("toggleSound/Checkmark")->a, 1);

    // Input takes frames to play out, so an unchanged frame count proves that no tap was made.
    auto frames = world.time().frameCount;
    EXPECT_TRUE(driver.setToggle("toggleSound", true));  // already on: no tap
    EXPECT_EQ(world.time().frameCount, frames);
    // Two entries for three calls: asking for the state it already has notifies nobody.
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_TRUE(journal.empty());

    widget<Toggle>("toggleSound")->setInteractable(false);
    // Starts capturing just before the call that is expected to fail, so the warning found can
    // only come from there.
    LogCapture capture;
    EXPECT_FALSE(driver.toggle("toggleSound"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning,
                                 "[Driver] toggle(): \"Canvas/pnlMain/toggleSound\" did not flip"));
}

TEST_F(Menu, DraggingTheSliderHandleStepsThroughWholeNumbers) {
    std::vector<float> told;
    widget<Slider>("sliderBetCoin")->onValueChanged.add([&](float value) { told.push_back(value); });

    EXPECT_TRUE(driver.setSlider("sliderBetCoin", 23));
    EXPECT_EQ(driver.sliderValue("sliderBetCoin"), 23);
    // The loop below looks at neighbouring values, so the test stops here if the drag produced
    // fewer than two.
    ASSERT_GE(told.size(), 2u);  // a drag in steps: several values on the way
    EXPECT_EQ(told.back(), 23);
    // Rounding can map several drag steps to the same number. Strictly rising values show that
    // such repeats are not notified and that the drag never overshoots and comes back.
    for (size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(told[i], std::round(told[i])) << i;
        if (i > 0) {
            EXPECT_GT(told[i], told[i - 1]) << i;  // only real changes are told
        }
    }
    // The handle sits where the value lies: 18 of 45 steps along the 600-unit track.
    GameObject* handle = driver.find("Handle");
    // The value lies at (23 - 5) / 45 = 0.4 of the track, which is 240 units from its left end.
    // That is 60 units or 40 pixels left of the screen's centre, so x is 600.
    EXPECT_NEAR(driver.centreOf(*handle).x, 640 + (-300 + 600 * 18.0f / 45) / 1.5f, 0.5f);

    told.clear();
    // One step is 600 / 45 = 13.3 units, or about 9 pixels.
    EXPECT_TRUE(driver.setSlider("sliderBetCoin", 24));  // less than the drag threshold away
    EXPECT_EQ(told, (std::vector<float>{24}));
    // The call succeeds when the slider ends at the nearest value it can hold, so asking for 1000
    // counts as reached at 50, and 7.4 as reached at 7.
    EXPECT_TRUE(driver.setSlider("sliderBetCoin", 1000));  // clamped to the maximum
    EXPECT_EQ(driver.sliderValue("sliderBetCoin"), 50);
    EXPECT_TRUE(driver.setSlider("sliderBetCoin", 7.4f));  // rounded
    EXPECT_EQ(driver.sliderValue("sliderBetCoin"), 7);
    // The slider takes its own presses, so the panel behind it hears none of these moves.
    EXPECT_TRUE(journal.empty());
}

TEST_F(Menu, AFreeSliderLandsAsNearAsAPixelAllowsWithOrWithoutItsHandle) {
    auto* slider = widget<Slider>("sliderBetCoin");
    slider->setWholeNumbers(false);
    EXPECT_TRUE(driver.setSlider("sliderBetCoin", 12.5f));
    // The tolerance is a ten-thousandth of the range, 0.0045. A whole pixel is worth 45 x 1.5 /
    // 600 = 0.1125, so the driver has to aim at fractions of a pixel.
    EXPECT_NEAR(slider->value(), 12.5f, 45 * 1e-4f);

    slider->setHandleRect(nullptr);  // only the fill is left: a press where the value lies sets it
    std::vector<float> told;
    // Added after the first move, so the list covers just the press made without a handle.
    slider->onValueChanged.add([&](float value) { told.push_back(value); });
    EXPECT_TRUE(driver.setSlider("sliderBetCoin", 40));
    EXPECT_NEAR(slider->value(), 40, 45 * 1e-4f);
    // A single notification shows that the press alone set the value, with no drag through values
    // in between.
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(Menu, ASliderThatIsNotInteractableStaysWhereItIs) {
    widget<Slider>("sliderBetCoin")->setInteractable(false);
    EXPECT_EQ(driver.isInteractable("sliderBetCoin"), false);
    LogCapture capture;
    // The driver reports failure by comparing where the slider ended with what was asked, and
    // names both in the warning.
    EXPECT_FALSE(driver.setSlider("sliderBetCoin", 30));
    EXPECT_EQ(driver.sliderValue("sliderBetCoin"), 5);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "ended at 5 instead of 30"));
}

// ---- scroll areas and pages ------------------------------------------------------------------------

TEST_F(Menu, DraggingAScrollAreaMovesItsContentWithTheFinger) {
    std::vector<Vec2> told;
    widget<ScrollRect>("scrollHistory")->onValueChanged.add([&](Vec2 at) { told.push_back(at); });
    GameObject* content = driver.find("scrollHistory/Content");
    EXPECT_FLOAT_EQ(content->size().y, 1000);
    // The vertical position runs from 1 at the top of the list to 0 at its end.
    EXPECT_FLOAT_EQ(driver.scrollPositionOf("scrollHistory")->y, 1);  // the list starts at its top

    // 200 pixels up are 300 canvas units of the 700 that are hidden.
    EXPECT_TRUE(driver.dragScroll("scrollHistory", {0, 200}));
    // The exact figure holds because the template turns inertia off: the content stops where the
    // finger does, 200 x 1.5 = 300 units up.
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-2);
    EXPECT_NEAR(driver.scrollPositionOf("scrollHistory")->y, 1 - 300.0f / 700, 1e-4);
    // Guards the call to back() below, which needs at least one entry.
    ASSERT_FALSE(told.empty());
    EXPECT_NEAR(told.back().y, 1 - 300.0f / 700, 1e-4);

    // 2000 pixels are 3000 units, far more than the 400 still hidden below the view.
    EXPECT_TRUE(driver.dragScroll("scrollHistory", {0, 2000}));  // held at the end of the list
    EXPECT_NEAR(driver.scrollPositionOf("scrollHistory")->y, 0, 1e-4);
    // Just the direction is checked, since the distance moved by a wheel step is the scroll area's
    // own matter.
    EXPECT_TRUE(driver.scrollWheel("scrollHistory", {0, 100}));  // the wheel away: back up
    EXPECT_GT(driver.scrollPositionOf("scrollHistory")->y, 0);
    // The panel behind takes each press (the scroll area takes none) and loses it, with no click, once
    // the drag begins.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"pnlMain.down", "pnlMain.up", "pnlMain.down", "pnlMain.up"}));
}

TEST_F(Menu, SwipingTheAvatarStripReportsEachPage) {
    // Collects page numbers, which count from 0, while the sprite names count from 1; hence page +
    // 1 in the listener.
    std::vector<int> told;
    widget<PagedScrollView>("scrollAvatar")->onPageChanged.add([&](int page) {
        told.push_back(page);
        widget<Image>("imgAvatar")->setSprite("Sprites/Avatar/img_avatar_" + std::to_string(page + 1));
    });
    // Measures where a page really lies on the screen, so that a test can tell a strip that has
    // come to rest from one that merely reports the right page.
    auto pageCentreX = [&](int page) {
        return screenBounds(*driver.find("scrollAvatar/Content")->child(page)).center().x;
    };
    // Read once, since swiping moves the content and not the view.
    const float viewCentreX = driver.centreOf("scrollAvatar")->x;

    EXPECT_TRUE(driver.swipePage("scrollAvatar", +1));
    EXPECT_EQ(driver.pageOf("scrollAvatar"), 1);
    EXPECT_NEAR(pageCentreX(1), viewCentreX, 1e-2);  // the glide has ended on the page
    EXPECT_EQ(driver.spriteOf("imgAvatar"), "Sprites/Avatar/img_avatar_2");

    EXPECT_TRUE(driver.swipePage("scrollAvatar", -1));
    {
        // The block ends the capture right after the swipe that is meant to fail.
        LogCapture capture;
        EXPECT_FALSE(driver.swipePage("scrollAvatar", -1));  // nothing before the first page
        EXPECT_TRUE(capture.contains(LogLevel::Warning, "\"Canvas/pnlMain/scrollAvatar\" stayed on page 0"));
    }
    // The refused swipe adds nothing, because the page did not change.
    EXPECT_EQ(told, (std::vector<int>{1, 0}));

    // Swiping from page 0 to 3 passes through 1 and 2, and both are reported; setPage() to 8 is
    // reported once, with no pages in between.
    EXPECT_TRUE(driver.swipeToPage("scrollAvatar", 3));
    EXPECT_TRUE(driver.setPage("scrollAvatar", 8));
    EXPECT_NEAR(pageCentreX(8), viewCentreX, 1e-2);
    // Page 42 is cut to the last one, 9, and still counts as reached.
    EXPECT_TRUE(driver.swipeToPage("scrollAvatar", 42));  // the last page
    EXPECT_EQ(told, (std::vector<int>{1, 0, 1, 2, 3, 8, 9}));
    EXPECT_EQ(driver.spriteOf("imgAvatar"), "Sprites/Avatar/img_avatar_10");
    // Counts clicks alone, because a press and its release may reach the panel when a swipe
    // starts.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "pnlMain.click"), 0);  // no swipe became a tap
}

// ---- text entry ------------------------------------------------------------------------------------

TEST_F(Menu, ATextFieldShowsWhatIsTypedAndItsPlaceholderWhileEmpty) {
    std::vector<std::string> edits;
    // The check inside the listener pins down an order: the field updates its display before it
    // notifies.
    widget<InputField>("inputPlayerName")->onValueChanged.add([&](const std::string& text) {
        // Listeners already see the new text on screen.
        EXPECT_EQ(driver.textOf("inputPlayerName/Text"), text);
        edits.push_back(text);
    });
    EXPECT_EQ(driver.isGraphicEnabled("inputPlayerName/Placeholder"), true);
    EXPECT_EQ(driver.textOf("inputPlayerName/Placeholder"), "Enter name...");

    // The characters arrive one by one, which is why the edits at the end list "A", "An" and
    // "Ana".
    EXPECT_TRUE(driver.typeInto("inputPlayerName", "Ana"));
    EXPECT_EQ(driver.inputTextOf("inputPlayerName"), "Ana");
    EXPECT_EQ(driver.textOf("inputPlayerName/Text"), "Ana");
    EXPECT_EQ(driver.isGraphicEnabled("inputPlayerName/Placeholder"), false);
    EXPECT_TRUE(journal.empty());  // the panel behind took neither the press nor the click

    // Names no field, so it relies on the keyboard focus that typeInto() left behind.
    driver.pressBackspace(3);
    EXPECT_EQ(driver.textOf("inputPlayerName/Text"), "");
    EXPECT_EQ(driver.isGraphicEnabled("inputPlayerName/Placeholder"), true);

    // The limit of 12 characters from the template applies to text set by code as well as to
    // typing, and "Bob the Tall" is exactly 12 long. The call adds nothing to the edits compared
    // below.
    widget<InputField>("inputPlayerName")->setTextWithoutNotify("Bob the Tall Builder");
    EXPECT_EQ(driver.textOf("inputPlayerName/Text"), "Bob the Tall");  // cut to the limit, as stored
    EXPECT_EQ(driver.isGraphicEnabled("inputPlayerName/Placeholder"), false);
    EXPECT_EQ(edits, (std::vector<std::string>{"A", "An", "Ana", "An", "A", ""}));
}

TEST_F(Menu, ATextFieldNotInteractableTakesNoTyping) {
    widget<InputField>("inputPlayerName")->setInteractable(false);
    EXPECT_EQ(driver.isInteractable("inputPlayerName"), false);
    LogCapture capture;
    // Typing starts by giving the field the focus, which it refuses here, so the character goes
    // nowhere.
    EXPECT_FALSE(driver.typeInto("inputPlayerName", "x"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "did not take the keyboard focus"));
    EXPECT_EQ(driver.textOf("inputPlayerName/Text"), "");
}

}  // namespace

// ---- the field's display on its own ----------------------------------------------------------------

TEST_F(WidgetFixture, ATextFieldFromATemplateShowsItsStartingTextAndFollowsLaterDisplays) {
    // The fixture installs the systems but does not register component types, which the template
    // below needs.
    registerPlatformComponents();
    // The references are paths from the template's root, so "Hint" and "Shown" are the field's own
    // children. They are declared after the field, so they can be resolved only once the whole
    // tree exists.
    GameObject* object = world.instantiateTree(json::parse(R"({
        "name": "inputPlayerName", "rect": {"size": [300, 60]},
        "components": [{"type": "InputField", "text": "Player", "placeholder": "Hint",
                        "textComponent": "Shown"}],
        "children": [{"name": "Hint", "components": [{"type": "Image"}]},
                     {"name": "Shown", "components": [{"type": "Text", "text": "stale"}]}]})"),
                                               canvas);
    auto* field = object->getComponent<InputField>();
    auto* shown = object->find("Shown")->getComponent<Text>();
    auto* hint = object->find("Hint")->getComponent<Image>();
    // Confirms that both paths ended up as pointers to the real components.
    EXPECT_EQ(field->textComponent(), shown);
    EXPECT_EQ(field->placeholder(), hint);
    EXPECT_EQ(shown->text, "Player");  // the field's text wins over what the label held
    EXPECT_FALSE(hint->enabled());     // a picture works as a placeholder too

    // A clone shows its text in its own displays.
    GameObject* copy = world.clone(object, canvas);
    auto* copied = copy->getComponent<InputField>();
    // References inside the cloned tree must point at the clone's own objects. If they were copied
    // as they are, setting the copy's text would change the original's label.
    EXPECT_EQ(copied->textComponent(), copy->find("Shown")->getComponent<Text>());
    copied->setText("Copy");
    EXPECT_EQ(copy->find("Shown")->getComponent<Text>()->text, "Copy");
    EXPECT_EQ(shown->text, "Player");

    // A display named later is brought up to date at once.
    GameObject* other = world.createObject("Other", object);
    auto* label = other->addComponent<Text>();
    // Replaces the display in use. The field writes its text to the new one straight away and to
    // the old one no more.
    field->setTextComponent(label);
    EXPECT_EQ(label->text, "Player");
    field->setText("");
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(shown->text, "Player");  // the old display is let go
    EXPECT_TRUE(hint->enabled());

    // Displays that go away first are forgotten safely.
    world.destroy(other);
    world.destroy(hint->gameObject());
    // Gives any removal put off to the end of a frame time to finish. From here on label and hint
    // must not be used.
    frames(1);
    // Would reach for the destroyed displays if the field still held on to them. The text itself
    // is stored in the field and needs no display.
    field->setText("Zed");
    EXPECT_EQ(field->textComponent(), nullptr);
    EXPECT_EQ(field->text(), "Zed");
}
