// The toast and the running text raised through the manager: the toast's countdown and width limit, the
// running text's speed and single pass, what a screen switch does to each, and the fallbacks when a
// template part or the framework's bundle is missing.
#include <nlohmann/json.hpp>

#include "TrellisFixture.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutElement.h"

namespace {

// Leaves the start to each test, because template overrides have to be in place before the overlay
// is first built.
class OverlayTest : public TrellisTest {
  protected:
    void SetUp() override {
        TrellisTest::SetUp();
        configureScreens({{ESceneID::LoadingScene}, {ESceneID::MenuScene}});
    }
    void start() {
        boot();
        ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    }
    // A running-text template whose mask and text have fixed widths, so speeds can be read exactly.
    void runningTextOfWidths(float maskWidth, float textWidth) {
        nlohmann::json text = {{"name", "Text"},
                               {"rect", {{"size", {textWidth, 60}}}},
                               {"components", {{{"type", "Text"}, {"text", ""}, {"alignment", 3}}}}};
        nlohmann::json mask = {{"name", "Mask"},
                               {"rect", {{"size", {maskWidth, 80}}}},
                               {"components", {{{"type", "RectMask"}}}},
                               {"children", {text}}};
        nlohmann::json tree = {
            {"name", "RunningText"},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
            {"children", {{{"name", "Container"}, {"rect", {{"size", {1200, 80}}}}, {"children", {mask}}}}}};
        // Has to be set before the first ShowRunningText(), which is when the object is created
        // from its template.
        world->resources().setOverride(MyTrellisManager::SPECIAL_DIRECTORY + "RunningText", tree.dump());
    }
    // Null until the first ShowToast(); the running text below works the same way.
    MyTrellisToast* toast() const { return manager()->CurrentToast(); }
    MyTrellisRunningText* ticker() const { return manager()->CurrentRunningText(); }
    // The position inside the mask, so 0 means that the text is centred in it.
    float tickerX() const { return driver->localPositionOf("RunningText/Container/Mask/Text")->x; }
};

}  // namespace

TEST_F(OverlayTest, AShortToastGoesTwoSecondsAfterItsShowAndAnotherRestartsTheCount) {
    start();
    manager()->ShowToast("Saved", EToastDuration::Short);
    EXPECT_TRUE(driver->isActive("CanvasOnTop/Toast"));
    EXPECT_EQ(driver->textOf("Toast/Container/Text"), "Saved");
    EXPECT_EQ(world->findRoot("CanvasOnTop")->children().back()->name(), "Toast");  // drawn over the rest
    driver->advance(1.5);
    manager()->ShowToast("Saved again", EToastDuration::Short);
    EXPECT_EQ(driver->textOf("Toast/Container/Text"), "Saved again");
    // Now 3.4 s after the first toast but only 1.9 s after the second. Without the restart it
    // would have gone at 2 s; the next 0.2 s take the second count to 2.1 s.
    driver->advance(1.9);
    EXPECT_TRUE(toast()->IsPending());
    driver->advance(0.2);
    EXPECT_FALSE(toast()->IsPending());
    // The shipped toast fades out through its "Hide" state; the object stays on.
    auto* animator = toast()->Object()->getComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentState(), "Hide");
    driver->advance(0.5);
    EXPECT_EQ(driver->drawColorOf("Toast/Container/Text")->a, 0);
}

TEST_F(OverlayTest, ALongToastIsLimitedToMostOfTheReferenceWidthAndWraps) {
    start();
    std::string longText;
    // 320 characters with a space after each word, far too long for one line but with many places
    // to break it.
    for (int word = 0; word < 80; ++word)
        longText += "gin ";
    manager()->ShowToast(longText, 3.0f);
    // The size of the box comes from the layout, which needs some frames to settle after the text
    // changes.
    driver->step(5);
    platform::GameObject* box = driver->find("Toast/Container");
    const float limit = 1920 * MyTrellisToast::kMaxWidthShare;
    EXPECT_LE(box->rect().width, limit + 0.5f);
    // The lower bound catches a box that has collapsed, which would pass the upper limit as well.
    EXPECT_GT(box->rect().width, limit / 2);
    EXPECT_GT(box->rect().height, 80 + 1.0f);  // more than one line
    // A short text afterwards gets its own width back.
    manager()->ShowToast("Hi", 3.0f);
    driver->step(5);
    // The width limit set for the long text must not stay behind as a fixed width for the next
    // one.
    EXPECT_LT(box->rect().width, 400);
}

TEST_F(OverlayTest, AToastWithoutScalerOrElementOrHideStateStillShowsAndGoes) {
    // This template has no layout element to limit, its animator knows only "Show", and the text
    // sits under "Box" instead of "Container", so the toast has to find the text without relying
    // on that name.
    nlohmann::json tree = {
        {"name", "Toast"},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
        {"components", {{{"type", "Animator"}, {"states", {{"Show", {{"length", 0.1}}}}}}}},
        {"children",
         {{{"name", "Box"},
           {"rect", {{"size", {300, 80}}}},
           {"children", {{{"name", "Text"}, {"components", {{{"type", "Text"}}}}}}}}}}};
    world->resources().setOverride(MyTrellisManager::SPECIAL_DIRECTORY + "Toast", tree.dump());
    start();
    // Done after start(), since the canvas has to exist. With the scaler off there is no reference
    // width to derive a limit from, and the toast must accept that without logging anything.
    world->findRoot("CanvasOnTop")->getComponent<platform::CanvasScaler>()->setEnabled(false);
    platform::LogCapture logs;
    manager()->ShowToast("No limit here", 1.0f);
    driver->step(4);
    EXPECT_TRUE(logs.entries().empty());
    EXPECT_EQ(driver->textOf("Toast/Box/Text"), "No limit here");
    driver->advance(1.1);
    EXPECT_FALSE(driver->isActive("CanvasOnTop/Toast"));  // no "Hide" state: simply off
}

TEST_F(OverlayTest, AToastTemplateWithoutTextIsReported) {
    world->resources().setOverride(MyTrellisManager::SPECIAL_DIRECTORY + "Toast",
                                   R"({"name": "Toast", "rect": {}})");
    start();
    platform::LogCapture logs;
    manager()->ShowToast("Lost");
    EXPECT_TRUE(
        logs.contains(platform::LogLevel::Error, "[MyTrellisToast] Show(): Could not find Text component."));
    // A toast that cannot show its text must not leave an empty box on the screen.
    EXPECT_FALSE(driver->isActive("CanvasOnTop/Toast"));
}

TEST_F(OverlayTest, WithoutTheFrameworkBundleEachOverlayIsBuiltFromItsOwnTemplate) {
    start();
    // Names a bundle for the overlays to come from. As it cannot be had, each overlay logs its own
    // error on first use and is then built from its own template.
    manager()->SetAssetBundleForCore("https://assets.example/core", 3);
    platform::LogCapture logs;
    manager()->ShowToast("From code");
    manager()->ShowRunningText("From code too");
    manager()->ShowLoadingIndicatorWithTips("Tip", "Wait", false);
    for (const char* text :
         {"[MyTrellisManager] _InitToast(): Could not get asset bundle which contains Toast. "
          "A template was created instead.",
          "[MyTrellisManager] _InitRunningText(): Could not get asset bundle which contains "
          "Running Text. A template was created instead.",
          "[MyTrellisManager] _InitLoadingIndicator(): Could not get asset bundle which "
          "contains Loading Indicator. A template was created instead."})
        EXPECT_TRUE(logs.contains(platform::LogLevel::Error, text)) << text;
    driver->step(3);
    // The text of the very call that hit the missing bundle must still appear, so the fallback
    // happens within that call.
    EXPECT_EQ(driver->textOf("Toast/Container/Text"), "From code");
    EXPECT_EQ(driver->textOf("LoadingIndicator/LoadingIndicator/Tips/ButtonCancel/Text"), "Cancel");
    EXPECT_EQ(driver->textOf("LoadingIndicator/LoadingIndicator/Tips/Description"), "Wait");
    EXPECT_TRUE(driver->isActive("CanvasOnTop/RunningText/Container/Mask/Text"));
}

// Speed = chosen speed x text width / mask width, between the chosen speed and 1.2 times it.
TEST_F(OverlayTest, LongerTextsRunFasterUpToTheMaximum) {
    struct Case {
        float textWidth;
        ERunningTextSpeed speed;
        float expected;
    };
    // The mask is 1000 wide. 1100 gives 100 x 1.1 = 110. 3000 would give 300 and is cut to 1.2 x
    // 100 = 120. 300 at Slow would give 50 x 0.3 = 15 and is raised to 50. 1150 at Fast gives 200
    // x 1.15 = 230, just under its cap of 240.
    const Case cases[] = {
        {1000, ERunningTextSpeed::Normal, 100},  // as wide as the mask
        {3000, ERunningTextSpeed::Normal, 120},  // three times as wide: capped
        {1100, ERunningTextSpeed::Normal, 110},
        {300, ERunningTextSpeed::Slow, 50},  // narrower: never below the chosen speed
        {1150, ERunningTextSpeed::Fast, 230},
    };
    runningTextOfWidths(1000, 0);
    start();
    for (const Case& c : cases) {
        manager()->ShowRunningText("news", c.speed);
        // The width is set after the show but before the next frame. It still counts, because the
        // speed is worked out during the following frames, once the text has been laid out.
        driver->find("RunningText/Container/Mask/Text")->setSizeDelta({c.textWidth, 60});
        driver->step(3);
        EXPECT_EQ(ticker()->State(), MyTrellisRunningText::EState::Update);
        EXPECT_FLOAT_EQ(ticker()->Speed(), c.expected) << c.textWidth;
        // Ends this pass and gives it a frame, so the next case starts afresh and works out its
        // own speed.
        manager()->HideRunningText();
        driver->step();
    }
}

TEST_F(OverlayTest, TheTextPassesOnceFromRightToLeftAndGoes) {
    runningTextOfWidths(1000, 500);
    start();
    manager()->ShowRunningText("Welcome to the table");
    driver->step();
    EXPECT_EQ(driver->drawColorOf("RunningText/Container/Mask/Text")->a, 0);  // laid out unseen
    driver->step();
    // Half the mask (500) and half the text (250) put the text just outside on the right; half the
    // speed of 100 adds 50. Its left edge is then at 550, past the mask's edge at 500.
    EXPECT_FLOAT_EQ(tickerX(), 250 + 500 + 50);  // right of the mask, half the speed further
    EXPECT_EQ(driver->drawColorOf("RunningText/Container/Mask/Text")->a, 1);
    const float before = tickerX();
    driver->advance(1.0);
    EXPECT_NEAR(before - tickerX(), 100, 2);
    // From 800 to below -750 at 100 a second: about 15.5 s in all.
    driver->advance(14.0);
    // After 15 s the text is near 800 - 1500 = -700, so its right edge at -450 is still inside the
    // mask, which begins at -500. One more second takes it to about -800, past the end at -750.
    EXPECT_TRUE(ticker()->IsShow());
    driver->advance(1.0);
    EXPECT_FALSE(ticker()->IsShow());
    EXPECT_EQ(ticker()->State(), MyTrellisRunningText::EState::Idle);
}

TEST_F(OverlayTest, NoSpeedOrAMaskWithoutWidthStillGivesAPassThatEnds) {
    runningTextOfWidths(0, 500);
    start();
    // This local pointer is null and stays so, as the running text does not exist yet. It also
    // hides the fixture's ticker(), which is why the rest of the test writes this->ticker().
    auto* ticker = manager()->CurrentRunningText();
    EXPECT_EQ(ticker, nullptr);
    manager()->ShowRunningText("Waiting for the band");
    driver->step(5);
    // The speed divides by the mask's width, so with a width of 0 the text has to stay in the Show
    // state until the mask gets one.
    EXPECT_EQ(this->ticker()->State(), MyTrellisRunningText::EState::Show);  // waits for a width
    driver->find("RunningText/Container/Mask")->setSizeDelta({1000, 80});
    driver->step(2);
    EXPECT_EQ(this->ticker()->State(), MyTrellisRunningText::EState::Update);
    this->ticker()->Hide();
    driver->step();
    // Speeds of 0 count as the normal speed; a maximum below the minimum is lifted to it.
    this->ticker()->Show("No speed", 0, 0);
    driver->step(3);
    // The text is half as wide as the mask, so the speed stays at its lower bound, which here is
    // the normal speed of 100.
    EXPECT_FLOAT_EQ(this->ticker()->Speed(), 100);
    this->ticker()->Hide();
    driver->step();
    this->ticker()->Show("Odd speeds", 80, 10);
    driver->step(3);
    EXPECT_FLOAT_EQ(this->ticker()->Speed(), 80);
    // At 80 a second the text covers 790 + 750 = 1540 in about 19 s, so the limit has to stay well
    // above that.
    EXPECT_TRUE(driver->runUntil([&] { return !this->ticker()->IsShow(); }, 60 * 30));
}

TEST_F(OverlayTest, ARunningTextWithoutItsPartsCannotShow) {
    world->resources().setOverride(
        MyTrellisManager::SPECIAL_DIRECTORY + "RunningText",
        R"({"name": "RunningText", "rect": {}, "children": [{"name": "Container"}]})");
    start();
    manager()->ShowRunningText("Nowhere");
    driver->step(3);
    // The object itself is created, so CurrentRunningText() is not null here; only the show is
    // refused because the mask and the text are absent.
    EXPECT_FALSE(manager()->CurrentRunningText()->IsShow());
}

TEST_F(OverlayTest, AScreenSwitchHidesTheToastByDefaultAndTheRunningTextOnlyWhenAsked) {
    start();
    // A long duration, so that the end of the toast comes from the switch and not from its own
    // countdown.
    manager()->ShowToast("Bye", EToastDuration::Long);
    manager()->ShowRunningText("Still here");
    manager()->ShowScene(ESceneID::MenuScene);
    ASSERT_TRUE(runUntilShown(ESceneID::MenuScene));
    EXPECT_FALSE(toast()->IsPending());
    EXPECT_EQ(ticker()->State(), MyTrellisRunningText::EState::Update);

    manager()->ShowToast("Stays", EToastDuration::Long);
    // The second argument hides the running text and the third the toast. Both are the reverse of
    // the defaults used above, so the two results swap.
    manager()->ShowScene(ESceneID::LoadingScene, true, false);
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    EXPECT_TRUE(toast()->IsPending());
    EXPECT_FALSE(ticker()->IsShow());
}

TEST_F(OverlayTest, HidesBeforeTheFirstShowDoNothing) {
    start();
    // Hiding must not create the overlay just to hide it: the pointers stay null and no "Toast"
    // object appears under the top canvas.
    manager()->HideToast();
    manager()->HideRunningText();
    EXPECT_EQ(toast(), nullptr);
    EXPECT_EQ(ticker(), nullptr);
    EXPECT_EQ(world->findRoot("CanvasOnTop")->findChild("Toast"), nullptr);
}
