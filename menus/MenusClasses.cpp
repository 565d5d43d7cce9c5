#include "MenusClasses.h"

#include "DialogExit.h"
#include "DialogHowToPlay.h"
#include "DialogNotice.h"
#include "DialogSetting.h"
#include "MyTrellisClassRegistry.h"
#include "ToggleCustom.h"
#include "TogglePlus.h"
#include "platform/ComponentRegistry.h"

void registerMenusClasses() {
    auto& components = platform::ComponentRegistry::instance();
    components.add<ToggleCustom>("ToggleCustom");
    components.add<TogglePlus>("TogglePlus");
    auto& classes = MyTrellisClassRegistry::instance();
    classes.addPopup<DialogSetting>("DialogSetting");
    classes.addPopup<DialogNotice>("DialogNotice");
    classes.addPopup<DialogHowToPlay>("DialogHowToPlay");
    classes.addPopup<DialogExit>("DialogExit");
}
