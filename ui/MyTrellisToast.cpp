/*
 * Shows a short message for a set time. Show fills in the text, switches the object on and starts
 * a timer; LateUpdate counts it down and calls Hide when it is done. During the first frames
 * LateUpdate also limits the width of the box, which follows the text only once it has been laid
 * out. The text and animator are looked up once for each object.
 */
#include "MyTrellisToast.h"

#include "MyTrellisManager.h"
#include "TrellisBuiltTemplate.h"
#include "platform/Log.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"

using platform::GameObject;

// A different object also drops the timer, so a message still counting down on the old one is not
// hidden by LateUpdate.
void MyTrellisToast::Object(GameObject* object) {
    if (mGameObject == object) return;
    mGameObject = object;
    mText = nullptr;
    mAnimator = nullptr;
    mIsAnimatorLookedUp = false;
    mTimer.reset();
}

void MyTrellisToast::Show(const std::string& content, float duration) {
    if (!mGameObject) return;
    // A failed lookup returns before the timer or the object is touched, and it is tried again on
    // the next call.
    if (!mText) {
        GameObject* holder = mGameObject->findDescendant("Text");
        platform::Text* text = holder ? holder->getComponent<platform::Text>() : nullptr;
        if (!text) {
            platform::log::error(
                platform::log::message(kClassName, "Show", "Could not find Text component."));
            return;
        }
        mText = text;
    }
    // CorrectWidth only ever sets a width, so the limit left by a long message is removed here;
    // otherwise a short one would get the same wide box.
    if (GameObject* box = mText->gameObject()->parent())
        if (auto* element = box->getComponent<platform::LayoutElement>()) element->resetPreferredWidth();
    // Replaces a running timer, so a message shown over another gets its full duration.
    mTimer.emplace(duration);
    mGameObject->setActive(true);
    mText->text = content;
    if (!mIsAnimatorLookedUp) {
        mAnimator = mGameObject->getComponent<platform::Animator>();
        // A flag of its own records the lookup, because having no animator is a valid result that
        // a null pointer could not tell from not having looked.
        mIsAnimatorLookedUp = true;
    }
    if (mAnimator && mAnimator->hasState("Show")) mAnimator->play("Show");
    mNumFrameNeedResize = kResizeFrames;
}

// The box's fitter follows the preferred width, so setting that to the limit narrows a box that
// has grown too wide. The limit is a share of the top canvas's reference width, not of the actual
// screen.
void MyTrellisToast::CorrectWidth() {
    // Without a scaler to measure against or an element to limit, the box simply keeps its size.
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    GameObject* top = manager ? manager->CanvasOnTop() : nullptr;
    auto* scaler = top ? top->getComponent<platform::CanvasScaler>() : nullptr;
    GameObject* box = mText ? mText->gameObject()->parent() : nullptr;
    auto* element = box ? box->getComponent<platform::LayoutElement>() : nullptr;
    if (!scaler || !element) return;
    const float limit = scaler->referenceResolution().x * kMaxWidthShare;
    const float width = box->rect().width;
    if (width > 0 && width > limit) element->preferredWidth = limit;
}

void MyTrellisToast::LateUpdate(float deltaTime) {
    // The timer exists only while a message is counting down, so an idle toast does no work here.
    if (!mTimer) return;
    if (mNumFrameNeedResize > 0) {
        CorrectWidth();
        --mNumFrameNeedResize;
    }
    mTimer->Update(deltaTime);
    if (mTimer->IsJustDone()) Hide();
}

// May be called before the time is up, or before any Show, which is why the animator is looked up
// here too. Dropping the timer keeps LateUpdate from hiding the toast a second time.
void MyTrellisToast::Hide() {
    if (!mGameObject) return;
    mTimer.reset();
    if (!mIsAnimatorLookedUp) {
        mAnimator = mGameObject->getComponent<platform::Animator>();
        mIsAnimatorLookedUp = true;
    }
    // The hide animation makes it vanish; without one the toast simply goes off.
    if (mAnimator && mAnimator->hasState("Hide"))
        mAnimator->play("Hide");
    else
        mGameObject->setActive(false);
}

GameObject* MyTrellisToast::CreateTemplate() {
    using namespace trellis_template;
    GameObject* root = Widget(nullptr, PREFAB_NAME, Stretched());
    if (!root) return nullptr;
    platform::RectLayout boxLayout;
    // Anchor and pivot at the bottom centre keep the lower edge 40 above the parent's, so the box
    // grows upwards and equally to both sides.
    boxLayout.anchorMin = boxLayout.anchorMax = boxLayout.pivot = {0.5f, 0};
    boxLayout.sizeDelta = {500, 80};
    boxLayout.anchoredPosition = {0, 40};
    GameObject* box = Widget(root, "Container", boxLayout);
    AddImage(box, {0, 0, 0, 0.5f});
    auto* element = box->addComponent<platform::LayoutElement>();
    element->minWidth = element->minHeight = 80;
    auto* row = box->addComponent<platform::HorizontalLayoutGroup>();
    row->padding = {20, 20, 20, 20};
    row->childAlignment = platform::Alignment::MiddleCenter;
    row->childControlWidth = row->childControlHeight = true;
    row->childForceExpandWidth = row->childForceExpandHeight = true;
    auto* fitter = box->addComponent<platform::ContentSizeFitter>();
    // The box follows its text plus the padding: a text 300 wide gives 20 + 300 + 20 = 340.
    fitter->horizontalFit = fitter->verticalFit = platform::FitMode::PreferredSize;
    auto* group = box->addComponent<platform::CanvasGroup>();
    group->alpha = 1;
    group->interactable = false;
    // Touches pass through the box to whatever lies beneath it.
    group->blocksRaycasts = false;
    // Show finds this object by the name "Text" and expects the width element on its direct
    // parent.
    AddText(Widget(box, "Text", Centred({100, 40})), "", platform::Color::white());
    return root;
}
