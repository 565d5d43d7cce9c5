#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// `ginrummy autoplay --matches N [--variant V] [--stake GOLD] [--seed N] [--data-dir DIR] [--json]
// [--rounds] [--frame-delta S]`: boots the game and plays N matches as a person would (Play on the main
// menu, the stake on the setup's slider, the variant's button, every round through the built-in player,
// the result panels, back to the menu), claiming the bonus when the balance cannot cover the stake.
// Prints a line per match and a summary (JSON objects with --json; each round before its match's line
// with --rounds). `arguments` are the words after "autoplay". Returns 0; 2 after one line naming the
// offending word; 3 after one line naming the broken rule; 1 when the game never got where a person
// would have taken it (the line says where).
int runAutoplayCommand(const std::vector<std::string>& arguments,
                       const std::vector<std::filesystem::path>& assetRoots, std::ostream& out,
                       std::ostream& errors);

extern const char* const kAutoplayUsage;
