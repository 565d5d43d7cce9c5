#include "MenusClasses.h"

#include "ButtonLevel.h"
#include "DialogChooseGameType.h"
#include "LoadingAsset.h"
#include "LoadingScene.h"
#include "MyTrellisClassRegistry.h"
#include "PanelRoomLevel.h"
#include "platform/ComponentRegistry.h"

void registerMenusClasses() {
    auto& components = platform::ComponentRegistry::instance();
    components.add<ButtonLevel>("ButtonLevel");
    components.add<PanelRoomLevel>("PanelRoomLevel");
    components.add<LoadingAsset>("LoadingAsset");
    auto& classes = MyTrellisClassRegistry::instance();
    classes.addPopup<DialogChooseGameType>("DialogChooseGameType");
    classes.addScene<LoadingScene>("LoadingScene");
}
