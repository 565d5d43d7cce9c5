#include "ClassRegistry.h"

#include "RulesComponents.h"
#include "UIClasses.h"
#include "platform/ComponentRegistry.h"
#include "support/SupportComponents.h"

void registerAllClasses() {
    platform::registerPlatformComponents();
    registerSupportComponents();
    registerRulesComponents();
    registerUIClasses();
}
