#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

// A seeded run of random input over the whole game, booted as a player starts it: taps anywhere on the
// screen, taps on whatever takes a touch just then (buttons, toggles, cards), drags from one of those or
// from anywhere, back-key presses and short waits. After every frame the balance must be explained (a
// stake or a won match's pay-out at the table, the timed bonus, a rewarded video, a shop purchase that
// unlocked an item) and never below 0, the deck's cards must each lie in one place, and the dimming
// overlay must belong to the topmost open popup; every thousand inputs the store's file, opened afresh,
// must hold the balance the profile reads. A game the player quits (the exit dialog) is started again on
// the same store, which must give back the balance it was left with.
struct ChaosOptions {
    int inputs = 0;
    std::uint64_t seed = 0;
    std::vector<std::filesystem::path> assetRoots;
    std::filesystem::path dataDir;  // the preference store's folder
    float frameDelta = 1.0f / 60.0f;
    std::ostream* trace = nullptr;  // when set, a line per input as it is made
};

struct ChaosResult {
    int inputs = 0;  // inputs made
    int anywhereTaps = 0, aimedTaps = 0, drags = 0, backs = 0, waits = 0;
    int restarts = 0;  // times the player quit and the game was started again
    int balanceChanges = 0;
    std::set<std::string> screens;  // the screens and popups that were on top at some input
    double simulatedSeconds = 0;
    std::string broken;  // the first rule broken, with the input it came after; "" when all held
    std::string error;   // the game did not boot
};

ChaosResult runChaos(const ChaosOptions& options);
