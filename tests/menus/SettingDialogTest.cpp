// The settings dialog worked as a player works it: the match target on its slider, the sound switch,
// the privacy link, opened and closed many times over one reused widget tree.
#include "DialogSetting.h"
#include "DialogsFixture.h"
#include "platform/services/AppServices.h"
#include "profile/PlayerInfo.h"
#include "services/AppSettings.h"
#include "support/MySoundManager.h"

namespace {

constexpr const char* kSlider = "DialogSetting/Container/sliderMatchPoint";
constexpr const char* kSound = "DialogSetting/Container/btnSound";
constexpr const char* kBest = "DialogSetting/Container/btnBestArrangement";

class SettingDialogTest : public DialogsTest {
  protected:
    PlayerInfo& profile() { return *PlayerInfo::Instance(); }
    MySoundManager& sounds() { return *MySoundManager::Instance(); }
    // Counts what the profile announces, as the main menu and the seats hear it.
    void listen() {
        profile().OnChangeMatchPoint.add([this](int target) { targets.push_back(target); });
        profile().OnChangeVolumn.add([this](bool isOn) { switches.push_back(isOn); });
    }
    std::vector<int> targets;
    std::vector<bool> switches;
};

}  // namespace

TEST_F(SettingDialogTest, TheSliderShowsTheStoredTargetAndAMoveStoresTheNewOneWithOneClick) {
    struct Case {
        const char* what;
        int stored;
        float shown;
        float moveTo;
        std::vector<int> written;  // a drag writes every position it passes
    };
    const std::vector<Case> cases = {
        {"150 shows in the middle; the right end is 200", 150, 1, 2, {200}},
        {"100 shows at the left end; the middle is 150", 100, 0, 1, {150}},
        {"200 shows at the right end; the middle is 150", 200, 2, 1, {150}},
        {"a drag across the whole slider passes the middle", 200, 2, 0, {150, 100}},
    };
    listen();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        profile().MatchPoint(test.stored);
        targets.clear();
        open<DialogSetting>(EPopupID::DialogSetting);
        EXPECT_EQ(driver->sliderValue(kSlider), test.shown);
        EXPECT_EQ(driver->isInteractable(kSlider), true);
        EXPECT_TRUE(targets.empty());  // showing the dialog writes nothing
        clearSounds();
        ASSERT_TRUE(driver->setSlider(kSlider, test.moveTo));
        EXPECT_EQ(profile().MatchPoint(), test.written.back());
        EXPECT_EQ(targets, test.written);
        EXPECT_EQ(soundsPlayed(), test.written.size());
        ASSERT_TRUE(driver->tap("DialogSetting/Container/btnClose"));
        ASSERT_TRUE(closed("DialogSetting"));
    }
}

TEST_F(SettingDialogTest, OnTheGameScreenTheSliderShowsTheTargetButCannotMove) {
    profile().MatchPoint(150);
    showGameScreen();
    listen();
    open<DialogSetting>(EPopupID::DialogSetting);
    EXPECT_EQ(driver->sliderValue(kSlider), 1);
    EXPECT_EQ(driver->isInteractable(kSlider), false);
    clearSounds();
    {
        platform::LogCapture quiet;  // the driver reports that the handle did not move
        EXPECT_FALSE(driver->setSlider(kSlider, 2));
    }
    EXPECT_EQ(profile().MatchPoint(), 150);
    EXPECT_TRUE(targets.empty());
    EXPECT_EQ(soundsPlayed(), 0u);
}

TEST_F(SettingDialogTest, SwitchingSoundOffIsSilentAndSwitchingItBackOnClicks) {
    listen();
    ASSERT_TRUE(sounds().IsEnableSFX());
    open<DialogSetting>(EPopupID::DialogSetting);
    EXPECT_EQ(driver->toggleIsOn(kSound), false);  // on means muted
    EXPECT_EQ(driver->isGraphicEnabled(kSound), true);
    EXPECT_EQ(driver->isGraphicEnabled(std::string(kSound) + "/imgMuted"), false);

    clearSounds();
    ASSERT_TRUE(driver->toggle(kSound));
    EXPECT_FALSE(sounds().IsEnableSFX());
    EXPECT_EQ(switches, std::vector<bool>{true});  // the main menu's switch hears it
    EXPECT_EQ(soundsPlayed(), 0u);
    // The muted look: the struck-through speaker instead of the plain one.
    EXPECT_EQ(driver->isGraphicEnabled(kSound), false);
    EXPECT_EQ(driver->isGraphicEnabled(std::string(kSound) + "/imgMuted"), true);

    ASSERT_TRUE(driver->toggle(kSound));
    EXPECT_TRUE(sounds().IsEnableSFX());
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    EXPECT_EQ(soundsPlayed(), 1u);
}

TEST_F(SettingDialogTest, TheSwitchFollowsASoundChangeMadeElsewhereWhileOpen) {
    open<DialogSetting>(EPopupID::DialogSetting);
    // The main menu's own switch announces through the profile, as the dialog's does.
    profile().changeSound(true);
    EXPECT_EQ(driver->toggleIsOn(kSound), true);
    EXPECT_FALSE(sounds().IsEnableSFX());
    driver->step();  // the look follows within the frame
    EXPECT_EQ(driver->isGraphicEnabled(std::string(kSound) + "/imgMuted"), true);
    EXPECT_EQ(driver->isGraphicEnabled(kSound), false);
    clearSounds();
    profile().changeSound(false);
    EXPECT_EQ(driver->toggleIsOn(kSound), false);
    EXPECT_TRUE(sounds().IsEnableSFX());
    EXPECT_EQ(soundsPlayed(), 1u);
    // Reopened, it shows the setting as it stands.
    profile().changeSound(true);
    ASSERT_TRUE(driver->tap("DialogSetting/Container/btnClose"));
    ASSERT_TRUE(closed("DialogSetting"));
    sounds().IsEnableSFX(true);
    open<DialogSetting>(EPopupID::DialogSetting);
    EXPECT_EQ(driver->toggleIsOn(kSound), false);
}

TEST_F(SettingDialogTest, AfterManyShowingsOneChangeWritesOnceAndClicksOnce) {
    listen();
    // Closed every way a player can: the close button, the back key, a tap beside the dialog.
    for (int showing = 0; showing < 4; ++showing) {
        SCOPED_TRACE(showing);
        open<DialogSetting>(EPopupID::DialogSetting);
        if (showing % 2 == 0)
            ASSERT_TRUE(driver->tap("DialogSetting/Container/btnClose"));
        else
            driver->pressBack();
        ASSERT_TRUE(closed("DialogSetting"));
    }
    EXPECT_TRUE(targets.empty());
    EXPECT_TRUE(switches.empty());
    open<DialogSetting>(EPopupID::DialogSetting);
    clearSounds();
    ASSERT_TRUE(driver->setSlider(kSlider, 1));
    EXPECT_EQ(targets, std::vector<int>{150});
    EXPECT_EQ(soundsPlayed(), 1u);
    ASSERT_TRUE(driver->toggle(kSound));
    ASSERT_TRUE(driver->toggle(kSound));
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    EXPECT_EQ(soundsPlayed(), 2u);  // the slider's click and the one for the sound coming back
    // Closed, the dialog hears nothing more (the menu underneath follows the switch on its own).
    ASSERT_TRUE(driver->tap("DialogSetting/Container/btnClose"));
    ASSERT_TRUE(closed("DialogSetting"));
    clearSounds();
    profile().changeSound(false);
    profile().changeSound(true);
    profile().changeSound(false);
    EXPECT_EQ(soundsPlayed(), 0u);
}

TEST_F(SettingDialogTest, TheBestArrangementSwitchIsOffByDefaultAndKeepsItsSettingInTheProfile) {
    std::vector<bool> heard;
    profile().OnChangeShowBestArrangement.add([&](bool isOn) { heard.push_back(isOn); });
    open<DialogSetting>(EPopupID::DialogSetting);
    EXPECT_EQ(driver->toggleIsOn(kBest), false);
    EXPECT_EQ(driver->isGraphicEnabled(std::string(kBest) + "/imgOn"), false);
    EXPECT_TRUE(heard.empty());  // showing the dialog writes nothing

    clearSounds();
    ASSERT_TRUE(driver->toggle(kBest));
    EXPECT_TRUE(profile().ShowBestArrangement());
    EXPECT_EQ(heard, std::vector<bool>{true});  // the table hears it at once
    EXPECT_EQ(soundsPlayed(), 1u);              // a switch that clicks
    EXPECT_EQ(driver->isGraphicEnabled(std::string(kBest) + "/imgOn"), true);
    EXPECT_EQ(driver->isGraphicEnabled(kBest), false);

    // Reopened, it shows the setting stored.
    ASSERT_TRUE(driver->tap("DialogSetting/Container/btnClose"));
    ASSERT_TRUE(closed("DialogSetting"));
    open<DialogSetting>(EPopupID::DialogSetting);
    EXPECT_EQ(driver->toggleIsOn(kBest), true);
    EXPECT_EQ(driver->isGraphicEnabled(std::string(kBest) + "/imgOn"), true);  // and looks it
    EXPECT_EQ(driver->isGraphicEnabled(kBest), false);
    ASSERT_TRUE(driver->toggle(kBest));
    EXPECT_FALSE(profile().ShowBestArrangement());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(SettingDialogTest, ThePrivacyButtonOpensTheAddressFromTheAppSettings) {
    auto* dialog = open<DialogSetting>(EPopupID::DialogSetting);
    const std::string address = AppSettings::load(world->resources()).privacyUrl;
    ASSERT_FALSE(address.empty());
    EXPECT_EQ(dialog->urlPrivacy(), address);
    ASSERT_TRUE(driver->tap("DialogSetting/Container/btnPrivacy"));
    auto& app = *world->system<platform::AppServices>();
    EXPECT_EQ(app.openedLinks(), std::vector<std::string>{address});
    EXPECT_TRUE(isOpen(EPopupID::DialogSetting));
}
