#pragma once

#include "MyTrellisScene.h"

// The first screen: the logo turns to face the player (LoadingAsset) while the card and table pictures
// load and the settings and how-to-play dialogs are made ahead, hidden; then the main menu follows.
class LoadingScene : public MyTrellisScene {
  public:
    LoadingScene(ESceneID id, std::string prefabName, bool isInitWhenLoadStageScene, bool isHideHUD = false,
                 float fadeInDuration = 0.5f, float fadeOutDuration = 0.5f);

    void OnTrellisInit() override;
    void OnTrellisEnter() override;
    bool OnTrellisVisible() override;
    void OnTrellisUpdate(float deltaTime) override;
    void OnTrellisExit() override;
    bool OnTrellisInvisible() override;
    void OnTrellisBackKey() override;
};
