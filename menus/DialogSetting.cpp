/*
 * Shows the player's settings and writes changes back at once; there is no confirm step. Entering
 * displays the current values without triggering the change handlers, then leaves the dialog
 * listening to its widgets and to the profile. A sound change takes a detour: the switch only
 * tells the profile, and the profile's OnChangeVolumn event brings the value back to
 * onChangeVolumn(), which sets the sound manager. Every binding, the desktop rows' included, sits
 * in mListeners and goes on exit.
 */
#include "DialogSetting.h"

#include "DialogWidgets.h"
#include "MyTrellisManager.h"
#include "platform/World.h"
#include "platform/services/AppServices.h"
#include "profile/PlayerInfo.h"
#include "services/AppSettings.h"
#include "support/MySoundManager.h"

namespace {
constexpr const char* kClickSound = "Sounds/sfx_click";
constexpr int kLowestMatchPoint = 100;
constexpr int kMatchPointStep = 50;
// The last slider position, which makes the highest target 2 * 50 + 100 = 200.
constexpr float kLastPosition = 2;
}  // namespace

// Positions 0, 1 and 2 give 100, 150 and 200. The fraction is cut off, so 1.8 still gives 150.
int DialogSetting::matchPointAt(float position) {
    return static_cast<int>(position) * kMatchPointStep + kLowestMatchPoint;
}

// Reverse of matchPointAt() for the targets that it produces: 150 gives 1. The division is between
// integers, so a value in between falls to the lower position: 170 also gives 1.
float DialogSetting::positionOf(int matchPoint) {
    return static_cast<float>((matchPoint - kLowestMatchPoint) / kMatchPointStep);
}

void DialogSetting::OnTrellisInit() {
    MyTrellisPopup::OnTrellisInit();
    if (platform::World* world = platform::World::current())
        mUrlPrivacy = AppSettings::load(world->resources()).privacyUrl;
    mBtnClose = findWidget<MyTrellisButton>(Object(), "btnClose");
    mBtnSound = findWidget<platform::Toggle>(Object(), "btnSound");
    mBtnBestArrangement = findWidget<platform::Toggle>(Object(), "btnBestArrangement");
    mSliderMatchPoint = findWidget<platform::Slider>(Object(), "sliderMatchPoint");
    mBtnPrivacy = findWidget<MyTrellisButton>(Object(), "btnPrivacy");
    mDesktopRows.find(Object());
}

void DialogSetting::OnTrellisEnter() {
    MyTrellisPopup::OnTrellisEnter();
    mListeners.click(mBtnClose.get(), [this] { Hide(); });
    if (platform::Toggle* sound = mBtnSound.get()) {
        mListeners.add(sound, sound->onValueChanged, [this](bool isCheck) { onToggleSound(isCheck); });
        MySoundManager* sounds = MySoundManager::Instance();
        // Quietly: showing the dialog changes no setting.
        sound->setIsOnWithoutNotify(sounds && !sounds->IsEnableSFX());
    }
    mListeners.click(mBtnPrivacy.get(), [this] { onClickPrivacy(); });
    PlayerInfo* profile = PlayerInfo::Instance();
    if (platform::Toggle* best = mBtnBestArrangement.get()) {
        best->setIsOnWithoutNotify(profile && profile->ShowBestArrangement());
        mListeners.add(best, best->onValueChanged, [this](bool isOn) { onToggleBestArrangement(isOn); });
    }
    if (platform::Slider* slider = mSliderMatchPoint.get()) {
        // The range is set before the value, so that the position is placed within 0 to 2, and
        // before the handler is bound, so that a move caused by the new range stores nothing.
        slider->setMinValue(0);
        slider->setMaxValue(kLastPosition);
        if (profile) slider->setValueWithoutNotify(positionOf(profile->MatchPoint()));
        // The target can be seen but not changed while the game screen is the current scene.
        slider->setInteractable(!isOnGameScreen());
        // Bound after the position is shown, so opening the dialog never writes the target.
        mListeners.add(slider, slider->onValueChanged,
                       [this](float position) { onChangeMatchPoint(position); });
    }
    if (profile)
        mListeners.add(profile, profile->OnChangeVolumn, [this](bool isOn) { onChangeVolumn(isOn); });
    mDesktopRows.bind(mListeners);
}

void DialogSetting::OnTrellisExit() {
    MyTrellisPopup::OnTrellisExit();
    mListeners.removeAll();
}

// Without a manager or a current scene the answer is no, which leaves the slider usable.
bool DialogSetting::isOnGameScreen() {
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    MyTrellisScene* current = manager ? manager->CurrentScene() : nullptr;
    return current && current->ID() == ESceneID::GameScene;
}

void DialogSetting::onToggleSound(bool isCheck) {
    if (PlayerInfo* profile = PlayerInfo::Instance()) profile->changeSound(isCheck);
}

// Runs for each change the profile announces, whichever switch caused it. isOn has the switch's
// meaning, so true turns the effects off.
void DialogSetting::onChangeVolumn(bool isOn) {
    MySoundManager* sounds = MySoundManager::Instance();
    if (!sounds) return;
    sounds->IsEnableSFX(!isOn);
    // Another switch (the main menu's) may have changed the setting; follow it without announcing again.
    if (platform::Toggle* sound = mBtnSound.get(); sound && sound->isOn() != isOn)
        sound->setIsOnWithoutNotify(isOn);
    // Switching the sound back on is heard.
    if (sounds->IsEnableSFX()) sounds->PlaySFX(kClickSound);
}

void DialogSetting::onToggleBestArrangement(bool isOn) {
    if (PlayerInfo* profile = PlayerInfo::Instance()) profile->ShowBestArrangement(isOn);
}

void DialogSetting::onChangeMatchPoint(float position) {
    // Stores the target at every reported move, not just at the end of a drag. Moving from 1.2 to
    // 1.6 stores 150 again.
    if (PlayerInfo* profile = PlayerInfo::Instance()) profile->MatchPoint(matchPointAt(position));
    if (MySoundManager* sounds = MySoundManager::Instance()) sounds->PlaySFX(kClickSound);
}

// Opens the address that was read from the settings at initialisation; without a world or app
// service the click does nothing.
void DialogSetting::onClickPrivacy() {
    platform::World* world = platform::World::current();
    if (auto* app = world ? world->system<platform::AppServices>() : nullptr) app->openLink(mUrlPrivacy);
}
