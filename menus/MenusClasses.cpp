/*
 * Enters the menus' classes in two registries, each under a text name. Components go into the
 * platform's registry, while scenes and popups go into the one for screens. The function has to
 * run before anything looks one of these names up.
 */
#include "MenusClasses.h"

#include "ButtonBackgroundSetting.h"
#include "ButtonLevel.h"
#include "DialogBonus.h"
#include "DialogChooseGameType.h"
#include "DialogExit.h"
#include "DialogHowToPlay.h"
#include "DialogNotice.h"
#include "DialogRating.h"
#include "DialogSetting.h"
#include "LoadingAsset.h"
#include "LoadingScene.h"
#include "MenuScene.h"
#include "MyTrellisClassRegistry.h"
#include "PanelGoldBonus.h"
#include "PanelOption.h"
#include "PanelPlayerInfo.h"
#include "PanelRoomLevel.h"
#include "RateMyAppController.h"
#include "ToggleCustom.h"
#include "TogglePlus.h"
#include "platform/ComponentRegistry.h"

void registerMenusClasses() {
    auto& components = platform::ComponentRegistry::instance();
    // The string is the key, separate from the C++ type. Renaming a class therefore does not
    // change its key, and a changed key must be changed wherever the name is used.
    components.add<ButtonLevel>("ButtonLevel");
    components.add<PanelRoomLevel>("PanelRoomLevel");
    components.add<LoadingAsset>("LoadingAsset");
    components.add<ToggleCustom>("ToggleCustom");
    components.add<TogglePlus>("TogglePlus");
    components.add<ButtonBackgroundSetting>("ButtonBackgroundSetting");
    components.add<PanelOption>("PanelOption");
    components.add<PanelPlayerInfo>("PanelPlayerInfo");
    components.add<PanelGoldBonus>("PanelGoldBonus");
    components.add<RateMyAppController>("RateMyAppController");
    auto& classes = MyTrellisClassRegistry::instance();
    classes.addScene<LoadingScene>("LoadingScene");
    // This name comes from the class's own constant, so code that uses the constant stays in step
    // with the registry.
    classes.addScene<MenuScene>(MenuScene::kClassName);
    classes.addPopup<DialogChooseGameType>("DialogChooseGameType");
    classes.addPopup<DialogSetting>("DialogSetting");
    classes.addPopup<DialogNotice>("DialogNotice");
    classes.addPopup<DialogHowToPlay>("DialogHowToPlay");
    classes.addPopup<DialogExit>("DialogExit");
    classes.addPopup<DialogBonus>("DialogBonus");
    classes.addPopup<DialogRating>("DialogRating");
}
