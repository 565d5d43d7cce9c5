#include "MyTrellisButton.h"

#include "platform/Fields.h"
#include "support/MyResourceManager.h"
#include "support/MySoundManager.h"

namespace {
platform::DrawEffect effectOf(const MyResourceManager::MaterialPtr& material) {
    return material ? material->effect : platform::DrawEffect::None;
}
}  // namespace

bool MyTrellisButton::IsGray() const {
    return mEffectType == EEffectType::Gray || mEffectType == EEffectType::GrayImageOnly ||
           mEffectType == EEffectType::GrayTextOnly;
}

void MyTrellisButton::SetActive(bool isActive) {
    gameObject()->setActive(isActive);
}

platform::Image* MyTrellisButton::FindImage() {
    if (!mImage) {
        auto* target = dynamic_cast<platform::Image*>(targetGraphic());
        mImage = target ? target : gameObject()->getComponent<platform::Image>();
    }
    return mImage.get();
}

platform::Text* MyTrellisButton::FindText() {
    if (!mText) {
        platform::GameObject* caption = gameObject()->findChild("Text");
        mText = caption ? caption->getComponent<platform::Text>() : nullptr;
    }
    return mText.get();
}

void MyTrellisButton::SetImage(std::shared_ptr<const platform::Sprite> sprite) {
    if (platform::Image* image = FindImage()) image->setSprite(std::move(sprite));
}

void MyTrellisButton::SetText(const std::string& text) {
    if (platform::Text* caption = FindText()) caption->text = text;
}

void MyTrellisButton::SetEffect(EEffectType effectType) {
    if (effectType == mEffectType) return;
    platform::DrawEffect image = platform::DrawEffect::None;
    platform::DrawEffect text = platform::DrawEffect::None;
    switch (effectType) {
        case EEffectType::None:
            break;
        case EEffectType::Dark:
            image = effectOf(MyResourceManager::GetMaterialDarkening());
            break;
        case EEffectType::Gray:
            image = text = effectOf(MyResourceManager::GetMaterialGrayscale());
            break;
        case EEffectType::GrayImageOnly:
            image = effectOf(MyResourceManager::GetMaterialGrayscale());
            break;
        case EEffectType::GrayTextOnly:
            text = effectOf(MyResourceManager::GetMaterialGrayscale());
            break;
    }
    if (platform::Image* found = FindImage()) found->effect = image;
    if (platform::Text* found = FindText()) found->effect = text;
    mEffectType = effectType;
}

void MyTrellisButton::SetDark(bool isDark) {
    if (isDark)
        Darken();
    else if (mEffectType == EEffectType::Dark)
        Normalize();
}

void MyTrellisButton::SetGrayMode(bool isGrayImage, bool isGrayText) {
    if (isGrayImage && isGrayText)
        mGrayType = EEffectType::Gray;
    else if (isGrayImage)
        mGrayType = EEffectType::GrayImageOnly;
    else if (isGrayText)
        mGrayType = EEffectType::GrayTextOnly;
    else
        mGrayType = EEffectType::None;
}

void MyTrellisButton::SetGray(bool isGray) {
    if (isGray)
        GrayOut();
    else if (IsGray())
        Normalize();
}

void MyTrellisButton::onPointerClick(platform::PointerEventData& event) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    submit();
    if (mOnEventPointerClick) (*mOnEventPointerClick)(event);
    if (!mSFXClick.empty())
        if (MySoundManager* sound = MySoundManager::Instance()) sound->PlaySFX(mSFXClick);
}

void MyTrellisButton::onPointerDown(platform::PointerEventData& event) {
    if (mOnEventPointerDown) (*mOnEventPointerDown)(event);
    doStateTransition(platform::SelectionState::Pressed, false);
    if (mOnEventPointerPress) mPointerEventDataPress = event;
    if (mPressScale != 1 && !mScaleBeforePress && isInteractable()) {
        mScaleBeforePress = gameObject()->localScale();
        gameObject()->setLocalScale(*mScaleBeforePress * mPressScale);
    }
}

void MyTrellisButton::onPointerUp(platform::PointerEventData& event) {
    doStateTransition(platform::SelectionState::Normal, false);
    Release();
    if (mOnEventPointerUp) (*mOnEventPointerUp)(event);
}

void MyTrellisButton::Release() {
    mPointerEventDataPress.reset();
    if (mScaleBeforePress) gameObject()->setLocalScale(*mScaleBeforePress);
    mScaleBeforePress.reset();
}

void MyTrellisButton::update(float) {
    if (mPointerEventDataPress && mOnEventPointerPress) {
        platform::PointerEventData press = *mPointerEventDataPress;
        (*mOnEventPointerPress)(press);
    }
}

void MyTrellisButton::onDisable() {
    // A button hidden under the finger gets no release; it must not stay small.
    Release();
    platform::Button::onDisable();
}

void MyTrellisButton::visitFields(platform::FieldVisitor& fields) {
    platform::Button::visitFields(fields);
    fields.field("mIsEnableSoundClick", mIsEnableSoundClick);
    fields.field("mSFXClick", mSFXClick);
    fields.field("mPressScale", mPressScale);
}
