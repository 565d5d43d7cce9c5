#include "ClassRegistry.h"

#include "platform/ComponentRegistry.h"

void registerAllClasses() {
    platform::registerPlatformComponents();
}
