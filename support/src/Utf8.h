#pragma once

#include <string>
#include <string_view>
#include <vector>

// Small UTF-8 helpers for the text operations, which count and compare characters, not bytes.
namespace utf8 {

// The text cut into characters: each piece is a lead byte with its continuation bytes (a stray byte
// is a piece of its own, so no byte is ever lost).
std::vector<std::string_view> characters(std::string_view text);
// The code point of one piece, or U+FFFD when it is not well formed.
char32_t decode(std::string_view piece);
std::string encode(char32_t codePoint);
// White space as the usual text libraries know it (ASCII and the Unicode space characters).
bool isWhitespace(char32_t codePoint);
// The lower-case form of a letter as one code point (Latin, Greek, Cyrillic and the Vietnamese letters;
// U+0130 gives "i", the Kelvin sign "k"); anything else is returned as it is.
char32_t toLower(char32_t codePoint);

}  // namespace utf8
