#pragma once

#include <cstdint>
#include <string>

#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// A sliding on/off switch: a knob slides between an "on" and an "off" anchor over a background, with a
// caption and pictures per state, and tells its subscribers every state it lands on. Everything but
// the state is layout data.
//
// Quirk kept from the design: it carries `IsEnableSoundClick` and `SFXClick` but plays no sound.
class MyTrellisToggleButton : public platform::Component {
  public:
    enum class EEffectType : std::uint8_t { None = 0, Dark = 1, Gray = 2 };

    platform::Event<bool> OnValueChange;

    bool IsEnableSoundClick() const { return mIsEnableSoundClick; }
    void IsEnableSoundClick(bool isEnable) { mIsEnableSoundClick = isEnable; }
    const std::string& SFXClick() const { return mSFXClick; }
    void SFXClick(std::string path) { mSFXClick = std::move(path); }
    float SlideTime() const { return mSlideTime; }
    void SlideTime(float seconds) { mSlideTime = seconds; }
    bool IsToggle() const { return mIsToggle; }
    bool IsToggling() const { return mIsToggling; }
    bool IsEnable() const { return mBackground && mBackground->enabled(); }
    bool IsDark() const { return mEffectType == EEffectType::Dark; }
    bool IsGray() const { return mEffectType == EEffectType::Gray; }
    EEffectType EffectType() const { return mEffectType; }

    // With the animation the knob slides there; without, the state is applied at once.
    void SetToggle(bool isToggle, bool isShowAnim);

    void Active() { SetActive(true); }
    void Deactive() { SetActive(false); }
    void SetActive(bool isActive);
    void Enable() { SetEnable(true); }
    void Disable() { SetEnable(false); }
    // Both pictures, not the inner button.
    void SetEnable(bool isEnable);

    void SetEffect(EEffectType effectType);
    void Normalize() { SetEffect(EEffectType::None); }
    void Darken() { SetEffect(EEffectType::Dark); }
    void SetDark(bool isDark);
    void GrayOut() { SetEffect(EEffectType::Gray); }
    void SetGray(bool isGray);

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void awake() override;

  private:
    void OnClick();
    void ApplyState(bool isToggle);
    platform::Routine Slide(bool isToggle);

    platform::Ref<platform::Button> mButton;
    platform::Ref<platform::Image> mBackground;
    platform::Ref<platform::Image> mToggle;
    platform::Ref<platform::Text> mTitleTurnOn;
    platform::Ref<platform::Text> mTitleTurnOff;
    float mSlideTime = 0.1f;
    platform::Ref<platform::GameObject> mTurnOnPosition;
    std::string mTurnOnSpriteBackground;
    std::string mTurnOnSpriteToggle;
    std::string mTurnOnTitle;
    platform::Ref<platform::GameObject> mTurnOffPosition;
    std::string mTurnOffSpriteBackground;
    std::string mTurnOffSpriteToggle;
    std::string mTurnOffTitle;
    bool mIsEnableSoundClick = true;
    std::string mSFXClick = "Sounds/sfx_click";
    EEffectType mEffectType = EEffectType::None;
    bool mIsToggling = false;
    bool mIsToggle = false;
};
