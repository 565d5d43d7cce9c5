#pragma once

#include <functional>
#include <string>
#include <vector>

#include "profile/GameEnums.h"

namespace platform {
class World;
namespace headless {
class Driver;
}
}  // namespace platform
class BaseGameRule;
class GameScene;
class HumanPolicy;

// The states `--screen NAME` reaches for a picture, each by driving the booted game's real screens as a
// person would: taps and drags through the driver, the built-in policy playing the human's seat. Nothing
// is set directly.
struct ScreenStateRun {
    platform::World& world;
    platform::headless::Driver& driver;
    HumanPolicy& policy;
};

struct ScreenState {
    const char* name;
    const char* shows;  // one line for the usage and the list of names
    // Drives the game until the state is on screen; false, with the reason, when it never came.
    bool (*reach)(ScreenStateRun& run, std::string& error);
    // Whether the policy keeps playing the human's seat during `--after` (false: the frames only run).
    bool playsOn;
};

const std::vector<ScreenState>& screenStates();
// The state of that name, or nullptr.
const ScreenState* findScreenState(const std::string& name);
// "game, pause": the names there are, for messages.
std::string screenStateNames();

// The main menu on screen, after the loading screen handed over.
bool reachMenu(platform::headless::Driver& driver, std::string& error);
// From the main menu to a table of that variant, as a player gets there: Play, the stake on the setup
// dialog's slider (0: the lowest, as the dialog opens), then the variant's button.
bool playFromMenu(platform::headless::Driver& driver, GameType type, std::string& error, int stake = 0);
// The card table after the deal of the first round, waiting for the first move.
bool reachTableAfterDeal(ScreenStateRun& run, std::string& error);
// The card table when it is the current screen, and its round controller; else nullptr.
GameScene* tableScreen();
BaseGameRule* tableRule();
// Plays on, as a person would, until `done` (checked before each frame; false when it never held): the
// policy moves for the human, house ads are closed once closable, a rating prompt is declined and, with
// `continueRounds`, Continue is pressed on each round's result once it has slid in.
bool playUntil(ScreenStateRun& run, const std::function<bool()>& done, bool continueRounds);
