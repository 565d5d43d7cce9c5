#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// `ginrummy reckon --variant V --upcard CARD --knocker SEAT --human CARD... --computer CARD...`: runs
// the real end of a round on these hands (the knocking seat holds 11 cards and asks to end the round)
// with the round controller of that variant and two table-less seats, in simulated time, and prints
// the round summary, the discard, both final hands and the melds each shows, as one JSON object.
// `arguments` are the words after "reckon"; `assetRoots` hold the card template. Returns 0; 3 after one
// line naming the rule when the round would not honour the request; 2 after one line naming the
// offending word for bad input.
int runReckonCommand(const std::vector<std::string>& arguments,
                     const std::vector<std::filesystem::path>& assetRoots, std::ostream& out,
                     std::ostream& errors);

extern const char* const kReckonUsage;
