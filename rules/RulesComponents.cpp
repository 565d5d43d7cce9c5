/*
 * Ties each component class to the string that templates use for it; the string is separate from
 * the class name, so renaming a class leaves it unchanged.
 */
#include "RulesComponents.h"

#include "BigGin.h"
#include "Card.h"
#include "KnockGin.h"
#include "OkLaHoMa.h"
#include "StraightGin.h"
#include "platform/ComponentRegistry.h"

void registerRulesComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<Card>("Card");
    registry.add<KnockGin>("KnockGin");
    registry.add<StraightGin>("StraightGin");
    registry.add<BigGin>("BigGin");
    registry.add<OkLaHoMa>("OkLaHoMa");
}
