#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// `ginrummy analyze [--sort | --best] CARD...`: prints, as one JSON object, what a seat holding these
// cards (left to right as on screen) computes; with --sort after pressing Sort, with --best after laying
// the hand out in its arrangement of least deadwood. `arguments` are the words after "analyze". Returns the
// exit status: 0, or 2 after one line on `errors` naming the word that is not a card, is repeated, or makes
// the hand longer than 11 cards.
int runAnalyzeCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

extern const char* const kAnalyzeUsage;
