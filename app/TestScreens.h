#pragma once

#include <string>
#include <vector>

namespace platform {
class World;
}

// The screens the program shows until the game's own exist, built from templates under
// assets/Prefabs/Test/ and reached only through --screen: "table", a card table dealt from the card
// template in the profile's chosen styles; "popup", a screen under the screen manager's canvas with the
// standard two-button popup open over it, dimmed behind (it needs a booted world).
const std::vector<std::string>& testScreenNames();
bool isTestScreenName(const std::string& name);

// Builds the named screen into the world. False, with the reason, for a name it does not know or a
// template that does not load.
bool buildTestScreen(platform::World& world, const std::string& name, std::string& error);
