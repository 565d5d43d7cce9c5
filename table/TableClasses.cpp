/*
 * Binds each class to the string it is looked up by: components in one registry, the scene and
 * popup in another. It has to run before the first lookup. The table:: classes are registered
 * without their namespace.
 */
#include "TableClasses.h"

#include "DialogEsc.h"
#include "GameScene.h"
#include "ItemScore.h"
#include "MyTrellisClassRegistry.h"
#include "PanelEndRound.h"
#include "PanelTextShowPoint.h"
#include "PanelWinClose.h"
#include "platform/ComponentRegistry.h"

void registerTableClasses() {
    auto& components = platform::ComponentRegistry::instance();
    components.add<ItemScore>("ItemScore");
    components.add<table::PanelTextShowPoint>("PanelTextShowPoint");
    components.add<table::PanelEndRound>("PanelEndRound");
    components.add<table::PanelWinClose>("PanelWinClose");
    auto& classes = MyTrellisClassRegistry::instance();
    classes.addScene<GameScene>(GameScene::kClassName);
    classes.addPopup<DialogEsc>(DialogEsc::kClassName);
}
