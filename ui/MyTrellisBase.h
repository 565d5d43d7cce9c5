#pragma once

#include <memory>
#include <string>

#include "TrellisIDs.h"
#include "platform/AssetBundle.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// The root of every screen, popup and HUD. The screen manager moves each one through EBaseState and
// calls the hooks below in that order: OnTrellisLoadAssetBundle until it answers true, OnTrellisInit
// (once per level load for screens, once per show for popups), OnTrellisEnter, OnTrellisVisible until
// it answers true, OnTrellisUpdate every frame, OnTrellisExit, OnTrellisInvisible until it answers true,
// and OnTrellisDestroy when the level that holds the object goes. Derived classes call the base hook
// first and return the base answer from OnTrellisVisible and OnTrellisInvisible; they bind widget
// callbacks in OnTrellisEnter and remove them in OnTrellisExit.
class MyTrellisBase {
  public:
    explicit MyTrellisBase(std::string prefabName);
    virtual ~MyTrellisBase();
    MyTrellisBase(const MyTrellisBase&) = delete;
    MyTrellisBase& operator=(const MyTrellisBase&) = delete;

    EBaseState State() const { return mState; }
    void State(EBaseState state) { mState = state; }
    bool IsUseAssetBundle() const { return !mAssetBundleURL.empty(); }
    const std::string& PrefabName() const { return mPrefabName; }
    const std::string& AssetBundleURL() const { return mAssetBundleURL; }
    int AssetBundleVersion() const { return mAssetBundleVersion; }
    // The root of its widgets; none before OnTrellisInit or after its level went.
    platform::GameObject* Object() const { return mGameObject.get(); }
    void Object(platform::GameObject* object) { mGameObject = object; }
    // The object's placement node (the object itself on this engine), or none.
    platform::GameObject* Transform() const { return mGameObject.get(); }
    const std::shared_ptr<platform::AssetBundle>& Bundle() const { return mAssetBundle; }
    bool IsActive() const { return mGameObject && mGameObject->activeSelf(); }
    bool IsLoaded() const { return mIsLoaded; }
    void IsLoaded(bool isLoaded) { mIsLoaded = isLoaded; }

    // True once the object's bundle is here (at once when it uses none); asks for it the first time.
    bool OnTrellisLoadAssetBundle();
    void SetAssetBundle(std::string url, int versionCode);

    virtual void OnTrellisInit();
    virtual void OnTrellisEnter();
    virtual bool OnTrellisVisible();
    virtual void OnTrellisUpdate(float deltaTime);
    virtual void OnTrellisExit();
    virtual bool OnTrellisInvisible();
    virtual void OnTrellisDestroy();

  protected:
    void OnAssetBundleLoaded(std::shared_ptr<platform::AssetBundle> bundle);

    EBaseState mState = EBaseState::Idle;
    platform::Ref<platform::GameObject> mGameObject;
    std::shared_ptr<platform::AssetBundle> mAssetBundle;
    std::string mAssetBundleURL;
    std::string mPrefabName;
    int mAssetBundleVersion = 0;
    bool mIsAssetBundleLoading = false;
    bool mIsAssetBundleLoaded = false;
    bool mIsLoaded = false;

  private:
    // A bundle may arrive after this instance was dropped (popups are made per show).
    std::shared_ptr<int> mLifeToken = std::make_shared<int>(0);
};
