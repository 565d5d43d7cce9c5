#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "MyTrellisCallback.h"
#include "MyTrellisConfig.h"
#include "MyTrellisKeyNavigator.h"
#include "MyTrellisLoadingIndicator.h"
#include "MyTrellisPopup.h"
#include "MyTrellisPopupOverlay.h"
#include "MyTrellisRunningText.h"
#include "MyTrellisScene.h"
#include "MyTrellisSceneFading.h"
#include "MyTrellisStageScene.h"
#include "MyTrellisToast.h"
#include "platform/AsyncOperation.h"
#include "platform/Component.h"
#include "platform/ui/Camera.h"

// The one object through which the interface is driven. It owns every screen, popup and HUD, keeps the
// current screen and the history of visited screens for the back key, stacks popups over the screen with
// the dimming overlay behind the topmost, and loads the engine levels (stage scenes) that host them.
//
// Every frame it runs, in order: the stage-scene step (level unload and load), the current screen's
// lifecycle step, the HUD's step, then the step of every open popup and of every open float popup; after
// every update of the frame the toast and then the running text move on.
// Most hand-overs between lifecycle states cost one frame; a screen switch fades out over the old
// screen and in over the new one. One manager per world: Instance() finds the level's or makes an object
// "MyTrellisManager" that survives level loads.
class MyTrellisManager : public platform::Component {
  public:
    static inline const std::string SETTING_DIRECTORY = "Settings/Trellis/";
    static inline const std::string SCENE_DIRECTORY = "Prefabs/Trellis/Scenes/";
    static inline const std::string POPUP_DIRECTORY = "Prefabs/Trellis/Popups/";
    static inline const std::string HUD_DIRECTORY = "Prefabs/Trellis/HUDs/";
    static inline const std::string SPECIAL_DIRECTORY = "Prefabs/Trellis/Specials/";
    static constexpr const char* kClassName = "MyTrellisManager";

    struct AssetBundleConfig {
        std::string URL;
        int Version = 0;
    };
    using Callback = std::function<void()>;

    MyTrellisManager();
    ~MyTrellisManager() override;

    // The current world's manager, made on first use; none without a world.
    static MyTrellisManager* Instance();
    // The current world's manager when there is one; never makes one.
    static MyTrellisManager* FindInstance();
    // The fader of the current world's manager, or none.
    static MyTrellisSceneFading* CurrentFader();

    platform::Camera* Camera() const { return mCameraUI.get(); }
    platform::GameObject* Canvas() const { return mCanvas.get(); }
    platform::GameObject* CanvasOnTop() const { return mCanvasOnTop.get(); }
    platform::GameObject* CanvasOnTopHUD() const { return mCanvasOnTopHUD.get(); }
    platform::GameObject* CanvasOnTopPopup() const { return mCanvasOnTopPopup.get(); }
    platform::GameObject* CanvasOnTopFloatPopup() const { return mCanvasOnTopFloatPopup.get(); }
    platform::GameObject* CanvasOnTopLoadingIndicator() const { return mCanvasOnTopLoadingIndicator.get(); }
    platform::GameObject* CanvasSceneFading() const { return mCanvasSceneFading.get(); }
    MyTrellisStageScene* CurrentStageScene() const { return mCurrentStageScene; }
    MyTrellisScene* CurrentScene() const { return mCurrentScene; }
    MyTrellisScene* PreviousScene() const { return mPreviousScene; }
    MyTrellisScene* NextScene() const { return mNextScene; }
    MyTrellisSceneFading* CurrentSceneFading() const { return mCurrentSceneFading.get(); }
    MyTrellisPopup* CurrentPopup() const { return mCurrentPopup; }
    MyTrellisPopup* CurrentFloatPopup() const { return mCurrentFloatPopup; }
    MyTrellisPopupOverlay* CurrentPopupOverlay() const { return mCurrentPopupOverlay.get(); }
    MyTrellisLoadingIndicator* CurrentLoadingIndicator() const { return mCurrentLoadingIndicator.get(); }
    MyTrellisRunningText* CurrentRunningText() const { return mCurrentRunningText.get(); }
    MyTrellisToast* CurrentToast() const { return mCurrentToast.get(); }
    bool IsClosePopupByClickingOutside() const { return mIsClosePopupByClickingOutside; }
    void IsClosePopupByClickingOutside(bool isClose) { mIsClosePopupByClickingOutside = isClose; }
    // The pointer is over a touch-catching widget.
    bool IsTouchingOnUI() const;
    // Tab, Shift+Tab and Enter over the topmost popup's buttons, or the screen's when no popup is open.
    MyTrellisKeyNavigator& KeyNavigator() { return mKeyNavigator; }
    // What the keyboard drives now: the popup in its update that takes the back key, else (no popup
    // open) the current screen in its update; none while either is coming or going.
    platform::GameObject* KeyScope() const;

    const std::vector<std::unique_ptr<MyTrellisStageScene>>& ListStageScene() const {
        return mListStageScene;
    }
    // The screen history, oldest first.
    const std::vector<MyTrellisScene*>& SceneStack() const { return mListScene; }
    // The open popups (float popups), oldest first.
    std::vector<MyTrellisPopup*> OpenPopups() const;
    std::vector<MyTrellisPopup*> OpenFloatPopups() const;
    // The newest open popup, or none.
    MyTrellisPopup* TopmostPopup() const;
    // The popup the overlay dims the screen for (the one drawn right above it), or none while it is hidden.
    MyTrellisPopup* PopupOverlayOwner() const;
    const std::map<EPopupID, MyTrellisConfigPopup>& PopupConfig() const { return mDictPopupConfig; }

    // Screens and stage scenes.
    void ShowStageScene(EStageSceneID stageSceneID, ESceneID sceneID);
    void ShowScene(ESceneID sceneID, bool isHideRunningTextWhenSwitchingScene = false,
                   bool isHideToastWhenSwitchingScene = true, Callback onPreEnterCallback = {},
                   Callback onPostEnterCallback = {}, Callback onPostVisibleCallback = {});
    MyTrellisScene* GetScene(ESceneID sceneID) const;
    // The back key: closes the newest popup, else returns to the previous screen. True when it did.
    bool Back();
    void SetAssetBundleForCore(std::string url, int version);
    void SetAssetBundleForHUDs(const std::string& url, int version);
    void SetAssetBundleForScene(ESceneID sceneID, const std::string& url, int version);

    // The overlays over everything: the loading indicator, the running text and the toast. Each is built
    // on first use; the hides do nothing before that. The indicator's hides keep it up for at least
    // kMinLoadingTime after its show, so a flash is stretched to something a person can see.
    static constexpr float kMinLoadingTime = 0.15f;
    int ShowLoadingIndicator();
    int ShowLoadingIndicator(float timeOut, MyTrellisCallback timeOutCallback = {});
    void ShowLoadingIndicatorWithTips(const std::string& tips, const std::string& description,
                                      bool isThreeDots, MyTrellisCallback cancelCallback = {});
    void ShowLoadingIndicatorWithTips(const std::string& tips, const std::string& description,
                                      bool isThreeDots, float timeOut, MyTrellisCallback timeOutCallback = {},
                                      MyTrellisCallback cancelCallback = {});
    void HideLoadingIndicator(float minLiveTime = kMinLoadingTime);
    void HideLoadingIndicator(int loadingID, float minLiveTime = kMinLoadingTime);
    // The indicator is built and on: the back key and the overlay's touch wait for it.
    bool IsLoadingIndicatorActive() const;
    void ShowRunningText(const std::string& content, ERunningTextSpeed speed = ERunningTextSpeed::Normal);
    void HideRunningText();
    void ShowToast(const std::string& content, EToastDuration duration = EToastDuration::Medium);
    void ShowToast(const std::string& content, float duration);
    void HideToast();

    // Popups (the popup layer). Each returns the new popup, initialised (its widgets found), or none
    // when the configuration has no record or class for the ID (logged).
    MyTrellisPopup* ShowPopup(EPopupID popupID, std::any attachedData = {});
    MyTrellisPopup* ShowRepeatablePopup(EPopupID popupID, std::any attachedData = {});
    MyTrellisPopup* InitPopup(EPopupID popupID, std::any attachedData = {});
    MyTrellisPopup* ShowFloatPopup(EPopupID popupID, std::any attachedData = {});
    MyTrellisPopup* ShowRepeatableFloatPopup(EPopupID popupID, std::any attachedData = {});
    void HideCurrentPopup();
    void HideCurrentFloatPopup();
    void HideAllPopups(bool isHidePopup = true, bool isHideFloatPopup = true);
    // Puts the overlay right behind the topmost popup (now, and again next frame).
    void UpdatePopupOverlay();
    void SetAssetBundleForPopup(EPopupID popupID, const std::string& url, int version);

  protected:
    void awake() override;
    void update(float deltaTime) override;
    void lateUpdate(float deltaTime) override;
    void onDestroy() override;

  private:
    using PopupEntry = std::shared_ptr<MyTrellisPopup>;

    void InitConfig();
    void StageSceneStep();
    void SceneStep(float deltaTime);
    void MarkHUDToLoad();
    void HUDStep(float deltaTime);
    void InitCanvases();
    void InitCamera();
    void InitSceneFading();
    void InitPopupOverlay();
    // The overlays' widgets, built when missing (or when their object went with a level).
    MyTrellisLoadingIndicator* InitLoadingIndicator();
    MyTrellisRunningText* InitRunningText();
    MyTrellisToast* InitToast();
    // A clone of the overlay's template: from the framework's bundle when one is set, else from the
    // resources; the built-in template when neither can be had (logged by `method`).
    platform::GameObject* CloneSpecial(const char* name, const char* method, const char* what,
                                       platform::GameObject* (*createTemplate)());
    void AddSceneIntoSceneStack(MyTrellisScene* scene);
    void ReclaimMemory();

    MyTrellisPopup* CreatePopup(EPopupID popupID, std::any attachedData, bool isFloat, bool isRepeatable);
    void PopupStep(PopupEntry& entry, float deltaTime);
    void FloatPopupStep(PopupEntry& entry, float deltaTime);
    void Drop(PopupEntry& entry);
    platform::Routine UpdatePopupOverlayPasses();
    void PlacePopupOverlay();

    platform::Ref<platform::Camera> mCameraUI;
    platform::Ref<platform::GameObject> mCanvas;
    platform::Ref<platform::GameObject> mCanvasOnTop;
    platform::Ref<platform::GameObject> mCanvasOnTopHUD;
    platform::Ref<platform::GameObject> mCanvasOnTopPopup;
    platform::Ref<platform::GameObject> mCanvasOnTopFloatPopup;
    platform::Ref<platform::GameObject> mCanvasOnTopLoadingIndicator;
    platform::Ref<platform::GameObject> mCanvasSceneFading;
    std::optional<AssetBundleConfig> mCoreAssetBundleConfig;
    std::vector<std::unique_ptr<MyTrellisStageScene>> mListStageScene;
    std::vector<MyTrellisScene*> mListScene;  // the screen history, oldest first
    MyTrellisStageScene* mCurrentStageScene = nullptr;
    MyTrellisStageScene* mNextStageScene = nullptr;
    MyTrellisScene* mPreviousScene = nullptr;
    MyTrellisScene* mNextScene = nullptr;
    MyTrellisScene* mCurrentScene = nullptr;
    std::unique_ptr<MyTrellisSceneFading> mCurrentSceneFading;
    MyTrellisKeyNavigator mKeyNavigator;
    std::unique_ptr<MyTrellisLoadingIndicator> mCurrentLoadingIndicator;
    std::unique_ptr<MyTrellisRunningText> mCurrentRunningText;
    std::unique_ptr<MyTrellisToast> mCurrentToast;
    std::shared_ptr<platform::AsyncOperation> mStageSceneUnloadUnusedAsset;
    std::shared_ptr<platform::AsyncOperation> mStageSceneLoad;
    Callback mOnScenePreEnterCallback;
    Callback mOnScenePostEnterCallback;
    Callback mOnScenePostVisibleCallback;
    bool mIsHideRunningTextWhenSwitchingScene = false;
    bool mIsHideToastWhenSwitchingScene = false;
    int mPreviousInitSceneIndex = 0;
    static inline std::recursive_mutex mSingletonLock;

    // The popup layer.
    std::map<EPopupID, MyTrellisConfigPopup> mDictPopupConfig;
    std::vector<PopupEntry> mListPopup;
    std::vector<PopupEntry> mListFloatPopup;
    std::unique_ptr<MyTrellisPopupOverlay> mCurrentPopupOverlay;
    MyTrellisPopup* mCurrentPopup = nullptr;
    MyTrellisPopup* mCurrentFloatPopup = nullptr;
    bool mIsClosePopupByClickingOutside = false;
    // Dropped popups live to the next frame: one may be dropped while its own click handler runs.
    std::vector<PopupEntry> mDroppedPopups;

    std::thread mMemoryReclaimer;
};
