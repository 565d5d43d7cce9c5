/*
 * Registers the support component types with the shared component registry, each under a string
 * name. The once flag makes the registrations run a single time however often the function is
 * called, and a concurrent caller waits until they are done.
 */
#include "support/SupportComponents.h"

#include <mutex>

#include "platform/ComponentRegistry.h"
#include "support/MyCameraFollow2D.h"
#include "support/MyCoroutiner.h"
#include "support/MyInternetChecking.h"
#include "support/MyLocalization.h"
#include "support/MyLocalizationManager.h"
#include "support/MyPoolManager.h"
#include "support/MyPooledObject.h"
#include "support/MyReactionController.h"
#include "support/MySoundManager.h"

void registerSupportComponents() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& registry = platform::ComponentRegistry::instance();
        registry.add<MyPooledObject>("MyPooledObject");
        registry.add<MyPoolManager>("MyPoolManager");
        registry.add<MyCoroutinerRunner>("MyCoroutinerRunner");
        registry.add<MySoundManager>("MySoundManager");
        registry.add<MyLocalizationManager>("MyLocalizationManager");
        registry.add<MyLocalization>("MyLocalization");
        registry.add<MyInternetChecking>("MyInternetChecking");
        registry.add<MyCameraFollow2D>("MyCameraFollow2D");
        // The type sits in a nested namespace, but it is registered under its bare class name like
        // the others.
        registry.add<MyClasses::CoReaction::MyReactionController>("MyReactionController");
    });
}
