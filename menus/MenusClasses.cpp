#include "MenusClasses.h"

#include "ButtonLevel.h"
#include "DialogChooseGameType.h"
#include "DialogExit.h"
#include "DialogHowToPlay.h"
#include "DialogNotice.h"
#include "DialogSetting.h"
#include "LoadingAsset.h"
#include "LoadingScene.h"
#include "MyTrellisClassRegistry.h"
#include "PanelRoomLevel.h"
#include "ToggleCustom.h"
#include "TogglePlus.h"
#include "platform/ComponentRegistry.h"

void registerMenusClasses() {
    auto& components = platform::ComponentRegistry::instance();
    components.add<ButtonLevel>("ButtonLevel");
    components.add<PanelRoomLevel>("PanelRoomLevel");
    components.add<LoadingAsset>("LoadingAsset");
    components.add<ToggleCustom>("ToggleCustom");
    components.add<TogglePlus>("TogglePlus");
    auto& classes = MyTrellisClassRegistry::instance();
    classes.addScene<LoadingScene>("LoadingScene");
    classes.addPopup<DialogChooseGameType>("DialogChooseGameType");
    classes.addPopup<DialogSetting>("DialogSetting");
    classes.addPopup<DialogNotice>("DialogNotice");
    classes.addPopup<DialogHowToPlay>("DialogHowToPlay");
    classes.addPopup<DialogExit>("DialogExit");
}
