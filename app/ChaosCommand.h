#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// `ginrummy chaos --inputs N [--seed N] [--data-dir DIR] [--json] [--trace]`: boots the game and makes N
// seeded random inputs over every screen (ChaosRun.h), the game's rules checked after every frame. Prints one
// summary (a JSON object with --json). `arguments` are the words after "chaos". Returns 0; 2 after one
// line naming the offending word; 3 after one line naming the broken rule and the input it came after;
// 1 when the game did not boot.
int runChaosCommand(const std::vector<std::string>& arguments,
                    const std::vector<std::filesystem::path>& assetRoots, std::ostream& out,
                    std::ostream& errors);

extern const char* const kChaosUsage;
