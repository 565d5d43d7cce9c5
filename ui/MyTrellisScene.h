#pragma once

#include "MyTrellisBase.h"

// A screen: fills the display, one is current at a time. Its object is a direct child of "Canvas",
// found by its template name or cloned from "Prefabs/Trellis/Scenes/" once per level load. Entering
// fades the display in over the screen's fade-in time; exiting fades it out.
class MyTrellisScene : public MyTrellisBase {
  public:
    static constexpr const char* kClassName = "MyTrellisScene";

    MyTrellisScene(ESceneID id, std::string prefabName, bool isInitWhenLoadStageScene, bool isHideHUD = false,
                   float fadeInDuration = 0.5f, float fadeOutDuration = 0.5f);

    ESceneID ID() const { return mID; }
    EStageSceneID StageSceneID() const { return mStageSceneID; }
    void StageSceneID(EStageSceneID id) { mStageSceneID = id; }
    bool IsInitWhenLoadStageScene() const { return mIsInitWhenLoadStageScene; }
    bool IsHideHUD() const { return mIsHideHUD; }
    float FadeInDuration() const { return mFadeInDuration; }
    float FadeOutDuration() const { return mFadeOutDuration; }

    void OnTrellisInit() override;
    void OnTrellisEnter() override;
    bool OnTrellisVisible() override;
    void OnTrellisUpdate(float deltaTime) override;
    void OnTrellisExit() override;
    bool OnTrellisInvisible() override;
    void OnTrellisDestroy() override;
    // The default goes back through the screen history.
    virtual void OnTrellisBackKey();

  protected:
    ESceneID mID;
    EStageSceneID mStageSceneID = EStageSceneID::MainStageScene;
    bool mIsInitWhenLoadStageScene;
    bool mIsHideHUD;
    float mFadeInDuration;
    float mFadeOutDuration;
};
