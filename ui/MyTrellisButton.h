#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The push button of every screen and dialog. Over the standard button it adds four pointer events
// (click, down, press-and-hold once per frame, up) that screens subscribe to on entry and leave on exit,
// a click sound, caption and picture setters, and the darkened and grey looks. A press also shrinks the
// button to `mPressScale` until the finger lifts.
//
// Quirk kept from the design: `IsEnableSoundClick` is carried but not consulted; only an empty
// `SFXClick` makes the click silent (the popup overlay's button is made that way).
class MyTrellisButton : public platform::Button {
  public:
    enum class EEffectType : std::uint8_t {
        None = 0,
        Dark = 1,
        Gray = 2,
        GrayImageOnly = 3,
        GrayTextOnly = 4
    };
    using PointerEvent = platform::Event<platform::PointerEventData&>;
    // Under the mouse a button lights up (a tint above 1 brightens), so the player sees what a click
    // would hit.
    static constexpr platform::Color kHoverTint{1.22f, 1.22f, 1.22f, 1.0f};

    MyTrellisButton() { colors.highlightedColor = kHoverTint; }

    bool IsEnableSoundClick() const { return mIsEnableSoundClick; }
    void IsEnableSoundClick(bool isEnable) { mIsEnableSoundClick = isEnable; }
    const std::string& SFXClick() const { return mSFXClick; }
    void SFXClick(std::string path) { mSFXClick = std::move(path); }
    bool IsEnable() const { return enabled(); }
    bool IsDark() const { return mEffectType == EEffectType::Dark; }
    bool IsGray() const;
    EEffectType EffectType() const { return mEffectType; }

    // Made on first access; an event never accessed is skipped (a press is tracked only when someone
    // asked for OnEventPointerPress before the finger went down).
    PointerEvent& OnEventPointerClick() { return list(mOnEventPointerClick); }
    PointerEvent& OnEventPointerDown() { return list(mOnEventPointerDown); }
    PointerEvent& OnEventPointerPress() { return list(mOnEventPointerPress); }
    PointerEvent& OnEventPointerUp() { return list(mOnEventPointerUp); }

    void Active() { SetActive(true); }
    void Deactive() { SetActive(false); }
    void SetActive(bool isActive);
    void Enable() { SetEnable(true); }
    void Disable() { SetEnable(false); }
    void SetEnable(bool isEnable) { setEnabled(isEnable); }

    void SetImage(std::shared_ptr<const platform::Sprite> sprite);
    void SetText(const std::string& text);
    platform::Image* FindImage();
    platform::Text* FindText();

    void SetEffect(EEffectType effectType);
    void Normalize() { SetEffect(EEffectType::None); }
    void Darken() { SetEffect(EEffectType::Dark); }
    void SetDark(bool isDark);
    void GrayOut() { SetEffect(mGrayType); }
    void SetGrayMode(bool isGrayImage = true, bool isGrayText = true);
    void SetGray(bool isGray);

    void onPointerClick(platform::PointerEventData& event) override;
    void onPointerDown(platform::PointerEventData& event) override;
    void onPointerUp(platform::PointerEventData& event) override;

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void update(float deltaTime) override;
    void onDisable() override;

  private:
    static PointerEvent& list(std::unique_ptr<PointerEvent>& slot) {
        if (!slot) slot = std::make_unique<PointerEvent>();
        return *slot;
    }
    void Release();

    bool mIsEnableSoundClick = true;
    std::string mSFXClick = "Sounds/sfx_click";
    float mPressScale = 1;  // layout: the scale while pressed (1: none)
    platform::Ref<platform::Image> mImage;
    platform::Ref<platform::Text> mText;
    std::unique_ptr<PointerEvent> mOnEventPointerClick;
    std::unique_ptr<PointerEvent> mOnEventPointerDown;
    std::unique_ptr<PointerEvent> mOnEventPointerPress;
    std::unique_ptr<PointerEvent> mOnEventPointerUp;
    std::optional<platform::PointerEventData> mPointerEventDataPress;
    EEffectType mEffectType = EEffectType::None;
    EEffectType mGrayType = EEffectType::Gray;
    std::optional<platform::Vec3> mScaleBeforePress;
};
