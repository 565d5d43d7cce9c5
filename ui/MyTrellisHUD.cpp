/*
 * Binds the HUD's object on initialisation: a child with the prefab's name already in the HUD
 * container is reused, otherwise a clone of the template is put there, and either way the object
 * starts inactive.
 */
#include "MyTrellisHUD.h"

#include "MyTrellisManager.h"
#include "TrellisTemplate.h"

MyTrellisHUD::MyTrellisHUD(std::string prefabName) : MyTrellisBase(std::move(prefabName)) {}

void MyTrellisHUD::OnTrellisInit() {
    mIsLoaded = true;
    MyTrellisManager* manager = MyTrellisManager::Instance();
    platform::GameObject* container = manager ? manager->CanvasOnTopHUD() : nullptr;
    platform::GameObject* object = container ? container->findChild(mPrefabName) : nullptr;
    if (!object) {
        object = CloneTrellisTemplate(nullptr, false, MyTrellisManager::HUD_DIRECTORY + mPrefabName,
                                      mPrefabName, "MyTrellisHUD", false);
        if (object) {
            // The lookup above goes by this name, so a later initialisation finds the clone.
            object->setName(mPrefabName);
            object->setParent(container, false);
        }
    }
    mGameObject = object;
    if (object) object->setActive(false);
}

void MyTrellisHUD::OnTrellisSceneSwitch(MyTrellisScene*) {}
