/*
 * Ties name strings to the UI classes in two registries: components go into the platform's
 * ComponentRegistry, and the standard popups into MyTrellisClassRegistry. The names registered
 * here can be looked up only after this function has run.
 */
#include "UIClasses.h"

#include "CheckState.h"
#include "MyTrellisAspectRatioAnchor.h"
#include "MyTrellisAspectRatioScaler.h"
#include "MyTrellisAttachedData.h"
#include "MyTrellisBooter.h"
#include "MyTrellisButton.h"
#include "MyTrellisCircle.h"
#include "MyTrellisClassRegistry.h"
#include "MyTrellisDragHandler.h"
#include "MyTrellisDropHandler.h"
#include "MyTrellisMask.h"
#include "MyTrellisPieChart.h"
#include "MyTrellisPopup0Button.h"
#include "MyTrellisPopup1Button.h"
#include "MyTrellisPopup2Buttons.h"
#include "MyTrellisRadarChart.h"
#include "MyTrellisReusableListView.h"
#include "MyTrellisScrollView.h"
#include "MyTrellisToggleButton.h"
#include "MyTrellisTouchZone.h"
#include "platform/ComponentRegistry.h"

void registerUIClasses() {
    // Each string is the lookup key and repeats the class name. Renaming a class in code alone
    // leaves the key as it was, while changing the string breaks whatever still asks for the old
    // one. A new component needs its include above and a line here.
    auto& components = platform::ComponentRegistry::instance();
    components.add<MyTrellisButton>("MyTrellisButton");
    components.add<MyTrellisToggleButton>("MyTrellisToggleButton");
    components.add<MyTrellisBooter>("MyTrellisBooter");
    components.add<MyTrellisAttachedData>("MyTrellisAttachedData");
    components.add<MyTrellisDragHandler>("MyTrellisDragHandler");
    components.add<MyTrellisDropHandler>("MyTrellisDropHandler");
    components.add<MyTrellisScrollView>("MyTrellisScrollView");
    components.add<MyTrellisReusableListView>("MyTrellisReusableListView");
    components.add<MyTrellisAspectRatioAnchor>("MyTrellisAspectRatioAnchor");
    components.add<MyTrellisAspectRatioScaler>("MyTrellisAspectRatioScaler");
    components.add<MyTrellisMask>("MyTrellisMask");
    components.add<MyTrellisTouchZone>("MyTrellisTouchZone");
    components.add<MyTrellisCircle>("MyTrellisCircle");
    components.add<MyTrellisPieChart>("MyTrellisPieChart");
    components.add<MyTrellisRadarChart>("MyTrellisRadarChart");
    components.add<CheckState>("CheckState");
    // Popups use a registry of their own, so a popup class added to the component list instead
    // would not be found here by its script name.
    auto& classes = MyTrellisClassRegistry::instance();
    classes.addPopup<MyTrellisPopup0Button>("MyTrellisPopup0Button");
    classes.addPopup<MyTrellisPopup1Button>("MyTrellisPopup1Button");
    classes.addPopup<MyTrellisPopup2Buttons>("MyTrellisPopup2Buttons");
}
