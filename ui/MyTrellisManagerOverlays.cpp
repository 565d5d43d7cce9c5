// The manager's overlays over everything: the loading indicator, the running text and the toast, each
// built from its template on first use and kept (until its object goes with a level).
#include "MyTrellisManager.h"
#include "platform/AssetBundle.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "support/MyAssetBundleManager.h"

using platform::GameObject;

// Finds or builds the overlay objects, then passes show, hide and per-frame calls to the wrappers
// that drive them. A show call goes through the matching Init method, which reuses the kept
// wrapper, or takes an object already on the canvas by name, or clones one here from the asset
// bundle or the resources, with a template made in code as the last resort. Hide calls and the
// frame update go straight to the kept wrapper and create nothing. The running text and the toast
// share mCanvasOnTop, while the loading indicator goes under mCanvasOnTopLoadingIndicator.
GameObject* MyTrellisManager::CloneSpecial(const char* name, const char* method, const char* what,
                                           GameObject* (*createTemplate)()) {
    // A configured bundle URL decides the source for good: if the bundle or the asset in it can't
    // be had, the resources are not tried and the code-made template is used.
    if (mCoreAssetBundleConfig && !mCoreAssetBundleConfig->URL.empty()) {
        auto bundle = MyAssetBundleManager::Get(mCoreAssetBundleConfig->URL, mCoreAssetBundleConfig->Version);
        // The bundle is asked for the bare name, while the resources below need SPECIAL_DIRECTORY
        // in front of it.
        if (auto tree = bundle ? bundle->loadAsset(name) : nullptr)
            if (GameObject* object = world().instantiateTree(*tree)) return object;
        platform::log::error(
            platform::log::message(kClassName, method,
                                   std::string("Could not get asset bundle which contains ") + what +
                                       ". A template was created instead."));
        return createTemplate();
    }
    const std::string path = SPECIAL_DIRECTORY + name;
    // A file that exists but gives no object falls through to the same error and template as a
    // missing one.
    if (world().resources().exists(path, {".json"}))
        if (GameObject* object = world().instantiate(path)) return object;
    platform::log::error(platform::log::message(
        kClassName, method, "Could not find \"" + path + "\". A template was created instead."));
    return createTemplate();
}

MyTrellisLoadingIndicator* MyTrellisManager::InitLoadingIndicator() {
    // The wrapper alone is not enough: its object may have been destroyed with a level, and then
    // both are made anew.
    if (mCurrentLoadingIndicator && mCurrentLoadingIndicator->Object()) return mCurrentLoadingIndicator.get();
    mCurrentLoadingIndicator = std::make_unique<MyTrellisLoadingIndicator>();
    const char* name = MyTrellisLoadingIndicator::PREFAB_NAME;
    GameObject* object =
        mCanvasOnTopLoadingIndicator ? mCanvasOnTopLoadingIndicator->findChild(name) : nullptr;
    // An object of that name already under the canvas is taken over as it is, so nothing is cloned
    // beside it.
    if (!object)
        object = CloneSpecial(name, "_InitLoadingIndicator", "Loading Indicator",
                              &MyTrellisLoadingIndicator::CreateTemplate);
    // Even without an object the wrapper is returned, because the show methods dereference the
    // result unchecked. While its Object() stays null, the next call starts over and tries to get
    // one again.
    if (!object) return mCurrentLoadingIndicator.get();
    mCurrentLoadingIndicator->Initialize(object);
    object->setName(name);
    // Inactive until a show call, so that preparing the overlay does not by itself put it on
    // screen.
    object->setActive(false);
    object->setParent(mCanvasOnTopLoadingIndicator.get(), false);
    return mCurrentLoadingIndicator.get();
}

MyTrellisRunningText* MyTrellisManager::InitRunningText() {
    // Unlike InitLoadingIndicator, this does not return early for a kept wrapper, since the
    // reordering at the end has to happen on every call.
    if (!mCurrentRunningText || !mCurrentRunningText->Object()) {
        mCurrentRunningText = std::make_unique<MyTrellisRunningText>();
        const char* name = MyTrellisRunningText::PREFAB_NAME;
        GameObject* object = mCanvasOnTop ? mCanvasOnTop->findChild(name) : nullptr;
        if (!object)
            object =
                CloneSpecial(name, "_InitRunningText", "Running Text", &MyTrellisRunningText::CreateTemplate);
        if (object) {
            object->setName(name);
            object->setActive(false);
            object->setParent(mCanvasOnTop.get(), false);
            mCurrentRunningText->Object(object);
        }
    }
    // Running text and toast are siblings, so the one requested latest becomes the last child of
    // the canvas. The null check covers a wrapper that got no object.
    if (GameObject* object = mCurrentRunningText->Object()) object->setAsLastSibling();
    return mCurrentRunningText.get();
}

MyTrellisToast* MyTrellisManager::InitToast() {
    if (!mCurrentToast || !mCurrentToast->Object()) {
        mCurrentToast = std::make_unique<MyTrellisToast>();
        const char* name = MyTrellisToast::PREFAB_NAME;
        GameObject* object = mCanvasOnTop ? mCanvasOnTop->findChild(name) : nullptr;
        if (!object) object = CloneSpecial(name, "_InitToast", "Toast", &MyTrellisToast::CreateTemplate);
        if (object) {
            object->setName(name);
            object->setActive(false);
            object->setParent(mCanvasOnTop.get(), false);
            mCurrentToast->Object(object);
        }
    }
    // Done for a reused toast too; otherwise a running text shown in between would stay after it
    // in the sibling order.
    if (GameObject* object = mCurrentToast->Object()) object->setAsLastSibling();
    return mCurrentToast.get();
}

int MyTrellisManager::ShowLoadingIndicator() {
    return InitLoadingIndicator()->ShowSimple();
}

int MyTrellisManager::ShowLoadingIndicator(float timeOut, MyTrellisCallback timeOutCallback) {
    return InitLoadingIndicator()->ShowSimple(timeOut, std::move(timeOutCallback));
}

void MyTrellisManager::ShowLoadingIndicatorWithTips(const std::string& tips, const std::string& description,
                                                    bool isThreeDots, MyTrellisCallback cancelCallback) {
    // This form has no time-out of its own: it passes -1 with an empty time-out callback, so the
    // caller's only callback is the one for cancelling.
    InitLoadingIndicator()->ShowTips(tips, description, isThreeDots, -1, {}, std::move(cancelCallback));
}

void MyTrellisManager::ShowLoadingIndicatorWithTips(const std::string& tips, const std::string& description,
                                                    bool isThreeDots, float timeOut,
                                                    MyTrellisCallback timeOutCallback,
                                                    MyTrellisCallback cancelCallback) {
    InitLoadingIndicator()->ShowTips(tips, description, isThreeDots, timeOut, std::move(timeOutCallback),
                                     std::move(cancelCallback));
}

void MyTrellisManager::HideLoadingIndicator(float minLiveTime) {
    // Hiding before the first show does nothing; going through InitLoadingIndicator here would
    // build an overlay just to hide it.
    if (mCurrentLoadingIndicator) mCurrentLoadingIndicator->Hide(minLiveTime);
}

void MyTrellisManager::HideLoadingIndicator(int loadingID, float minLiveTime) {
    if (mCurrentLoadingIndicator) mCurrentLoadingIndicator->HideSimple(loadingID, minLiveTime);
}

bool MyTrellisManager::IsLoadingIndicatorActive() const {
    return mCurrentLoadingIndicator && mCurrentLoadingIndicator->IsActive();
}

void MyTrellisManager::ShowRunningText(const std::string& content, ERunningTextSpeed speed) {
    // The enum's numeric value is itself the lower speed, and the upper one is a fifth higher: a
    // value of 100 would give 100 and 120.
    const float minSpeed = static_cast<float>(speed);
    InitRunningText()->Show(content, minSpeed, minSpeed * 1.2f);
}

void MyTrellisManager::HideRunningText() {
    if (mCurrentRunningText) mCurrentRunningText->Hide();
}

void MyTrellisManager::ShowToast(const std::string& content, EToastDuration duration) {
    // The cast turns the enum's value into the duration and also picks the float overload; without
    // it this method would call itself endlessly.
    ShowToast(content, static_cast<float>(duration));
}

void MyTrellisManager::ShowToast(const std::string& content, float duration) {
    InitToast()->Show(content, duration);
}

void MyTrellisManager::HideToast() {
    if (mCurrentToast) mCurrentToast->Hide();
}

void MyTrellisManager::lateUpdate(float deltaTime) {
    // The wrappers get their frame time only through this call in this code, and either may still
    // be null if it was never shown.
    if (mCurrentToast) mCurrentToast->LateUpdate(deltaTime);
    if (mCurrentRunningText) mCurrentRunningText->LateUpdate(deltaTime);
}
