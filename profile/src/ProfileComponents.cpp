/*
 * Registers the sprite component by name, once per process, even when several threads call it
 * together.
 */
#include "profile/ProfileComponents.h"

#include <mutex>

#include "platform/ComponentRegistry.h"
#include "profile/SpriteManager.h"

void registerProfileComponents() {
    static std::once_flag once;
    std::call_once(once, [] { platform::ComponentRegistry::instance().add<SpriteManager>("SpriteManager"); });
}
