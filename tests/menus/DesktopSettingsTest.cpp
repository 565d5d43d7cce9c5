// The settings dialog's desktop rows worked as a player works them: the fullscreen switch asks the window
// (or, without one, keeps the mode for the next start) and follows F11; the meld-cue switch is kept in the
// profile. Each tap clicks once, however often the dialog was opened before.
#include "DialogSetting.h"
#include "DialogsFixture.h"
#include "platform/WindowMode.h"
#include "profile/DesktopProfile.h"

namespace {

constexpr const char* kFullscreen = "DialogSetting/Container/btnFullscreen";
constexpr const char* kMeldCues = "DialogSetting/Container/btnMeldCues";

class DesktopSettingsTest : public DialogsTest {
  protected:
    platform::WindowMode& mode() { return world->instance<platform::WindowMode>(); }
    DesktopProfile& desktop() { return *DesktopProfile::Instance(); }
    void reopen() {
        ASSERT_TRUE(driver->tap("DialogSetting/Container/btnClose"));
        ASSERT_TRUE(closed("DialogSetting"));
        open<DialogSetting>(EPopupID::DialogSetting);
    }
};

}  // namespace

TEST_F(DesktopSettingsTest, WithoutAWindowTheFullscreenSwitchKeepsTheModeForTheNextStart) {
    // Opened and closed a few times first: no showing leaves a listener behind.
    for (int i = 0; i < 3; ++i) {
        open<DialogSetting>(EPopupID::DialogSetting);
        if (i < 2) reopen();
        ASSERT_TRUE(driver->tap("DialogSetting/Container/btnClose"));
        ASSERT_TRUE(closed("DialogSetting"));
    }
    std::vector<bool> heard;
    mode().onFullscreenChanged.add([&heard](bool on) { heard.push_back(on); });
    open<DialogSetting>(EPopupID::DialogSetting);
    EXPECT_EQ(driver->toggleIsOn(kFullscreen), false);
    clearSounds();
    ASSERT_TRUE(driver->toggle(kFullscreen));
    EXPECT_TRUE(mode().fullscreen());
    EXPECT_TRUE(desktop().Fullscreen());
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(soundsPlayed(), 1u);
    reopen();
    EXPECT_EQ(driver->toggleIsOn(kFullscreen), true);
}

TEST_F(DesktopSettingsTest, TheFullscreenSwitchShowsWhatTheWindowDidAndFollowsF11) {
    // A window that cannot leave its windowed mode, as a desktop without fullscreen support.
    std::vector<bool> asked;
    mode().attach([this, &asked](bool fullscreen) {
        asked.push_back(fullscreen);
        mode().reportFullscreen(false);
    });
    open<DialogSetting>(EPopupID::DialogSetting);
    driver->toggle(kFullscreen);  // the tap flips it; the window's answer flips it back
    EXPECT_EQ(asked, std::vector<bool>{true});
    EXPECT_EQ(driver->toggleIsOn(kFullscreen), false);
    EXPECT_FALSE(desktop().Fullscreen());

    // F11 in the window while the dialog is open: the switch follows, silently.
    mode().detach();
    clearSounds();
    mode().reportFullscreen(true);
    driver->step();
    EXPECT_EQ(driver->toggleIsOn(kFullscreen), true);
    EXPECT_TRUE(desktop().Fullscreen());
    EXPECT_EQ(soundsPlayed(), 0u);
}

TEST_F(DesktopSettingsTest, TheMeldCueSwitchIsOffByDefaultAndKeptInTheProfile) {
    open<DialogSetting>(EPopupID::DialogSetting);
    EXPECT_EQ(driver->toggleIsOn(kMeldCues), false);
    std::vector<bool> heard;
    desktop().OnChangeMeldCues.add([&heard](bool on) { heard.push_back(on); });
    clearSounds();
    ASSERT_TRUE(driver->toggle(kMeldCues));
    EXPECT_TRUE(desktop().MeldCues());
    EXPECT_EQ(soundsPlayed(), 1u);
    reopen();
    EXPECT_EQ(driver->toggleIsOn(kMeldCues), true);
    ASSERT_TRUE(driver->toggle(kMeldCues));
    EXPECT_FALSE(desktop().MeldCues());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(DesktopSettingsTest, ADialogsButtonWarmsUpUnderTheMouseAndCoolsWhenItLeaves) {
    constexpr const char* kPrivacy = "DialogSetting/Container/btnPrivacy";
    open<DialogSetting>(EPopupID::DialogSetting);
    const std::optional<platform::Color> normal = driver->drawColorOf(kPrivacy);
    ASSERT_TRUE(normal);
    ASSERT_TRUE(driver->hover(kPrivacy));
    driver->advance(0.3);  // past the tint's fade
    const platform::Color warm = MyTrellisButton::kHoverTint;
    EXPECT_EQ(driver->drawColorOf(kPrivacy), (platform::Color{normal->r * warm.r, normal->g * warm.g,
                                                              normal->b * warm.b, normal->a * warm.a}));
    driver->leaveWindow();
    driver->advance(0.3);
    EXPECT_EQ(driver->drawColorOf(kPrivacy), normal);
}
