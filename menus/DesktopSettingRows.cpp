/*
 * Connects two switches of the settings dialog to the window mode and the desktop profile. find()
 * has to run before bind(), which skips a switch that was not found. Each switch gets its current
 * value before its handler is bound, and the rows are independent: without a world only the cues
 * switch works. The bindings go into the caller's listener list and capture this object, so they
 * must be removed before it goes.
 */
#include "DesktopSettingRows.h"

#include "DialogWidgets.h"
#include "platform/WindowMode.h"
#include "platform/World.h"
#include "profile/DesktopProfile.h"
#include "support/MySoundManager.h"

namespace {
constexpr const char* kClickSound = "Sounds/sfx_click";

void click() {
    if (MySoundManager* sounds = MySoundManager::Instance()) sounds->PlaySFX(kClickSound);
}
}  // namespace

void DesktopSettingRows::find(platform::GameObject* root) {
    mBtnFullscreen = findWidget<platform::Toggle>(root, "btnFullscreen");
    mBtnMeldCues = findWidget<platform::Toggle>(root, "btnMeldCues");
}

void DesktopSettingRows::bind(DialogListeners& listeners) {
    platform::World* world = platform::World::current();
    if (platform::Toggle* fullscreen = mBtnFullscreen.get(); fullscreen && world) {
        platform::WindowMode& mode = world->instance<platform::WindowMode>();
        fullscreen->setIsOnWithoutNotify(mode.fullscreen());
        listeners.add(fullscreen, fullscreen->onValueChanged, [this, &mode](bool isOn) {
            click();
            // The mode is read back after the request instead of trusting isOn. The correction is
            // made without notifying, or it would run this handler again and ask for another
            // change.
            mode.setFullscreen(isOn);
            // A window that could not change says nothing new: the switch goes back to what it is.
            if (platform::Toggle* toggle = mBtnFullscreen.get();
                toggle && toggle->isOn() != mode.fullscreen())
                toggle->setIsOnWithoutNotify(mode.fullscreen());
        });
        // The window may refuse, and F11 changes the mode too: the switch shows what the window is.
        listeners.add(&mode, mode.onFullscreenChanged, [this](bool isOn) {
            if (platform::Toggle* toggle = mBtnFullscreen.get(); toggle && toggle->isOn() != isOn)
                toggle->setIsOnWithoutNotify(isOn);
        });
    }
    DesktopProfile* profile = DesktopProfile::Instance();
    if (platform::Toggle* cues = mBtnMeldCues.get(); cues && profile) {
        cues->setIsOnWithoutNotify(profile->MeldCues());
        listeners.add(cues, cues->onValueChanged, [](bool isOn) {
            click();
            // The profile is looked up at each flip, so this handler holds no pointer to it or to
            // the rows.
            if (DesktopProfile* desktop = DesktopProfile::Instance()) desktop->MeldCues(isOn);
        });
    }
}
