/*
 * Passes each entry straight on to the GameScene screen, when a manager exists.
 */
#include "TableAgainScene.h"

#include "MyTrellisManager.h"

void TableAgainScene::OnTrellisEnter() {
    MyTrellisScene::OnTrellisEnter();
    if (MyTrellisManager* manager = MyTrellisManager::Instance()) manager->ShowScene(ESceneID::GameScene);
}
