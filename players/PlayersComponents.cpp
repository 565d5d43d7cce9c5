/*
 * Adds three component classes to the shared registry, each under a string equal to its class
 * name.
 */
#include "PlayersComponents.h"

#include "AIMessage.h"
#include "Computer.h"
#include "Player.h"
#include "platform/ComponentRegistry.h"

void registerPlayersComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<AIMessage>("AIMessage");
    registry.add<Computer>("Computer");
    registry.add<Player>("Player");
}
