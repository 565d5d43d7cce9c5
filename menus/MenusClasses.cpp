#include "MenusClasses.h"

#include "ButtonBackgroundSetting.h"
#include "DialogBonus.h"
#include "DialogRating.h"
#include "MyTrellisClassRegistry.h"
#include "PanelGoldBonus.h"
#include "PanelOption.h"
#include "PanelPlayerInfo.h"
#include "RateMyAppController.h"
#include "platform/ComponentRegistry.h"

void registerMenusClasses() {
    auto& components = platform::ComponentRegistry::instance();
    components.add<ButtonBackgroundSetting>("ButtonBackgroundSetting");
    components.add<PanelOption>("PanelOption");
    components.add<PanelPlayerInfo>("PanelPlayerInfo");
    components.add<PanelGoldBonus>("PanelGoldBonus");
    components.add<RateMyAppController>("RateMyAppController");
    auto& classes = MyTrellisClassRegistry::instance();
    classes.addPopup<DialogBonus>("DialogBonus");
    classes.addPopup<DialogRating>("DialogRating");
}
