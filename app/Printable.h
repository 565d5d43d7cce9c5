#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How a word typed by the user is shown in a message: control characters (and bytes that are not
// UTF-8) escaped, so that a refusal stays on one line and sends no terminal codes, and a long word cut
// to its first `most` characters followed by "…".
constexpr std::size_t kMostShownCharacters = 40;
// Paths are shown whole up to the longest one the system opens.
constexpr std::size_t kMostShownPathCharacters = 4096;

std::string printable(std::string_view word, std::size_t most = kMostShownCharacters);
