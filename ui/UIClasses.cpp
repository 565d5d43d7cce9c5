#include "UIClasses.h"

#include "CheckState.h"
#include "MyTrellisAttachedData.h"
#include "MyTrellisBooter.h"
#include "MyTrellisButton.h"
#include "MyTrellisClassRegistry.h"
#include "MyTrellisPopup0Button.h"
#include "MyTrellisPopup1Button.h"
#include "MyTrellisPopup2Buttons.h"
#include "MyTrellisToggleButton.h"
#include "platform/ComponentRegistry.h"

void registerUIClasses() {
    auto& components = platform::ComponentRegistry::instance();
    components.add<MyTrellisButton>("MyTrellisButton");
    components.add<MyTrellisToggleButton>("MyTrellisToggleButton");
    components.add<MyTrellisBooter>("MyTrellisBooter");
    components.add<MyTrellisAttachedData>("MyTrellisAttachedData");
    components.add<CheckState>("CheckState");
    auto& classes = MyTrellisClassRegistry::instance();
    classes.addPopup<MyTrellisPopup0Button>("MyTrellisPopup0Button");
    classes.addPopup<MyTrellisPopup1Button>("MyTrellisPopup1Button");
    classes.addPopup<MyTrellisPopup2Buttons>("MyTrellisPopup2Buttons");
}
