/*
 * Fills the component registry by calling each module's own registration function in turn, the
 * platform's first; a new module's components can be named in templates only once its call is
 * added here.
 */
#include "ClassRegistry.h"

#include "GalleryStates.h"
#include "MenusClasses.h"
#include "MyTrellisClassRegistry.h"
#include "PlayersComponents.h"
#include "RulesComponents.h"
#include "TableClasses.h"
#include "UIClasses.h"
#include "platform/ComponentRegistry.h"
#include "profile/ProfileComponents.h"
#include "support/SupportComponents.h"

void registerAllClasses() {
    platform::registerPlatformComponents();
    registerSupportComponents();
    registerProfileComponents();
    registerRulesComponents();
    registerPlayersComponents();
    registerUIClasses();
    registerTableClasses();
    registerMenusClasses();
    registerGalleryClasses();
}
