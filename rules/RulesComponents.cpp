#include "RulesComponents.h"

#include "Card.h"
#include "platform/ComponentRegistry.h"

void registerRulesComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<Card>("Card");
}
