#pragma once

#include <string>
#include <vector>

namespace platform {
class World;
}

// The screens the program shows until the game's own exist: "table", a card table dealt from the card
// template in the profile's chosen styles. Built from templates under assets/Prefabs/Test/.
const std::vector<std::string>& testScreenNames();

// Builds the named screen into the world. False, with the reason, for a name it does not know or a
// template that does not load.
bool buildTestScreen(platform::World& world, const std::string& name, std::string& error);
