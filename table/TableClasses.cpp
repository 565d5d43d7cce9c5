#include "TableClasses.h"

#include "CheckState.h"
#include "DialogEsc.h"
#include "GameScene.h"
#include "MyTrellisClassRegistry.h"
#include "platform/ComponentRegistry.h"

void registerTableClasses() {
    platform::ComponentRegistry::instance().add<CheckState>("CheckState");
    auto& classes = MyTrellisClassRegistry::instance();
    classes.addScene<GameScene>(GameScene::kClassName);
    classes.addPopup<DialogEsc>(DialogEsc::kClassName);
}
