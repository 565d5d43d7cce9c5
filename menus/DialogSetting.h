#pragma once

#include <string>

#include "DesktopSettingRows.h"
#include "DialogListeners.h"
#include "MyTrellisButton.h"
#include "MyTrellisPopup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

// The settings: the sound switch (on means sound effects muted), the best-arrangement switch (on: the
// table shows the button that lays the hand out at its least deadwood), the match target on a slider of
// three positions (100, 150, 200) and the privacy policy link. The target cannot move while a match is under
// way: on the game screen the slider takes no input. The desktop rows (fullscreen, meld cues) sit below the
// sound switch.
class DialogSetting : public MyTrellisPopup {
  public:
    using MyTrellisPopup::MyTrellisPopup;

    // Slider position p stands for trunc(p) × 50 + 100; a target m shows at (m − 100) / 50.
    static int matchPointAt(float position);
    static float positionOf(int matchPoint);

    const std::string& urlPrivacy() const { return mUrlPrivacy; }

    void OnTrellisInit() override;
    void OnTrellisEnter() override;
    void OnTrellisExit() override;

  private:
    void onToggleSound(bool isCheck);
    void onChangeVolumn(bool isOn);
    void onToggleBestArrangement(bool isOn);
    void onChangeMatchPoint(float position);
    void onClickPrivacy();
    static bool isOnGameScreen();

    std::string mUrlPrivacy;                    // the privacy policy's address, from the app's settings
    platform::Ref<MyTrellisButton> mBtnClose;   // "btnClose"
    platform::Ref<platform::Toggle> mBtnSound;  // "btnSound"
    platform::Ref<platform::Toggle> mBtnBestArrangement;  // "btnBestArrangement"
    platform::Ref<platform::Slider> mSliderMatchPoint;    // "sliderMatchPoint"
    platform::Ref<MyTrellisButton> mBtnPrivacy;           // "btnPrivacy"
    DesktopSettingRows mDesktopRows;
    DialogListeners mListeners;
};
