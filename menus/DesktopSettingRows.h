#pragma once

#include "DialogListeners.h"
#include "platform/GameObject.h"
#include "platform/ui/Toggle.h"

// The settings dialog's desktop rows: the "Fullscreen" switch (the window's mode, kept in the profile by
// the window's own wiring; without a window it only changes the kept mode) and the "Meld cues" switch (a
// shape beside each meld colour). Both follow changes made elsewhere (F11) while the dialog is open.
class DesktopSettingRows {
  public:
    // Looks the switches up below the dialog's root ("btnFullscreen", "btnMeldCues").
    void find(platform::GameObject* root);
    // Shows the current values quietly, then binds the switches; the bindings go into `listeners`.
    void bind(DialogListeners& listeners);

  private:
    platform::Ref<platform::Toggle> mBtnFullscreen;
    platform::Ref<platform::Toggle> mBtnMeldCues;
};
