/*
 * Carries a popup through its life: init finds or clones the object, entry and exit start the
 * animations, and the visible and invisible checks hold the next stage back until these have
 * ended. Without an object or an animator the checks pass at once, so such a popup does not get
 * stuck.
 */
#include "MyTrellisPopup.h"

#include <limits>

#include "MyTrellisManager.h"
#include "TrellisTemplate.h"
#include "platform/Log.h"
#include "platform/World.h"

MyTrellisPopup::MyTrellisPopup(EPopupID id, std::string prefabName, bool isFloat, bool isRepeatable)
    : MyTrellisBase(std::move(prefabName)), mID(id), mIsFloat(isFloat), mIsRepeatable(isRepeatable) {}

void MyTrellisPopup::OnTrellisInit() {
    MyTrellisBase::OnTrellisInit();
    MyTrellisManager* manager = MyTrellisManager::Instance();
    platform::GameObject* container = nullptr;
    if (manager) container = mIsFloat ? manager->CanvasOnTopFloatPopup() : manager->CanvasOnTopPopup();
    platform::GameObject* object = nullptr;
    // A repeatable popup skips this search, so that it gets an object of its own beside those
    // already open.
    if (!mIsRepeatable && container) object = container->findChild(mPrefabName);
    if (!object) {
        // A popup template missing from the resources goes unreported: the configuration names it.
        object = CloneTrellisTemplate(mAssetBundle.get(), IsUseAssetBundle(),
                                      MyTrellisManager::POPUP_DIRECTORY + mPrefabName, mPrefabName,
                                      kClassName, false);
        if (object) {
            if (mIsRepeatable) {
                // The random number keeps objects of the same template apart by name.
                int suffix = object->world().random().range(0, std::numeric_limits<int>::max());
                object->setName(mPrefabName + kRepeatableSuffix + std::to_string(suffix) + ")");
            } else {
                // The exact template name is what the next instance searches for above.
                object->setName(mPrefabName);
            }
        }
    }
    mGameObject = object;
    if (object) object->setParent(container, false);
}

void MyTrellisPopup::OnTrellisEnter() {
    MyTrellisBase::OnTrellisEnter();
    if (!mGameObject) return;
    // A reused object still has its old place among its siblings, so it is moved to the end on
    // each entry.
    mGameObject->setAsLastSibling();
    mAnimator = mGameObject->getComponent<platform::Animator>();
    if (mAnimator && mAnimator->hasState("Show")) mAnimator->play("Show");
}

bool MyTrellisPopup::IsAnimating() const {
    // A normalized time of 1 means the state has played through once; 0.5 is halfway and still
    // counts as animating.
    return mAnimator && mAnimator->normalizedTime() < 1.0f;
}

bool MyTrellisPopup::OnTrellisVisible() {
    return !IsAnimating();
}

void MyTrellisPopup::OnTrellisUpdate(float) {}

void MyTrellisPopup::OnTrellisExit() {
    MyTrellisBase::OnTrellisExit();
    if (mAnimator && mAnimator->hasState("Hide")) mAnimator->play("Hide");
}

bool MyTrellisPopup::OnTrellisInvisible() {
    return !IsAnimating();
}

void MyTrellisPopup::OnTrellisDestroy() {
    MyTrellisBase::OnTrellisDestroy();
}

void MyTrellisPopup::OnTrellisBackKey() {
    if (MyTrellisManager* manager = MyTrellisManager::Instance()) manager->Back();
}

void MyTrellisPopup::Hide() {
    // Only marks the state; the "Hide" animation starts later, in OnTrellisExit.
    mState = EBaseState::Exit;
}
