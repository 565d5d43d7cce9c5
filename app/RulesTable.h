#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "CardList.h"
#include "profile/GameEnums.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

// A round with no screen, for the rules commands: a world with the card template, a store in memory,
// the services and tweens the seats use, the profile set to the variant and a bet of 0, and a table
// with its stock and pile markers. The caller seats its two players and adds the controller.
struct RulesTable {
    std::unique_ptr<platform::World> world;
    platform::GameObject* table = nullptr;
    platform::GameObject* stock = nullptr;
    platform::GameObject* pile = nullptr;
};
RulesTable makeRulesTable(const std::vector<std::filesystem::path>& assetRoots, GameType variant);

// The cards as `ginrummy analyze` writes them, left to right.
nlohmann::ordered_json cardCodes(const CardList& cards);
