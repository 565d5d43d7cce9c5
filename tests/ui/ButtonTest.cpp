// The framework's button and switch, touched through the headless driver on a canvas of their own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GeneratedArt.h"
#include "MyTrellisButton.h"
#include "MyTrellisToggleButton.h"
#include "UIClasses.h"
#include "platform/ComponentRegistry.h"
#include "platform/EngineSystems.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/services/HeadlessAudioBackend.h"
#include "platform/services/Services.h"
#include "support/SupportComponents.h"

using namespace platform;

namespace {

// The switch object serves as its own button and background, with the knob, two position markers
// and two captions as children. The play button's caption, the knob and the switch captions are
// not raycast targets, so a touch on them reaches the object underneath. The markers stand 40
// units either side of the middle, and the knob begins at the off marker.
const char* kCanvas = R"({"name": "Canvas", "rect": {},
 "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
 "children": [
  {"name": "btnPlay", "rect": {"anchoredPosition": [-300, 0], "size": [300, 100]},
   "components": [{"type": "Image", "sprite": "Sprites/UI/btn_green"}, {"type": "MyTrellisButton", "mPressScale": 0.9}],
   "children": [{"name": "Text", "rect": {}, "components": [{"type": "Text", "text": "Play", "raycastTarget": false}]}]},
  {"name": "btnQuiet", "rect": {"anchoredPosition": [300, 0], "size": [300, 100]},
   "components": [{"type": "Image"}, {"type": "MyTrellisButton", "mSFXClick": ""}]},
  {"name": "swSound", "rect": {"anchoredPosition": [0, 300], "size": [160, 80]},
   "components": [{"type": "Image", "sprite": "Sprites/UI/toggle_off"}, {"type": "Button"},
                  {"type": "MyTrellisToggleButton", "mButton": "swSound", "mBackground": "swSound", "mToggle": "swSound/Knob",
                   "mTurnOnPosition": "swSound/On", "mTurnOffPosition": "swSound/Off", "mSlideTime": 0.1,
                   "mTurnOnSpriteBackground": "Sprites/UI/toggle_on", "mTurnOffSpriteBackground": "Sprites/UI/toggle_off",
                   "mTitleTurnOn": "swSound/txtOn", "mTitleTurnOff": "swSound/txtOff", "mTurnOnTitle": "ON", "mTurnOffTitle": ""}],
   "children": [
    {"name": "On", "rect": {"anchoredPosition": [40, 0], "size": [10, 10]}},
    {"name": "Off", "rect": {"anchoredPosition": [-40, 0], "size": [10, 10]}},
    {"name": "Knob", "rect": {"anchoredPosition": [-40, 0], "size": [70, 70]}, "components": [{"type": "Image", "raycastTarget": false}]},
    {"name": "txtOn", "rect": {}, "components": [{"type": "Text", "raycastTarget": false}]},
    {"name": "txtOff", "rect": {}, "components": [{"type": "Text", "raycastTarget": false}]}]}
 ]})";

// Builds the tree above in a new world for each test and fetches the three controls from it. The
// raw pointers own nothing and are good only while the world lives.
class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tree names its component types as strings, so the types have to be registered before
        // it is built.
        registerPlatformComponents();
        registerSupportComponents();
        registerUIClasses();
        world = std::make_unique<World>(WorldConfig{GINRUMMY_ASSETS_DIR});
        addGeneratedArt(*world);
        audio = installServices(*world).headlessAudio;
        installEngineSystems(*world);
        driver = std::make_unique<headless::Driver>(*world);
        // Created just before the tree is built, so that the checks below concern the building of
        // the tree alone.
        LogCapture logs;
        ASSERT_NE(world->instantiateTree(nlohmann::json::parse(kCanvas)), nullptr);
        // The streamed front() is evaluated only when the assertion fails, that is, when the list
        // has an entry. A fatal failure in SetUp also keeps the test body from running with null
        // controls.
        ASSERT_TRUE(logs.lines(LogLevel::Error).empty()) << logs.lines(LogLevel::Error).front();
        ASSERT_TRUE(dataWarnings(logs).empty()) << dataWarnings(logs).front();
        driver->step();
        play = driver->find("btnPlay")->getComponent<MyTrellisButton>();
        quiet = driver->find("btnQuiet")->getComponent<MyTrellisButton>();
        sw = driver->find("swSound")->getComponent<MyTrellisToggleButton>();
    }
    // Declared before the driver, which works on this world. Members are destroyed in reverse
    // order, so the driver goes first.
    std::unique_ptr<World> world;
    HeadlessAudioBackend* audio = nullptr;
    std::unique_ptr<headless::Driver> driver;
    MyTrellisButton* play = nullptr;
    MyTrellisButton* quiet = nullptr;
    MyTrellisToggleButton* sw = nullptr;
};

}  // namespace

TEST_F(ButtonTest, AClickRunsItsSubscribersAndPlaysTheClickUnlessTheSoundIsEmpty) {
    int clicks = 0, standard = 0;
    // Two separate events are followed: the framework's own, which passes the pointer data, and
    // the standard onClick without arguments. One tap must raise each of them once.
    play->OnEventPointerClick().add([&](PointerEventData&) { ++clicks; });
    play->onClick.add([&] { ++standard; });
    play->IsEnableSoundClick(false);  // carried, never consulted
    ASSERT_TRUE(driver->tap("btnPlay"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(standard, 1);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->playedClipNames().size(), 1u);  // the sound itself is generated art, not here
    // Forgets the first button's sound, so that the empty list below speaks for the quiet button
    // only.
    audio->clearCalls();
    ASSERT_TRUE(driver->tap("btnQuiet"));
    EXPECT_TRUE(audio->playedClipNames().empty());
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresClicksButStillReportsDownAndUp) {
    // One shared list records the order as well as the number of events: down has to come before
    // up, with no click between or after them.
    std::vector<std::string> events;
    play->OnEventPointerClick().add([&](PointerEventData&) { events.push_back("click"); });
    play->OnEventPointerDown().add([&](PointerEventData&) { events.push_back("down"); });
    play->OnEventPointerUp().add([&](PointerEventData&) { events.push_back("up"); });
    play->setInteractable(false);
    driver->tap("btnPlay");
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(audio->playedClipNames().empty());
}

TEST_F(ButtonTest, HoldingShrinksTheButtonAndReportsThePressEveryFrame) {
    int presses = 0;
    play->OnEventPointerPress().add([&](PointerEventData&) { ++presses; });
    ASSERT_TRUE(driver->pressOn("btnPlay"));
    EXPECT_NEAR(play->gameObject()->localScale().x, 0.9f, 1e-5f);
    // The count is taken after the press because pressOn may already have caused reports. Only the
    // difference matters: four more frames, four more reports.
    const int afterPress = presses;
    driver->step(4);
    EXPECT_EQ(presses, afterPress + 4);
    driver->release(*driver->centreOf("btnPlay"));
    EXPECT_NEAR(play->gameObject()->localScale().x, 1.0f, 1e-5f);
    // Counted afresh after the release for the same reason. Three further frames must add nothing.
    const int afterRelease = presses;
    driver->step(3);
    EXPECT_EQ(presses, afterRelease);
}

// Each case acts on the same button and then compares three things: the effect the button says it
// has, the effect drawn on its picture and the effect on its caption.
TEST_F(ButtonTest, EffectsSetTheMaterialsOnceAndKeepTheirKinds) {
    struct Case {
        const char* what;
        std::function<void(MyTrellisButton&)> act;
        MyTrellisButton::EEffectType type;
        DrawEffect image, text;
    };
    const std::vector<Case> cases = {
        {"grey twice is grey",
         [](auto& b) {
             b.GrayOut();
             // Asks for grey a second time, now through the general setter. The result must be the
             // same as after one request.
             b.SetEffect(MyTrellisButton::EEffectType::Gray);
         },
         MyTrellisButton::EEffectType::Gray, DrawEffect::Grayscale, DrawEffect::Grayscale},
        {"undarkening a grey button leaves it grey",
         [](auto& b) {
             b.GrayOut();
             // Taking darkness away must not reset the button to no effect, because its present
             // effect is grey.
             b.SetDark(false);
         },
         MyTrellisButton::EEffectType::Gray, DrawEffect::Grayscale, DrawEffect::Grayscale},
        {"darkening touches the picture only", [](auto& b) { b.Darken(); },
         MyTrellisButton::EEffectType::Dark, DrawEffect::Darken, DrawEffect::None},
        {"grey mode of neither part is no effect",
         [](auto& b) {
             b.Darken();
             b.SetGrayMode(false, false);
             // With both parts switched off, greying is not simply skipped: the earlier darkening
             // is gone afterwards, and the effect is reported as None.
             b.GrayOut();
         },
         MyTrellisButton::EEffectType::None, DrawEffect::None, DrawEffect::None},
        {"grey text only",
         [](auto& b) {
             // The first flag stands for the picture and the second for the caption, so this greys
             // the text alone and the type becomes GrayTextOnly.
             b.SetGrayMode(false, true);
             b.SetGray(true);
         },
         MyTrellisButton::EEffectType::GrayTextOnly, DrawEffect::None, DrawEffect::Grayscale},
        {"ungreying a grey picture",
         [](auto& b) {
             b.SetGrayMode(true, false);
             b.SetGray(true);
             b.SetGray(false);
         },
         MyTrellisButton::EEffectType::None, DrawEffect::None, DrawEffect::None},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The cases share one button, so the effect and the grey mode left by the previous case
        // are both put back first. Without this, a case that sets a mode would change the outcome
        // of those after it.
        play->Normalize();
        play->SetGrayMode(true, true);
        test.act(*play);
        EXPECT_EQ(play->EffectType(), test.type);
        EXPECT_EQ(driver->effectOf("btnPlay"), test.image);
        EXPECT_EQ(play->FindText()->effect, test.text);
    }
}

TEST_F(ButtonTest, TheSwitchSlidesToTheOtherStateAndIgnoresClicksWhileSliding) {
    std::vector<bool> told;
    sw->OnValueChange.add([&](bool on) { told.push_back(on); });
    ASSERT_TRUE(driver->tap("swSound"));  // starts the slide; the release frame moves it on
    EXPECT_TRUE(sw->IsToggling());
    ASSERT_TRUE(driver->tap("swSound"));  // within the slide time: ignored
    // The limit of 30 frames makes a slide that never ends fail the test instead of hanging it.
    // The slide is set to 0.1 seconds.
    ASSERT_TRUE(driver->runUntil([&] { return !sw->IsToggling(); }, 30));
    // One entry, although there were two taps: the second neither reversed the slide nor queued
    // another change.
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_TRUE(sw->IsToggle());
    EXPECT_EQ(driver->spriteOf("swSound"), "Sprites/UI/toggle_on");
    // The knob is compared with the marker in world positions. It has travelled from 40 left of
    // the middle to 40 right of it.
    EXPECT_NEAR(driver->find("Knob")->position().x, driver->find("On")->position().x, 1e-3f);
    EXPECT_TRUE(driver->isActive("txtOn"));
    EXPECT_EQ(driver->textOf("txtOn"), "ON");
    EXPECT_FALSE(driver->isActive("txtOff"));  // the off caption is empty: hidden
    // No sound, whatever the switch carries.
    EXPECT_TRUE(audio->playedClipNames().empty());

    // Set by code without the slide: at once, and told even when nothing changes.
    sw->SetToggle(true, false);
    EXPECT_EQ(told, (std::vector<bool>{true, true}));
    sw->SetToggle(false, false);
    // No frame is stepped between the call and this check, so the knob must already be at the off
    // marker when SetToggle returns.
    EXPECT_NEAR(driver->find("Knob")->position().x, driver->find("Off")->position().x, 1e-3f);
    EXPECT_EQ(driver->spriteOf("swSound"), "Sprites/UI/toggle_off");
}
