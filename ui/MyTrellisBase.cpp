/*
 * Supplies the default lifecycle hooks and the polling of an optional asset bundle. The first
 * OnTrellisLoadAssetBundle call starts a request, later ones report whether it has arrived, and
 * OnTrellisDestroy clears the flags so the bundle can be asked for again.
 */
#include "MyTrellisBase.h"

#include "support/MyAssetBundleManager.h"

MyTrellisBase::MyTrellisBase(std::string prefabName) : mPrefabName(std::move(prefabName)) {}

MyTrellisBase::~MyTrellisBase() = default;

void MyTrellisBase::SetAssetBundle(std::string url, int versionCode) {
    mAssetBundleURL = std::move(url);
    mAssetBundleVersion = versionCode;
}

bool MyTrellisBase::OnTrellisLoadAssetBundle() {
    if (!IsUseAssetBundle() || mIsAssetBundleLoaded) return true;
    if (mIsAssetBundleLoading) return false;
    mIsAssetBundleLoading = true;
    // Held weakly so that the pending callback does not keep the token alive: it expires with the
    // instance, and the callback then leaves the members alone.
    std::weak_ptr<int> alive = mLifeToken;
    MyAssetBundleManager::Load(
        mAssetBundleURL, mAssetBundleVersion,
        [this, alive](std::shared_ptr<platform::AssetBundle> bundle) {
            if (!alive.expired()) OnAssetBundleLoaded(std::move(bundle));
        },
        ECacheMode::UnremovableCache);
    // True here only if the callback already ran inside Load; otherwise a later poll reports it.
    return mIsAssetBundleLoaded;
}

void MyTrellisBase::OnAssetBundleLoaded(std::shared_ptr<platform::AssetBundle> bundle) {
    mAssetBundle = std::move(bundle);
    mIsAssetBundleLoaded = true;
}

void MyTrellisBase::OnTrellisInit() {
    mIsLoaded = true;
}

void MyTrellisBase::OnTrellisEnter() {
    if (mGameObject) mGameObject->setActive(true);
}

bool MyTrellisBase::OnTrellisVisible() {
    return true;
}

void MyTrellisBase::OnTrellisUpdate(float) {}

void MyTrellisBase::OnTrellisExit() {}

bool MyTrellisBase::OnTrellisInvisible() {
    return true;
}

void MyTrellisBase::OnTrellisDestroy() {
    mIsAssetBundleLoading = false;
    mIsAssetBundleLoaded = false;
    mIsLoaded = false;
}
