#include "ClassRegistry.h"

#include "RulesComponents.h"
#include "platform/ComponentRegistry.h"

void registerAllClasses() {
    platform::registerPlatformComponents();
    registerRulesComponents();
}
