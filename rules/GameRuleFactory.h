#pragma once

#include "profile/GameEnums.h"

namespace platform {
class GameObject;
}
class BaseGameRule;

// Adds the round controller of the variant to the table object (the game screen and the rules commands
// both pick it by the player's chosen GameType).
BaseGameRule* addGameRule(platform::GameObject& table, GameType type);
