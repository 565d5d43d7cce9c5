/*
 * Gives a screen its object and ties its entry and exit to the fader that the manager supplies.
 * Enter and exit only start a fade; the matching visible and invisible checks then report whether
 * it has ended. All of these work without a fader, in which case both checks are true at once.
 */
#include "MyTrellisScene.h"

#include "MyTrellisManager.h"
#include "TrellisTemplate.h"
#include "platform/Log.h"
#include "platform/World.h"

MyTrellisScene::MyTrellisScene(ESceneID id, std::string prefabName, bool isInitWhenLoadStageScene,
                               bool isHideHUD, float fadeInDuration, float fadeOutDuration)
    : MyTrellisBase(std::move(prefabName)),
      mID(id),
      mIsInitWhenLoadStageScene(isInitWhenLoadStageScene),
      mIsHideHUD(isHideHUD),
      mFadeInDuration(fadeInDuration),
      mFadeOutDuration(fadeOutDuration) {}

// An object already under the canvas is reused, and only a missing one is cloned. If both fail,
// the screen is left without an object.
void MyTrellisScene::OnTrellisInit() {
    MyTrellisBase::OnTrellisInit();
    MyTrellisManager* manager = MyTrellisManager::Instance();
    platform::GameObject* canvas = manager ? manager->Canvas() : nullptr;
    platform::GameObject* object = canvas ? canvas->findChild(mPrefabName) : nullptr;
    if (!object) {
        object = CloneTrellisTemplate(mAssetBundle.get(), IsUseAssetBundle(),
                                      MyTrellisManager::SCENE_DIRECTORY + mPrefabName, mPrefabName,
                                      kClassName, true);
        if (object) {
            // The name must equal the template name, or a later search of the canvas would miss
            // this clone and make a second one.
            object->setName(mPrefabName);
            object->setParent(canvas, false);
        }
    }
    mGameObject = object;
    if (object) object->setActive(false);
}

void MyTrellisScene::OnTrellisEnter() {
    MyTrellisBase::OnTrellisEnter();
    if (MyTrellisSceneFading* fading = MyTrellisManager::CurrentFader()) fading->FadeIn(mFadeInDuration);
}

// A fade-in time of 0 or less makes this true straight after entering, because the fader then goes
// to Idle at once.
bool MyTrellisScene::OnTrellisVisible() {
    MyTrellisSceneFading* fading = MyTrellisManager::CurrentFader();
    return !fading || !fading->IsFading();
}

void MyTrellisScene::OnTrellisUpdate(float) {}

void MyTrellisScene::OnTrellisExit() {
    MyTrellisBase::OnTrellisExit();
    if (MyTrellisSceneFading* fading = MyTrellisManager::CurrentFader()) fading->FadeOut(mFadeOutDuration);
}

bool MyTrellisScene::OnTrellisInvisible() {
    MyTrellisSceneFading* fading = MyTrellisManager::CurrentFader();
    return !fading || !fading->IsFading();
}

void MyTrellisScene::OnTrellisDestroy() {
    MyTrellisBase::OnTrellisDestroy();
}

void MyTrellisScene::OnTrellisBackKey() {
    if (MyTrellisManager* manager = MyTrellisManager::Instance()) manager->Back();
}
