/*
 * Sets up a world in which a round can be played without a screen, and turns cards into their
 * codes for output. The world comes first, then its services and tweens, then the profile and the
 * table objects.
 */
#include "RulesTable.h"

#include "Card.h"
#include "ClassRegistry.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/motion/MotionSystems.h"
#include "platform/services/Services.h"
#include "profile/PlayerInfo.h"

RulesTable makeRulesTable(const std::vector<std::filesystem::path>& assetRoots, GameType variant) {
    registerAllClasses();
    RulesTable made;
    // The first root goes in through the configuration and the rest are added afterwards; with no
    // roots the path is empty.
    made.world = std::make_unique<platform::World>(
        platform::WorldConfig{assetRoots.empty() ? std::filesystem::path() : assetRoots.front()});
    platform::World& world = *made.world;
    for (size_t i = 1; i < assetRoots.size(); ++i)
        world.resources().addRoot(assetRoots[i]);
    world.setPreferences(std::make_unique<platform::Preferences>(":memory:"));
    platform::installServices(world);
    platform::installMotionSystems(world);
    // These settings go to the PlayerInfo instance, not into the returned struct.
    PlayerInfo* profile = PlayerInfo::Instance();
    profile->PlayerInPlayGameType = variant;
    profile->PlayerInGameCoinBet = 0;
    made.table = world.createObject("Table");
    made.stock = world.createObject("imgCardShadowOnboard", made.table);
    made.pile = world.createObject("imgCardShadowRecycle", made.table);
    return made;
}

// Starting from array() makes an empty hand print as [] instead of null.
nlohmann::ordered_json cardCodes(const CardList& cards) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Card* card : cards)
        list.push_back(card->code());
    return list;
}
