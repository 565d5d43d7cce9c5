#include "LoadingScene.h"

#include "MyTrellisManager.h"
#include "profile/SpriteManager.h"

LoadingScene::LoadingScene(ESceneID id, std::string prefabName, bool isInitWhenLoadStageScene, bool isHideHUD,
                           float fadeInDuration, float fadeOutDuration)
    : MyTrellisScene(id, std::move(prefabName), isInitWhenLoadStageScene, isHideHUD, fadeInDuration,
                     fadeOutDuration) {
    // The pictures start loading now, over a few frames, while the logo plays.
    if (SpriteManager* sprites = SpriteManager::Instance()) sprites->init();
}

void LoadingScene::OnTrellisInit() {
    MyTrellisScene::OnTrellisInit();
    MyTrellisManager* manager = MyTrellisManager::Instance();
    if (!manager) return;
    // Both open from the menu and the game without a wait for their templates. A build that does not
    // configure one yet simply makes it when it is first shown.
    for (EPopupID id : {EPopupID::DialogHowToPlay, EPopupID::DialogSetting})
        if (manager->PopupConfig().contains(id)) manager->InitPopup(id);
    manager->HideAllPopups(true, true);
}

void LoadingScene::OnTrellisEnter() {
    MyTrellisScene::OnTrellisEnter();
}

bool LoadingScene::OnTrellisVisible() {
    return MyTrellisScene::OnTrellisVisible();
}

void LoadingScene::OnTrellisUpdate(float) {}

void LoadingScene::OnTrellisExit() {
    MyTrellisScene::OnTrellisExit();
}

bool LoadingScene::OnTrellisInvisible() {
    return MyTrellisScene::OnTrellisInvisible();
}

void LoadingScene::OnTrellisBackKey() {
    if (MyTrellisManager* manager = MyTrellisManager::Instance()) manager->Back();
}
