/*
 * Runs a ticker as a small state machine: Show and Hide mostly just set the wanted state, and
 * LateUpdate acts on it frame by frame. A pass goes from Show, where the text is laid out unseen
 * and then measured, through Update, where it moves left, to Hide, which parks it and switches the
 * object off, and ends in Idle. Prepare finds the parts by name before either request is accepted,
 * and LateUpdate does nothing until they are found.
 */
#include "MyTrellisRunningText.h"

#include <algorithm>

#include "TrellisBuiltTemplate.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

using platform::GameObject;

// Setting the same object again leaves a running pass alone. Another object drops the cached
// parts, so the next Show or Hide looks them up anew.
void MyTrellisRunningText::Object(GameObject* object) {
    if (mGameObject == object) return;
    mGameObject = object;
    mText = nullptr;
    mContainer = nullptr;
    mMask = nullptr;
    mState = EState::Idle;
}

bool MyTrellisRunningText::IsShow() const {
    return mGameObject && mGameObject->activeSelf();
}

// One missing part repeats the whole lookup and switches the object off again. The text's colour
// is stored here, before LateUpdate sets its alpha to 0, so that it can be put back later.
void MyTrellisRunningText::Prepare() {
    if (mText && mContainer && mMask) return;
    mGameObject->setActive(false);
    mContainer = mGameObject->findChild("Container");
    mMask = mContainer ? mContainer->findChild("Mask") : nullptr;
    GameObject* text = mMask ? mMask->findChild("Text") : nullptr;
    mText = text ? text->getComponent<platform::Text>() : nullptr;
    if (mText) mTextOriginalColor = mText->color;
    mState = EState::Idle;
}

// Called during a pass, this swaps the text and starts over from the right, since LateUpdate
// measures and places the text again.
void MyTrellisRunningText::Show(const std::string& content, float minSpeed, float maxSpeed) {
    if (!mGameObject) return;
    Prepare();
    if (!mText) return;
    mText->text = content;
    // No speed would never end the pass; a maximum below the minimum is lifted to it.
    mMinSpeed = minSpeed > 0 ? minSpeed : static_cast<float>(ERunningTextSpeed::Normal);
    mMaxSpeed = std::max(maxSpeed, mMinSpeed);
    mState = EState::Show;
}

void MyTrellisRunningText::Hide() {
    if (!mGameObject) return;
    Prepare();
    mState = EState::Hide;
}

void MyTrellisRunningText::LateUpdate(float deltaTime) {
    if (!mText || !mGameObject || !mMask) return;
    GameObject* text = mText->gameObject();
    switch (mState) {
        case EState::Show: {
            if (!mGameObject->activeSelf()) {
                // Laid out unseen first: its width is known from the next frame on.
                mText->color.a = 0;
                mGameObject->setActive(true);
                return;
            }
            const platform::Rect mask = mMask->rect();
            // A band not laid out yet has no width to measure against: wait for it.
            if (mask.width <= 0) return;
            const float textWidth = text->rect().width;
            // The speed grows with the text's share of the mask. With a mask 500 wide and speeds
            // 100 to 200, a text of 1500 gives 300 and is held at 200, while one of 250 gives 50
            // and is lifted to 100. The clamp needs a minimum no greater than the maximum, which
            // Show ensures.
            mSpeed = std::clamp(mMinSpeed * (textWidth / mask.width), mMinSpeed, mMaxSpeed);
            mEndX = mask.xMin() - textWidth / 2;
            // The extra half of the speed is half a second of travel before the text comes in. In
            // a mask from -250 to 250, a text of 1500 at speed 200 starts at 750 + 250 + 100 =
            // 1100 and ends at -250 - 750 = -1000.
            mCurPos = {textWidth / 2 + mask.width / 2 + mSpeed / 2, 0, 0};
            mText->color = mTextOriginalColor;
            text->setLocalPosition(mCurPos);
            mState = EState::Update;
            return;
        }
        case EState::Update:
            mCurPos.x -= mSpeed * deltaTime;
            text->setLocalPosition(mCurPos);
            // The object stays on until the next LateUpdate handles the Hide state.
            if (mCurPos.x < mEndX) mState = EState::Hide;
            return;
        case EState::Hide:
            mCurPos = {mMask->rect().width / 2 + text->rect().width, 0, 0};
            text->setLocalPosition(mCurPos);
            mGameObject->setActive(false);
            mState = EState::Idle;
            return;
        case EState::Idle:
            return;
    }
}

GameObject* MyTrellisRunningText::CreateTemplate() {
    using namespace trellis_template;
    GameObject* root = Widget(nullptr, PREFAB_NAME, Stretched());
    if (!root) return nullptr;
    root->setLayer("UI");
    root->addComponent<platform::Canvas>();
    platform::RectLayout band;  // along the top edge, 80 below it down to 160 below it
    band.anchorMin = {0, 1};
    band.anchorMax = {1, 1};
    band.pivot = {0.5f, 1};
    band.sizeDelta = {-400, 80};
    band.anchoredPosition = {0, -80};
    GameObject* container = Widget(root, "Container", band);
    container->setLayer("UI");
    AddImage(container, {0, 0, 0, 0.5f});
    GameObject* mask = Widget(container, "Mask", Stretched(100, 100));
    mask->addComponent<platform::RectMask>();
    GameObject* line = Widget(mask, "Text", Centred({0, 60}));
    platform::Text* text = AddText(line, "", platform::Color::white(), platform::Alignment::MiddleLeft);
    text->horizontalOverflow = platform::HorizontalOverflow::Overflow;
    auto* fitter = line->addComponent<platform::ContentSizeFitter>();
    // The line takes the full width of its text, which LateUpdate needs for both the speed and the
    // end position.
    fitter->horizontalFit = platform::FitMode::PreferredSize;
    return root;
}
