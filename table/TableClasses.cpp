#include "TableClasses.h"

#include "DialogEsc.h"
#include "GameScene.h"
#include "MyTrellisClassRegistry.h"

void registerTableClasses() {
    auto& classes = MyTrellisClassRegistry::instance();
    classes.addScene<GameScene>(GameScene::kClassName);
    classes.addPopup<DialogEsc>(DialogEsc::kClassName);
}
