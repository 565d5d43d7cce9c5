/*
 * Registers the component classes and clones initialised cards from the shipped template;
 * registration must come before the first clone.
 */
#pragma once

#include "Card.h"
#include "RulesComponents.h"
#include "platform/ComponentRegistry.h"
#include "platform/World.h"
#include "support/SupportComponents.h"

// Cards as the game makes them: cloned from the shipped template "Prefabs/UI/Card".
inline void registerCardClasses() {
    platform::registerPlatformComponents();
    registerSupportComponents();
    registerRulesComponents();
}

// Gives null when the template cannot be cloned or has no Card component. Otherwise the card is
// already initialised.
inline Card* cardFromTemplate(platform::World& world, platform::GameObject* parent, CardName name,
                              CardType type) {
    platform::GameObject* object = world.instantiate("Prefabs/UI/Card", parent);
    Card* card = object ? object->getComponent<Card>() : nullptr;
    if (card) card->init(name, type);
    return card;
}
