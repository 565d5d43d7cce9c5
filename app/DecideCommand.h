#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// `ginrummy decide --variant V [--upcard CARD] --hand CARD... --offer CARD [--draw CARD]`: one turn of
// the real computer's seat holding these ten cards (left to right as on screen) with `--offer` on the
// discard pile, run through the round controller of that variant in simulated time. Prints, as one JSON
// object, whether it takes the offer, then (when it takes it, or draws `--draw` from the stock) what it
// does with eleven cards: gin, knock or a discard, its deadwood after the discard and its hand. Only
// Oklahoma needs `--upcard` (its knock limit). Returns 0; 2 after one line naming the offending word.
int runDecideCommand(const std::vector<std::string>& arguments,
                     const std::vector<std::filesystem::path>& assetRoots, std::ostream& out,
                     std::ostream& errors);

extern const char* const kDecideUsage;
