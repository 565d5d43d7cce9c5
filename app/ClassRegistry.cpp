#include "ClassRegistry.h"

#include "RulesComponents.h"
#include "platform/ComponentRegistry.h"
#include "support/SupportComponents.h"

void registerAllClasses() {
    platform::registerPlatformComponents();
    registerSupportComponents();
    registerRulesComponents();
}
