/*
 * Drives the dimming object: Object() hands it over, Show and Hide switch it, and a click on it
 * can close the current popup. The animator and the button are looked up by Show and kept until
 * another object is set.
 */
#include "MyTrellisPopupOverlay.h"

#include "MyTrellisButton.h"
#include "MyTrellisManager.h"
#include "platform/World.h"
#include "platform/ui/Image.h"

MyTrellisPopupOverlay::~MyTrellisPopupOverlay() {
    if (mButton) mButton->OnEventPointerClick().clear();
}

void MyTrellisPopupOverlay::Object(platform::GameObject* object) {
    mGameObject = object;
    mAnimator = nullptr;
    mIsAnimatorLookedUp = false;
    mButton = nullptr;
    mIsShown = false;
}

void MyTrellisPopupOverlay::Show() {
    if (!mGameObject) return;
    mGameObject->setActive(true);
    mIsShown = true;
    // The flag tells a missing animator from one not looked for yet, so an object without one is
    // not searched at every Show.
    if (!mIsAnimatorLookedUp) {
        mAnimator = mGameObject->getComponent<platform::Animator>();
        mIsAnimatorLookedUp = true;
    }
    if (mAnimator && mAnimator->hasState("Show")) mAnimator->play("Show");
    if (!mButton) mButton = mGameObject->getComponent<MyTrellisButton>();
    if (!mButton) mButton = mGameObject->addComponent<MyTrellisButton>();
    // Show runs again whenever the overlay is placed; without the clearing, handlers would pile up
    // and one touch would call OnClick several times.
    mButton->OnEventPointerClick().clear();
    mButton->OnEventPointerClick().add([this](platform::PointerEventData&) { OnClick(); });
}

// Before the first Show no animator has been looked up, so the object is then simply switched off.
void MyTrellisPopupOverlay::Hide() {
    if (!mGameObject) return;
    mIsShown = false;
    // The hide animation makes it disappear; the object stays on.
    if (mAnimator && mAnimator->hasState("Hide"))
        mAnimator->play("Hide");
    else
        mGameObject->setActive(false);
}

void MyTrellisPopupOverlay::OnClick() {
    // While the loading indicator is up the overlay only blocks: nothing is closed under it.
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    if (!manager || manager->IsLoadingIndicatorActive() || !manager->IsClosePopupByClickingOutside()) return;
    MyTrellisPopup* popup = manager->CurrentPopup();
    // Only a popup in Update is closed: a touch while it is still appearing or already leaving
    // does nothing.
    if (popup && popup->State() == EBaseState::Update) popup->Hide();
}

platform::GameObject* MyTrellisPopupOverlay::CreateTemplate() {
    platform::World* world = platform::World::current();
    if (!world) return nullptr;
    platform::GameObject* object = world->createObject(PREFAB_NAME);
    object->setActive(false);
    object->setRectLayout({});
    object->stretchToParent();
    auto* image = object->addComponent<platform::Image>();
    image->color = {0, 0, 0, 0.5f};
    image->raycastTarget = true;
    auto* button = object->addComponent<MyTrellisButton>();
    // One colour for all four states, so a touch does not change the dimming.
    button->colors.normalColor = button->colors.highlightedColor = platform::Color::white();
    button->colors.pressedColor = button->colors.disabledColor = platform::Color::white();
    button->SFXClick("");
    return object;
}
